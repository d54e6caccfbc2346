#include "game/flow/Flow.h"

#include <vector>

#include "game/flow/BackdropLayer.h"
#include "game/flow/FinaleSequence.h"
#include "game/flow/LoseSequence.h"
#include "game/flow/Menu.h"
#include "game/flow/MenuScreenDocument.h"
#include "game/flow/Music.h"
#include "game/flow/Pause.h"
#include "game/flow/WinSequence.h"
#include "game/meta/GameSettings.h"
#include "game/meta/Scoreboard.h"
#include "game/meta/SettingKeys.h"
#include "game/play/Game.h"
#include "game/play/GameEvents.h"
#include "game/play/GameScreenDocument.h"
#include "game/play/PlayViews.h"
#include "zel/behaviours/AlphaFromTo.h"
#include "zel/behaviours/AlphaTo.h"
#include "zel/behaviours/Delay.h"
#include "zel/behaviours/ScaleFromTo.h"
#include "zel/behaviours/ScaleTo.h"
#include "zel/core/Easing.h"
#include "zel/events/Event.h"
#include "zel/particles/EmitterFireAndForget.h"
#include "zel/resources/PictureAtlas.h"

namespace bricks {

namespace {

constexpr float CentreX = 512.0f;
constexpr float CentreY = 384.0f;

bool isTween(const zel::DisplayObject* child) {
    return dynamic_cast<const zel::behaviours::Delay*>(child) ||
           dynamic_cast<const zel::behaviours::ScaleTo*>(child) ||
           dynamic_cast<const zel::behaviours::ScaleFromTo*>(child) ||
           dynamic_cast<const zel::behaviours::AlphaTo*>(child) ||
           dynamic_cast<const zel::behaviours::AlphaFromTo*>(child);
}

// A screen change takes over the screen's scale and alpha: tweens of an earlier change still
// pending (a menu fade-in not yet handed over when Start is tapped, say) would otherwise bring
// the screen back over the one now shown.
void cancelTweens(zel::DisplayObject* screen) {
    std::vector<zel::DisplayObject*> pending;
    for (zel::DisplayObject* child : screen->children) {
        if (isTween(child)) pending.push_back(child);
    }
    for (zel::DisplayObject* child : pending) screen->removeChild(child);
}

// The game with everything it shows in play: its screen document first, then the views and
// the paddle's controller each level start adds.
Game* newPlayableGame() {
    auto* game = new Game();
    attachPlayViews(*game, loadGameScreen());
    return game;
}

Menu* newShippedMenu() { return new Menu(loadMenuScreen()); }

// The menu away, as a start of play takes it: scaled up and faded out.
void menuAway(zel::DisplayObject* menu) {
    cancelTweens(menu);
    menu->addChild(new zel::behaviours::ScaleTo(10.0f, 0.35f, zel::CircIn));
    menu->addChild(new zel::behaviours::AlphaFromTo(1.0f, 0.0f, 0.35f));
}

void gameAway(zel::DisplayObject* game) {
    cancelTweens(game);
    game->addChild(new zel::behaviours::ScaleTo(0.0f, 0.35f, zel::QuartOut));
    game->addChild(new zel::behaviours::AlphaTo(0.0f, 0.35f));
}

// The menu music, unless it already plays (back from the high scores).
void menuMusic() {
    if (Music::current() != Music::MenuTrack) Music::change(Music::MenuTrack);
}

// What an earlier game leaves playing inside the game after it has ended: the last level's win
// sequence and the celebration bursts it put on the game. A new game starts without them, or
// a Start soon after the campaign's end would celebrate over the new first level.
void clearLeftoverCelebration(zel::DisplayObject* game) {
    std::vector<zel::DisplayObject*> leftovers;
    for (zel::DisplayObject* child : game->children) {
        if (dynamic_cast<WinSequence*>(child) || dynamic_cast<FinaleSequence*>(child) ||
            dynamic_cast<zel::particles::EmitterFireAndForget*>(child)) {
            leftovers.push_back(child);
        }
    }
    for (zel::DisplayObject* child : leftovers) game->removeChild(child);
}

}  // namespace

Flow::Flow() : Flow(newShippedMenu, newPlayableGame) {}

Flow::Flow(const std::function<Menu*()>& makeMenu, const std::function<Game*()>& makeGame,
           const std::function<Scoreboard*()>& makeScoreboard) {
    name = "Flow";
    // The small pictures of the board and the particles' pictures share a texture (the picture
    // atlas), so the bricks, powerups, lives, paddle and ball of a play frame are one draw.
    zel::PictureAtlas::instance().packFolder("assets/flash/LIBRARY/png/");
    zel::PictureAtlas::instance().packFolder("assets/particles/");
    addChild(new BackdropLayer());

    menu = makeMenu();
    game = makeGame();

    menu->setPosition(CentreX, CentreY);
    menu->addEventListener(MenuOnStart, this);
    menu->addEventListener(MenuOnHighlights, this);
    addChild(menu);

    game->setPosition(CentreX, CentreY);
    addChild(game);
    game->addEventListener(GameOver, this);
    game->addEventListener(GameWon, this);
    game->setScale(0.0f);
    game->visible = false;

    scoreboard = makeScoreboard ? makeScoreboard() : new Scoreboard();
    scoreboard->setPosition(CentreX, CentreY);
    scoreboard->addEventListener(Scoreboard::Closed, this);
    addChild(scoreboard);
    addChild(new SettingKeys(gameSettings(), [this] { return scoreboard->typing(); }));

    // The menu's keys work only while it is the screen shown; a pause only while a game is.
    menu->acceptsKeys = [this] { return m_state == State::Menu; };
    pause = new Pause([this] {
        return m_state == State::Playing || m_state == State::Won || m_state == State::Lost;
    });
    addChild(pause);  // last: its overlay lies over everything

    Music::change(Music::MenuTrack);
}

// The menu, the game and the sequences that hold the flow as a listener are descendants,
// deleted before it.
Flow::~Flow() = default;

void Flow::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type == MenuOnStart) {
        if (m_state == State::Menu) startPlay();
    }
    if (type == MenuOnHighlights) {
        if (m_state == State::Menu) showHighScores();
    }
    if (type == Scoreboard::Closed) {
        if (m_state == State::Scores) showMenu();
    }
    if (type == GameWon) {
        if (m_state == State::Playing) {
            m_level += 1;
            if (m_level >= CampaignLevels) {
                // The campaign is over: the finale, then the menu; the next start begins again.
                m_level = 0;
                startFinale();
            } else {
                startWinSequence();
            }
        }
    }
    if (type == WinSequenceCompleted) {
        if (m_state == State::Won && event && event->target == m_sequence) {
            m_sequence = nullptr;
            if (m_finale) {
                // The campaign won: its total goes to the high scores, or the menu returns.
                m_finale = false;
                endGame(CampaignLevels);
            } else {
                m_state = State::Playing;
                game->startLevel(m_level);
            }
        }
    }
    if (type == GameOver) {
        if (m_state == State::Playing) {
            m_levelReached = m_level + 1;
            startLoseSequence();
            m_level = 0;
        }
    }
    if (type == LoseSequenceCompleted) {
        if (m_state == State::Lost && event && event->target == m_sequence) {
            m_sequence = nullptr;
            endGame(m_levelReached);
        }
    }
}

