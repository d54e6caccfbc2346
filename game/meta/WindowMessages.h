#pragma once
// Where the game's screens hear the window's raw messages ("WinEvent"): the program that runs
// the game hands over the platform's message hub (WinUtils) at start-up, so nothing here reads
// the platform layer. Until then a hub of its own stands in, which nothing feeds. Main thread.
//
//   setWindowMessages(&zel::platform::WinUtils::instance());   // in main, before the flow

namespace zel::events {
class EventDispatcher;
}

namespace bricks {

zel::events::EventDispatcher& windowMessages();
// nullptr goes back to the stand-in.
void setWindowMessages(zel::events::EventDispatcher* hub);

}  // namespace bricks
