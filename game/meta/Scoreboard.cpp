/*
 * Moves between three modes, hidden, typing and table, and shows the child screen that fits.
 * offerGame keeps a game's total and level until Enter in the name entry joins them with the typed
 * name in a row for the store. Window messages and taps both arrive in handleEvent, where the mode
 * decides what a key does. Enter closes the table at once, while a tap on Back sets a flag that
 * onUpdate acts on; both ways end in close, which raises the event.
 */
#include "game/meta/Scoreboard.h"

#include <ctime>

#include "game/meta/GameSettings.h"
#include "game/meta/HighScoreScreen.h"
#include "game/meta/HighScoreStore.h"
#include "game/meta/NameEntryScreen.h"
#include "game/meta/Settings.h"
#include "game/meta/WindowMessages.h"
#include "zel/behaviours/AlphaFromTo.h"
#include "zel/core/Log.h"
#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

Scoreboard::Scoreboard(NameEntryScreen* entry, HighScoreScreen* table,
                       std::unique_ptr<HighScoreStore> store, Settings& settings)
    : entry(entry), table(table), m_store(std::move(store)), m_settings(settings) {
    name = "Scoreboard";
    addChild(entry);
    addChild(table);
    entry->visible = false;
    table->visible = false;
    visible = false;
    if (zel::DisplayObject* back = table->backButton())
        back->addEventListener(zel::events::TouchTap, this);
    windowMessages().addEventListener(zel::events::WinEventType, this);
}

Scoreboard::Scoreboard()
    : Scoreboard(new NameEntryScreen(), new HighScoreScreen(), std::make_unique<HighScoreStore>(),
                 gameSettings()) {}

// The constructor registered this object by pointer, so it must be taken off the list before it is
// gone.
Scoreboard::~Scoreboard() { windowMessages().removeEventListener(zel::events::WinEventType, this); }

bool Scoreboard::offerGame(int64_t total, int32_t levelReached) {
    if (!m_store->load().qualifies(total)) {
        zel::Log::print("Scoreboard: a total of %lld does not enter the table",
                        static_cast<long long>(total));
        return false;
    }
    m_total = total;
    m_level = levelReached;
    entry->begin(total, m_settings.name);
    m_mode = Mode::Typing;
    showScreen(entry);
    return true;
}

void Scoreboard::showTable() {
    m_marked = -1;
    table->show(m_store->load(), m_marked, m_store->unsaved());
    m_mode = Mode::Table;
    // No name entry came before, so the first Enter key-down may close the table.
    m_returnArmed = true;
    showScreen(table);
}

void Scoreboard::hide() {
    m_mode = Mode::Hidden;
    // Drops a tap on Back that still waits for its update, so it cannot close a table shown later.
    m_closing = false;
    visible = false;
}

void Scoreboard::showScreen(zel::DisplayObject* shown) {
    entry->visible = shown == entry;
    table->visible = shown == table;
    // Faded in when it comes; from the name entry straight on to the table.
    if (!visible) addChild(new zel::behaviours::AlphaFromTo(0.0f, 1.0f, 0.35f));
    // Set after the test above, which reads the old value to tell a first appearance from a change
    // of screen.
    visible = true;
}

void Scoreboard::finishEntry() {
    const std::string typed = entry->typed().text();
    if (typed.empty()) return;  // Enter on an empty name waits for one
    m_settings.name = typed;
    (void)m_settings.save();  // a folder that cannot be written was said; the game goes on
    const HighScore row{typed, m_total, m_level, highScoreDate(std::time(nullptr))};
    // The store reads the file afresh here, so the index can differ from what the table promised
    // when the game was offered.
    m_marked = m_store->add(row);
    zel::Log::print("Scoreboard: %s entered the table at place %d with %lld", typed.c_str(),
                    m_marked + 1, static_cast<long long>(m_total));
    table->show(m_store->table(), m_marked, m_store->unsaved());
    m_mode = Mode::Table;
    m_returnArmed = false;
    showScreen(table);
}

void Scoreboard::onUpdate() {
    if (!m_closing) return;
    // Cleared before close, whose listeners may show the scores again at once.
    m_closing = false;
    if (m_mode == Mode::Table) close();
}

void Scoreboard::close() {
    // Hidden before the event goes out: a listener finds the mode already Hidden, and a screen it
    // opens in reply is not hidden again afterwards.
    hide();
    zel::events::Event closed(Closed);
    dispatchEvent(closed);
}

void Scoreboard::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type == zel::events::TouchTap) {
        // Closed at the next update: the touch that tapped Back goes on through the tree, and
        // the menu under it (scaled up and faded out, but there) must still see the scores up.
        if (m_mode == Mode::Table && event && event->target == table->backButton())
            m_closing = true;
        return;
    }
    if (type != zel::events::WinEventType) return;
    auto* message = dynamic_cast<zel::events::WinEvent*>(event);
    if (!message) return;
    if (m_mode == Mode::Typing) {
        if (message->message == zel::events::wm::WM_CHAR) {
            // Control characters that come with Backspace or Enter do no harm here, as NameText
            // refuses codes below 0x20; those keys act through their key-down.
            entry->type(message->wParam);
        } else if (message->message == zel::events::wm::WM_KEYDOWN) {
            if (message->wParam == zel::events::wm::VK_BACK) entry->erase();
            if (message->wParam == zel::events::wm::VK_RETURN) finishEntry();
        }
    } else if (m_mode == Mode::Table && message->wParam == zel::events::wm::VK_RETURN) {
        // A held Enter repeats its key-down, and those repeats are ignored until this release arms
        // the key.
        if (message->message == zel::events::wm::WM_KEYUP) m_returnArmed = true;
        if (message->message == zel::events::wm::WM_KEYDOWN && m_returnArmed) close();
    }
}

}  // namespace bricks
