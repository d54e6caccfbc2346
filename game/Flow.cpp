/*
 * Gives the otherwise empty root container its name on construction.
 */
#include "game/Flow.h"

Flow::Flow() { name = "Flow"; }
