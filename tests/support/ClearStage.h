#pragma once
// Empties a test's stage: every child is removed (each hears "Removed") and the deferred deletion
// pass runs, so nothing one test put on the stage outlives it.

#include <vector>

#include "zel/display/DisplayObject.h"

namespace testsupport {

inline void clearStage(zel::DisplayObject& stage) {
    for (zel::DisplayObject* c : std::vector<zel::DisplayObject*>(stage.children)) {
        stage.removeChild(c);
    }
    zel::DisplayObject::deleteRemoved();
}

}  // namespace testsupport
