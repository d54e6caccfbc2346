/*
 * Registers a handler that looks for the flow among the stage's direct children on each change, so
 * it keeps no pointer that could go stale.
 */
#include "game/flow/FlowReload.h"

#include "game/board/LevelFile.h"
#include "game/flow/Flow.h"
#include "game/play/Game.h"
#include "zel/app/App.h"
#include "zel/app/LiveReload.h"

namespace bricks {

void installFlowLevelReload() {
    zel::LiveReload::instance().setLevelHandler([](const std::string& path) {
        Flow* flow = nullptr;
        for (zel::DisplayObject* child : zel::App::instance().stage.children) {
            if ((flow = dynamic_cast<Flow*>(child))) break;
        }
        if (!flow) return false;  // not the game's flow: the program's own root is built again
        // While a win sequence runs, level() already names the next level, which is started when
        // that sequence ends.
        if (flow->state() == Flow::State::Playing && levelPath(flow->level()) == path) {
            flow->game->startLevel(flow->level());
        }
        return true;
    });
}

}  // namespace bricks
