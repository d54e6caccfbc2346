#pragma once
// The menu screen from its scene document: "screens/menu.xml" in the symbol library
// "assets/flash/LIBRARY", built as a plain container holding "button_0" and "button_1" (each a
// button with a "text" field), the title and the decoration. Main thread only.
//
//   auto* menu = new Menu(loadMenuScreen());

namespace zel {
class DisplayObject;
}

namespace bricks {

inline constexpr const char* MenuScreenLibrary = "assets/flash/LIBRARY";
inline constexpr const char* MenuScreenDocument = "screens/menu";

// The new screen (the caller owns it), or null when the document gives nothing (the loader has
// said why): the menu then shows nothing and cannot be started.
[[nodiscard]] zel::DisplayObject* loadMenuScreen();

}  // namespace bricks
