#pragma once
// The level's number and name at its start, "Level 7 - The Castle", across the middle of the
// board: it fades in, stays a moment and fades out, then removes itself. The text comes from the
// localisation table: "TID_LEVEL_TITLE" ("Level %P1 - %P2") with the number counted from 1 and
// the name of "TID_LEVEL_NAME_" + the level's file number; a level without a name row shows
// "TID_LEVEL" ("Level %P1") alone.
//
//   game.board->addChild(new LevelTitle(game.level));

#include <cstdint>
#include <string>

#include "zel/display/DisplayObject.h"

namespace zel {
class TextField;
}

namespace bricks {

class LevelTitle : public zel::DisplayObject {
  public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float Seconds = 3.0f;
    static constexpr const char* Font = "assets/fonts/Neuropol-Regular.ttf";

    explicit LevelTitle(int32_t level);
    void onUpdate() override;

    zel::TextField* text = nullptr;

  private:
    float m_age = 0.0f;
};

// The title of level `level` (the file number) in the current language.
std::string levelTitle(int32_t level);
// "TID_LEVEL_NAME_" + level.
std::string levelNameKey(int32_t level);

}  // namespace bricks
