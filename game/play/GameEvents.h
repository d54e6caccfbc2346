#pragma once
// The event types only the game raises and answers; the framework's own are in
// zel/events/EventTypes.h. Same namespace, so every event type reads `events::Name`.

#include <string>

namespace events {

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

}  // namespace events
