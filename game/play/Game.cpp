#include "game/play/Game.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/board/BoardCoordinates.h"
#include "game/board/LevelFile.h"
#include "game/play/GameEvents.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/events/Event.h"

namespace bricks {

Game::Game() : m_views(std::make_unique<GameViews>()) { name = "Game"; }

// The board and everything on it are children, deleted by the display tree; the bricks and
// powerups that hold this game as a listener go with them.
Game::~Game() = default;

void Game::setViews(std::unique_ptr<GameViews> views) {
    m_views = views ? std::move(views) : std::make_unique<GameViews>();
}

void Game::startLevel(int32_t number) {
    level = number;
    startLevel(loadLevel(levelPath(number)));
}

void Game::startLevel(std::vector<std::unique_ptr<BrickModel>> levelBricks) {
    // The old board, its bricks, balls, powerups and views are deleted at the end of the frame;
    // nothing of it is updated again.
    if (board != nullptr) removeChild(board);
    board = new zel::DisplayObject();
    board->name = "board";
    addChild(board);

    difficulty = difficultyOf(level);
    effects.clear();
    m_views->levelStarting(*this);

    bricks.clear();
    for (std::unique_ptr<BrickModel>& owned : levelBricks) {
        BrickModel* brick = owned.release();
        bricks.push_back(brick);
        board->addChild(brick);
        m_views->brickAdded(*this, *brick);
        brick->addEventListener(BrickDestroyed, this);
    }

    paddle.reset();
    m_views->paddleReset(*this, paddle);

    balls.clear();
    spawnBall();

    m_lives = StartLives;
    updateLifeIcons();
    m_playing = true;
    m_finishedLevelsTotal += m_score;
    m_score = 0;
}

void Game::beginGame() {
    m_finishedLevelsTotal = 0;
    m_score = 0;
}

void Game::setLives(int32_t lives) { m_lives = std::clamp(lives, 0, MaxLives); }

void Game::addPoints(int32_t points) {
    if (points > 0) m_score += points;
}

void Game::launchHeldBalls() {
    for (BallModel* ball : balls) ball->launch();
}

bool Game::isCleared() const {
    for (const BrickModel* brick : bricks) {
        if (brick->isBreakable() && brick->hits() > 0) return false;
    }
    return true;
}

BallModel* Game::addBall(bool inPlay) {
    auto* ball = new BallModel(inPlay);
    ball->setPaddle(&paddle);
    applyEffects(*ball);
    balls.push_back(ball);
    board->addChild(ball);
    m_views->ballAdded(*this, *ball);
    return ball;
}

BallModel* Game::spawnBall() { return addBall(false); }

void Game::launchOrbitingBalls() {
    if (!m_playing) return;
    for (BallModel* ball : balls) ball->hurryLaunch();
}

BallModel* Game::spawnSplitBall(const BallModel& source, float degrees) {
    BallModel* ball = addBall(true);
    ball->splitOff = true;
    ball->x = source.x;
    ball->y = source.y;
    // An orbiting source has no velocity before its launch: the new balls leave along its
    // direction of travel on the circle instead of standing where they were made.
    const zel::Vec2 v = rotateVelocity(source.travelVelocity(), degrees);
    ball->vx = v.x;
    ball->vy = v.y;
    // The new ball moves in this same frame's update walk, before the game hands out the next
    // lists: with no colliders its first step could carry it into a wall, where it would bounce
    // between the wall's own edges for ever. It starts with the list its source moves with.
    ball->setColliders(source.colliders);
    return ball;
}

void Game::refreshColliders() {
    std::vector<Collider*> list;
    list.reserve(bricks.size() + 4);
    list.push_back(&m_walls.left);
    list.push_back(&m_walls.right);
    list.push_back(&m_walls.top);
    for (BrickModel* brick : bricks) list.push_back(brick);
    list.push_back(&paddle);
    for (BallModel* ball : balls) ball->setColliders(list);
}

void Game::removeLostBalls() {
    for (size_t i = balls.size(); i-- > 0;) {
        BallModel* ball = balls[i];
        if (ball->y > BoardCoordinates::LostLine) {
            board->removeChild(ball);
            balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Balls split off a ball that had no velocity yet (one still on its orbit) stand where they
    // were made for ever: no pull acts on a ball that is not falling. Once they are all that is
    // left they go as well, so the life is lost and a new ball comes; kept, they would hold the
    // level where it can be neither lost nor played on.
    bool onlyStillSplits = !balls.empty();
    for (const BallModel* ball : balls) {
        if (!ball->splitOff || ball->isHeld() || ball->vx != 0.0f || ball->vy != 0.0f) {
            onlyStillSplits = false;
        }
    }
    if (onlyStillSplits) {
        for (BallModel* ball : balls) board->removeChild(ball);
        balls.clear();
    }
}

void Game::updateLifeIcons() { m_views->showLives(*this, m_lives); }

void Game::applyEffects(BallModel& ball) const {
    const float scale = boundedBallSpeed(difficulty.ballSpeed * effects.speedFactor());
    if (ball.speedScale != scale) {
        // A ball in flight changes speed at once, not only at its next paddle contact.
        const float ratio = scale / ball.speedScale;
        ball.vx *= ratio;
        ball.vy *= ratio;
        ball.heldVelocity = {ball.heldVelocity.x * ratio, ball.heldVelocity.y * ratio};
        ball.speedScale = scale;
    }
    ball.sticky = effects.sticky();
}

void Game::applyEffects() {
    const float width = effects.paddleWidth(PaddleModel::StartWidth);
    if (paddle.width != width) paddle.resize(width);
    for (BallModel* ball : balls) applyEffects(*ball);
    if (!effects.sticky()) launchHeldBalls();
}

void Game::onUpdate() {
    if (!m_playing) return;
    effects.advance(zel::FrameTime::current().step);
    applyEffects();
    refreshColliders();
    removeLostBalls();

    // A life goes only when the last ball in play has left the field; split balls are free.
    if (balls.empty()) {
        setLives(m_lives - 1);
        if (m_lives > 0) {
            updateLifeIcons();
            spawnBall();
        } else {
            m_playing = false;
            zel::events::Event over(GameOver);
            dispatchEvent(over);
        }
    }

    // Only a level still in play can be won: a game that has just reported "GameOver" does not
    // report "GameWon" in the same update as well.
    if (m_playing && isCleared()) {
        zel::events::Event won(GameWon);
        dispatchEvent(won);
        // The bricks, paddle and powerups stay on the board until the next level start.
        for (size_t i = balls.size(); i-- > 0;) board->removeChild(balls[i]);
        balls.clear();
        m_playing = false;
    }

    m_views->showScore(*this, m_score);
    m_views->showTotal(*this, total());
}

void Game::handleEvent(const std::string& type, zel::events::Event* event) {
    if (type == BrickDestroyed) {
        if (auto* brick = dynamic_cast<BrickModel*>(event->target)) releasePowerup(*brick);
    } else if (type == PowerupDeploy) {
        if (auto* powerup = dynamic_cast<PowerupModel*>(event->target)) deployPowerup(*powerup);
    }
}

void Game::releasePowerup(const BrickModel& brick) {
    if (board == nullptr) return;
    auto* powerup = new PowerupModel(&paddle);
    // The bonus or multi-ball draw is made for every brick, so the plain colour bricks see the
    // same draws as always; marked and tough bricks draw once more for a lasting powerup.
    if (brick.releasesLastingPowerup()) {
        powerup->type = lastingPowerup(zel::random01(), difficulty.badShare);
    }
    // The catch box is centred on the brick's cell, as its picture is: what the player sees
    // meeting the paddle is what is caught.
    powerup->x = static_cast<float>(brick.column) * BoardCoordinates::CellWidth +
                 (BoardCoordinates::CellWidth - PowerupModel::Size) * 0.5f;
    powerup->y = static_cast<float>(brick.row) * BoardCoordinates::CellHeight;
    m_views->powerupAdded(*this, *powerup);
    powerup->addEventListener(PowerupDeploy, this);
    board->addChild(powerup);
}

void Game::deployPowerup(const PowerupModel& powerup) {
    if (powerup.type == PowerupModel::Bonus) {
        addPoints(BonusPoints);
    } else if (powerup.type == PowerupModel::MultiBall && !balls.empty()) {
        // spawnSplitBall appends to the list: keep the source, not a reference into it.
        BallModel* first = balls.front();
        spawnSplitBall(*first, -SplitAngle);
        spawnSplitBall(*first, SplitAngle);
    } else if (powerup.type == PowerupModel::ExtraLife) {
        setLives(m_lives + 1);
        updateLifeIcons();
    } else {
        effects.start(powerup.type);
        applyEffects();
    }
    if (powerup.type >= PowerupModel::Wider) m_views->powerupCaught(*this, powerup);
}

std::string scoreText(int32_t score) {
    char text[32];
    std::snprintf(text, sizeof text, "Score: %d", score);
    return text;
}

std::string totalText(int32_t total) {
    char text[32];
    std::snprintf(text, sizeof text, "Total: %d", total);
    return text;
}

bool lifeIconVisible(int32_t icon, int32_t lives) { return lives > icon + 1; }

}  // namespace bricks
