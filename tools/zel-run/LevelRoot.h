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

// Starts every level once (from level 0 up to the first without a file), each in a game of its
// own on the stage for one update, then lets it go, and loads every picture, particle definition
// and screen document of the data root: what the first start of each level and the first use of
// each effect or screen take is taken before the first frame. For soak runs, which measure
// growth and must not count a first load as one.
void warmUpLevels();

}  // namespace zelrun
