/*
 * Builds the dimmed veil and the two lines of text once, in the constructor. The texts are looked
 * up at that moment, so a language change shows only in the next overlay built.
 */
#include "game/flow/PauseOverlay.h"

#include "zel/content/Localization.h"
#include "zel/display/Bitmap.h"
#include "zel/display/TextField.h"

namespace bricks {

namespace {

constexpr float StageWidth = 1024.0f;
constexpr float StageHeight = 768.0f;

// The field spans the stage from x = 0, so the centred text has its middle at 512 whatever its
// length.
zel::TextField* centredLine(const char* font, float size, const std::string& text, float y) {
    auto* field = new zel::TextField(font, size, 0.0f);
    field->text = text;
    field->width = StageWidth;
    field->alignment = 1;  // centred across the stage
    field->setPosition(0.0f, y);
    return field;
}

}  // namespace

PauseOverlay::PauseOverlay() {
    name = "PauseOverlay";
    veil = new zel::Bitmap(Carrier);
    veil->name = "veil";
    veil->setWidth(StageWidth);
    veil->setHeight(StageHeight);
    // Black at an opacity of 0.55 leaves 45% of the game's picture showing through.
    veil->color = zel::Color{0.0f, 0.0f, 0.0f, Dimming};
    addChild(veil);
    title = centredLine(Font, 56.0f, zel::localize(TitleKey), 320.0f);
    title->name = "title";
    addChild(title);
    hint = centredLine(Font, 22.0f, zel::localize(HintKey), 400.0f);
    hint->name = "hint";
    addChild(hint);
}

}  // namespace bricks