void Flow::startPlay() {
    m_state = State::Playing;
    m_sequence = nullptr;

    menuAway(menu);

    game->visible = true;
    clearLeftoverCelebration(game);
    game->beginGame();
    game->startLevel(m_level);

    cancelTweens(game);
    game->addChild(new zel::behaviours::Delay(
        new zel::behaviours::ScaleFromTo(0.0f, 1.0f, 0.5f, zel::QuartOut), 0.5f));
    game->addChild(
        new zel::behaviours::Delay(new zel::behaviours::AlphaFromTo(0.0f, 1.0f, 0.5f), 0.5f));

    Music::change(Music::GameTrack);
}

void Flow::showMenu() {
    m_state = State::Menu;
    m_sequence = nullptr;
    m_finale = false;
    scoreboard->hide();

    gameAway(game);

    cancelTweens(menu);
    menu->addChild(
        new zel::behaviours::Delay(new zel::behaviours::ScaleTo(1.0f, 0.35f, zel::SineOut), 0.5f));
    menu->addChild(new zel::behaviours::Delay(new zel::behaviours::AlphaTo(1.0f, 0.35f), 0.5f));

    menuMusic();
}

// A game is over (lost, or the campaign won): its total goes to the high scores when it enters
// the table, else the menu returns.
void Flow::endGame(int32_t levelReached) {
    if (!scoreboard->offerGame(game->total(), levelReached)) {
        showMenu();
        return;
    }
    m_state = State::Scores;
    m_sequence = nullptr;
    gameAway(game);
    menuMusic();
}

void Flow::showHighScores() {
    m_state = State::Scores;
    menuAway(menu);
    scoreboard->showTable();
}

void Flow::startWinSequence() {
    m_state = State::Won;
    auto* sequence = new WinSequence();
    sequence->addEventListener(WinSequenceCompleted, this);
    game->addChild(sequence);
    m_sequence = sequence;
}

void Flow::startFinale() {
    m_state = State::Won;
    m_finale = true;
    auto* sequence = new FinaleSequence(game->total());
    sequence->addEventListener(WinSequenceCompleted, this);
    game->addChild(sequence);
    m_sequence = sequence;
}

void Flow::startLoseSequence() {
    m_state = State::Lost;
    auto* sequence = new LoseSequence(game->total());
    sequence->addEventListener(LoseSequenceCompleted, this);
    game->addChild(sequence);
    m_sequence = sequence;
}

}  // namespace bricks
