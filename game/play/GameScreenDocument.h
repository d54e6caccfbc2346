#pragma once
// The game screen from its scene document: "screens/game.xml" in the symbol library
// "assets/flash/LIBRARY", built as a plain container whose children are the document's
// instances ("borders" with the life icons and the score). Main thread only.
//
//   attachPlayViews(*game, loadGameScreen());

namespace zel {
class DisplayObject;
}

namespace bricks {

inline constexpr const char* GameScreenLibrary = "assets/flash/LIBRARY";
inline constexpr const char* GameScreenDocument = "screens/game";

// The new screen (the caller owns it), or null when the document gives nothing (the loader has
// said why): the game then plays without a heads-up display.
[[nodiscard]] zel::DisplayObject* loadGameScreen();

}  // namespace bricks
