#pragma once
// The game's Flow among the stage's children, for the runner's parts that read or drive the game
// (and the frame benchmark, which drives it the same way); null when the stage holds none, as in
// a --level or --scene run.

#include "game/Flow.h"
#include "zel/app/App.h"

namespace zelrun {

inline Flow* findFlow() {
    for (zel::DisplayObject* child : zel::App::instance().stage.children) {
        if (auto* flow = dynamic_cast<Flow*>(child)) return flow;
    }
    return nullptr;
}

}  // namespace zelrun
