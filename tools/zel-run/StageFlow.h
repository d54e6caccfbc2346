#pragma once
// The game's Flow among the stage's children, for the runner's parts that read or drive the game
// (and the frame benchmark, which drives it the same way); null when the stage holds none, as in
// a --level or --scene run. And the game of a --level run (LevelRoot.h), null in other runs.

#include "game/flow/Flow.h"
#include "game/play/Game.h"
#include "zel/app/App.h"

namespace zelrun {

inline bricks::Flow* findFlow() {
    for (zel::DisplayObject* child : zel::App::instance().stage.children) {
        if (auto* flow = dynamic_cast<bricks::Flow*>(child)) return flow;
    }
    return nullptr;
}

inline bricks::Game* findLevelGame() {
    for (zel::DisplayObject* child : zel::App::instance().stage.children) {
        if (child->name != "LevelRoot") continue;
        for (zel::DisplayObject* part : child->children) {
            if (auto* game = dynamic_cast<bricks::Game*>(part)) return game;
        }
    }
    return nullptr;
}

}  // namespace zelrun
