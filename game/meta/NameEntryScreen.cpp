/*
 * Shows a NameText in the fields of a loaded screen. Typing and erasing change the NameText first,
 * and refresh then copies its UTF-8 into the "name" field. The fields are looked up by name at
 * each use, so a missing one means that nothing is drawn while the name itself is still kept.
 */
#include "game/meta/NameEntryScreen.h"

#include "zel/content/Localization.h"
#include "zel/core/Log.h"
#include "zel/display/TextField.h"
#include "zel/scene/SceneLoader.h"

namespace bricks {

namespace {

zel::DisplayObject* loadShipped() {
    zel::SceneLoader loader;
    return loader.load(NameEntryScreen::Library, NameEntryScreen::Document);
}

zel::TextField* field(zel::DisplayObject* screen, const char* name) {
    // Null when there is no screen, no child of that name, or a child that is not a text field, so
    // callers test the result before use.
    return screen ? dynamic_cast<zel::TextField*>(screen->getChildByName(name)) : nullptr;
}

}  // namespace

NameEntryScreen::NameEntryScreen(zel::DisplayObject* screen) : screen(screen) {
    name = "NameEntryScreen";
    if (!screen) {
        zel::Log::print("NameEntryScreen: no name entry screen; the name is typed unseen");
        return;
    }
    addChild(screen);
    for (const char* piece : {"total", "name"}) {
        if (!field(screen, piece))
            zel::Log::print("NameEntryScreen: the screen has no text %s", piece);
    }
    if (zel::TextField* typed = field(screen, "name")) {
        typed->showCaret = true;
        typed->ellipsis = false;
    }
}

NameEntryScreen::NameEntryScreen() : NameEntryScreen(loadShipped()) {}

void NameEntryScreen::begin(int64_t total, const std::string& offered) {
    // Replaces the whole name, so nothing typed for an earlier game is left over.
    m_name = NameText(offered);
    if (zel::TextField* t = field(screen, "total")) {
        t->text = zel::localize("TID_ENTRY_TOTAL", std::to_string(total));
    }
    refresh();
}

void NameEntryScreen::type(uint32_t codePoint) {
    if (m_name.type(codePoint)) refresh();
}

void NameEntryScreen::erase() {
    m_name.erase();
    refresh();
}

std::string NameEntryScreen::shownName() const {
    zel::TextField* typed = field(screen, "name");
    return typed ? typed->text : "";
}

void NameEntryScreen::refresh() {
    if (zel::TextField* typed = field(screen, "name")) typed->text = m_name.text();
}

}  // namespace bricks
