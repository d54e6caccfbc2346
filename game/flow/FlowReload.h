#pragma once

namespace bricks {

// The game's answer to a level file changed while it runs (live reload, zel-bricks --watch):
// the level in play, when it is the one changed, starts again from its start state; any other
// level is read when it is next started. Installed on LiveReload by the programs that run the
// game's Flow.

void installFlowLevelReload();

}  // namespace bricks
