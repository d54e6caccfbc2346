#pragma once
// The game's Flow among the stage's children, for the runner's parts that read or drive the game
// (and the frame benchmark, which drives it the same way); null when the stage holds none, as in
// a --level or --scene run. findLevelGame finds the game a --level run plays.

#include "game/Flow.h"
#include "game/Game.h"
#include "zel/app/App.h"

namespace zelrun {

inline Flow* findFlow() {
    for (zel::DisplayObject* child : zel::App::instance().stage.children) {
        if (auto* flow = dynamic_cast<Flow*>(child)) return flow;
    }
    return nullptr;
}

// The game of a --level run: the Game directly under the stage's root, null in any other run.
inline Game* findLevelGame() {
    for (zel::DisplayObject* child : zel::App::instance().stage.children) {
        for (zel::DisplayObject* inner : child->children) {
            if (auto* game = dynamic_cast<Game*>(inner)) return game;
        }
    }
    return nullptr;
}

}  // namespace zelrun
