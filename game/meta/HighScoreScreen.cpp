/*
 * Fills a loaded scene document with the rows of a high-score table. Parts are found by name at
 * each use and no pointer to them is kept, so a missing part is skipped where it is needed. The
 * constructor reports a missing screen, back button or row; show() can then be called any number
 * of times and passes over them silently.
 */
#include "game/meta/HighScoreScreen.h"

#include "zel/core/Log.h"
#include "zel/display/TextField.h"
#include "zel/scene/SceneLoader.h"

namespace bricks {

namespace {

zel::DisplayObject* loadShipped() {
    zel::SceneLoader loader;
    return loader.load(HighScoreScreen::Library, HighScoreScreen::Document);
}

// "2026-12-31" of "2026-12-31T17:50:00Z"; a date in another form is shown as it is.
std::string dayOf(const std::string& date) {
    // The length is tested first, which keeps the two index reads inside the string.
    return date.size() >= 10 && date[4] == '-' && date[7] == '-' ? date.substr(0, 10) : date;
}

}  // namespace

HighScoreScreen::HighScoreScreen(zel::DisplayObject* screen) : screen(screen) {
    name = "HighScoreScreen";
    if (!screen) {
        zel::Log::print("HighScoreScreen: no high-score screen; the table shows nothing");
        return;
    }
    addChild(screen);
    if (!backButton()) zel::Log::print("HighScoreScreen: the screen has no %s", BackButton);
    for (int i = 0; i < static_cast<int>(HighScoreTable::MaxRows); ++i) {
        if (!row(i)) zel::Log::print("HighScoreScreen: the screen has no row_%d", i);
    }
}

// When the document cannot be loaded, the null goes through the other constructor and gives an
// empty screen.
HighScoreScreen::HighScoreScreen() : HighScoreScreen(loadShipped()) {}

zel::DisplayObject* HighScoreScreen::backButton() const {
    return screen ? screen->getChildByName(BackButton) : nullptr;
}

zel::DisplayObject* HighScoreScreen::row(int index) const {
    return screen ? screen->getChildByName("row_" + std::to_string(index)) : nullptr;
}

// A missing row, a missing field and a child that is not a text field all give "".
std::string HighScoreScreen::rowText(int index, const std::string& field) const {
    zel::DisplayObject* r = row(index);
    auto* text = r ? dynamic_cast<zel::TextField*>(r->getChildByName(field)) : nullptr;
    return text ? text->text : "";
}

void HighScoreScreen::setText(zel::DisplayObject* parent, const std::string& field,
                              const std::string& text) {
    if (auto* f = dynamic_cast<zel::TextField*>(parent->getChildByName(field))) f->text = text;
}

// Sets every visibility both ways, on and off, so nothing shown by an earlier call is left over
// when the table, the marked row or the saved state has changed.
void HighScoreScreen::show(const HighScoreTable& table, int marked, bool unsaved) {
    if (!screen) return;
    const auto& rows = table.rows();
    for (int i = 0; i < static_cast<int>(HighScoreTable::MaxRows); ++i) {
        zel::DisplayObject* r = row(i);
        if (!r) continue;
        // With three scores, row_0 to row_2 show and the others are hidden. A hidden row keeps its
        // old texts, and rowText() still returns them.
        r->visible = i < static_cast<int>(rows.size());
        if (!r->visible) continue;
        const HighScore& s = rows[static_cast<size_t>(i)];
        setText(r, "rank", std::to_string(i + 1) + ".");
        setText(r, "name", s.name);
        setText(r, "score", std::to_string(s.score));
        setText(r, "level", std::to_string(s.level));
        setText(r, "date", dayOf(s.date));
        // Compared with the row's index from 0, while the rank shown counts from 1. A marked of -1
        // equals no index and hides every marker.
        if (zel::DisplayObject* marker = r->getChildByName("marker")) marker->visible = i == marked;
    }
    if (zel::DisplayObject* none = screen->getChildByName("TID_NO_SCORES"))
        none->visible = rows.empty();
    if (zel::DisplayObject* note = screen->getChildByName("TID_NOT_SAVED")) note->visible = unsaved;
}

}  // namespace bricks
