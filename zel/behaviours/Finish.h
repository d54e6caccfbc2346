#pragma once
// How a behaviour ends: raise its completion event (if it has one) on itself, then remove itself
// from its parent, which schedules its deletion at the end of the frame. A listener of the event
// may already have removed it; it is then not removed twice.

#include <string>

#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

void finish(zel::DisplayObject* behaviour, const std::string* completeEvent);

}  // namespace zel::behaviours
