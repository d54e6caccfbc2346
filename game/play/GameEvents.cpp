/*
 * Defines the strings that tell one event type from another, so no two may be equal. They are
 * built during static initialisation, too late for other files' static initialisers to rely on.
 */
#include "game/play/GameEvents.h"

namespace bricks {

const std::string BrickDestroyed = "BrickDestroyed";
const std::string PowerupDeploy = "PowerupDeploy";
const std::string GameOver = "GameOver";
const std::string GameWon = "GameWon";
const std::string MenuOnStart = "MenuOnStart";
const std::string MenuOnHighlights = "MenuOnHighlights";
const std::string WinSequenceCompleted = "WinSequenceCompleted";
const std::string LoseSequenceCompleted = "LoseSequenceCompleted";
const std::string OnCollision = "OnCollision";

}  // namespace bricks
