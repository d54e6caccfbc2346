/*
 * Writes lives, score and total into pieces of a scene tree it does not own. Each show call finds
 * its piece again by name, going through the borders container first, and skips the write when the
 * lookup gives null. Failed lookups of required pieces go through one record of names already
 * reported, which lasts as long as the object.
 */
#include "game/play/GameScreen.h"

#include <string>
#include <vector>

#include "game/play/Game.h"
#include "zel/behaviours/AlphaFromTo.h"
#include "zel/behaviours/Delay.h"
#include "zel/core/Log.h"
#include "zel/core/Random.h"
#include "zel/display/DisplayObject.h"
#include "zel/display/TextField.h"

namespace bricks {

std::string lifeIconName(int32_t icon) { return "life" + std::to_string(icon); }

void GameScreen::reportMissing(const std::string& piece) {
    // The insert gives false for a name already in the set, so lookups repeated every update log a
    // missing piece once.
    if (!m_reported.insert(piece).second) return;
    zel::Log::print("The game screen has no %s; the game plays without it", piece.c_str());
}

zel::DisplayObject* GameScreen::borders() {
    zel::DisplayObject* found = screen ? screen->getChildByName(Borders) : nullptr;
    if (found == nullptr) reportMissing(std::string("\"") + Borders + "\"");
    return found;
}

zel::DisplayObject* GameScreen::lifeIcon(int32_t icon) {
    zel::DisplayObject* frame = borders();
    if (frame == nullptr) return nullptr;
    const std::string name = lifeIconName(icon);
    zel::DisplayObject* found = frame->getChildByName(name);
    if (found == nullptr) reportMissing("\"" + name + "\" in \"" + Borders + "\"");
    return found;
}

zel::TextField* GameScreen::scoreField() {
    zel::DisplayObject* frame = borders();
    if (frame == nullptr) return nullptr;
    // The cast turns both an absent child and one of another type into null, so one check covers
    // both.
    auto* found = dynamic_cast<zel::TextField*>(frame->getChildByName(Score));
    if (found == nullptr) {
        reportMissing(std::string("\"") + Score + "\" text field in \"" + Borders + "\"");
    }
    return found;
}

zel::TextField* GameScreen::totalField() {
    // Looks up the container directly, because borders() would report a missing one and the total
    // is optional.
    zel::DisplayObject* frame = screen ? screen->getChildByName(Borders) : nullptr;
    return frame ? dynamic_cast<zel::TextField*>(frame->getChildByName(Total)) : nullptr;
}

void GameScreen::fadeIn() {
    zel::DisplayObject* frame = borders();
    if (frame == nullptr) return;
    // A copy: the walk adds children to the pieces, not to the frame, but stays safe if a
    // piece's own listeners change the frame.
    const std::vector<zel::DisplayObject*> pieces = frame->children;
    for (zel::DisplayObject* piece : pieces) {
        // Hidden at once, since the fade starts only after the delay; a random value of 0.4 gives
        // 0.5 + 0.5 * 0.4 = 0.7 seconds.
        piece->color.a = 0.0f;
        const float delay = FadeDelay + FadeDelaySpread * zel::random01();
        piece->addChild(new zel::behaviours::Delay(
            new zel::behaviours::AlphaFromTo(0.0f, 1.0f, FadeSeconds), delay));
    }
}

void GameScreen::showLives(int32_t lives) {
    for (int32_t icon = 0; icon < Game::LifeIcons; ++icon) {
        if (zel::DisplayObject* piece = lifeIcon(icon))
            piece->visible = lifeIconVisible(icon, lives);
    }
}

void GameScreen::showScore(int32_t score) {
    if (zel::TextField* field = scoreField()) field->text = scoreText(score);
}

void GameScreen::showTotal(int32_t total) {
    if (zel::TextField* field = totalField()) field->text = totalText(total);
}

}  // namespace bricks
