#pragma once
// The game executable's entry point on Linux: reads the command line (--help and --version print
// and end here), starts the log file, finds the data root (DataRoot.h) and makes it the working
// directory, fills Screen, creates the X window, brings up EGL with an OpenGL ES 2.0 context,
// creates the App and runs the frame loop until the process ends. Returns 1 after a start-up
// failure (no data root among them) or a failed buffer swap (each shown and logged first) and 0
// when the loop ended with WM_QUIT; WM_CLOSE ends the process with status 0 from inside the loop.

#include "platform/DataRoot.h"

namespace zel::platform {

int winMain(int argc, char** argv);

}  // namespace zel::platform
