#pragma once
// The game executable's entry point on Linux: finds the data root, reads the command line (argv
// joined with single spaces), fills Screen, creates the X window, brings up EGL with an OpenGL
// ES 2.0 context, creates the App and runs the frame loop until the process ends. Returns 1
// after a start-up failure or a failed buffer swap (each shown and logged first) and 0 when the
// loop ended with WM_QUIT; WM_CLOSE ends the process with status 0 from inside the loop.

namespace zel::platform {

int winMain(int argc, char** argv);

// Every path of the game is relative to the data root (a folder holding assets/). When the
// working directory has no assets/, changes to <executable dir>/../share/zel-bricks, the staged
// build tree or an install. False when neither holds assets/ (the directory stays as it was).
bool enterDataRoot();

}  // namespace zel::platform
