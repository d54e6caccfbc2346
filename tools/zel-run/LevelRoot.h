#pragma once
// The root of a --level run: the game alone at the centre of the design stage, playing one
// level from the first frame, with what the game shows in play (screen, pictures, controller).
// No menu, backdrop or sequences: for looking at a level file and for screenshots of play.
// When the level ends (won or lost) the game stays as it ended.

namespace zel {
class DisplayObject;
}

namespace zelrun {

zel::DisplayObject* createLevelRoot(int level);

}  // namespace zelrun
