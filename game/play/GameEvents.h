#pragma once
// The event types only the game raises and answers; the framework's own are in
// zel/events/EventTypes.h (`zel::events::Name`); these are the game's own (`bricks::Name`).

#include <string>

namespace bricks {

extern const std::string BrickDestroyed;
extern const std::string PowerupDeploy;
extern const std::string GameOver;
extern const std::string GameWon;
extern const std::string MenuOnStart;
extern const std::string MenuOnHighlights;
extern const std::string WinSequenceCompleted;
extern const std::string LoseSequenceCompleted;
// Part of the game's vocabulary, raised and answered nowhere.
extern const std::string OnCollision;

}  // namespace bricks
