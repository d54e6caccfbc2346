#pragma once
// A thin recording layer over the real OpenGL ES 2.0 entry points, for tests. The test
// executable is linked with the linker's --wrap for each function in GlWrapped.def, so every
// call from the test, from libzel.a or from libplatform.a reaches a __wrap_ function here that
// counts it and forwards it to the real driver function. Nothing is replaced: GL still renders.
//
// Use it from an area's tests/AREA/CMakeLists.txt with `zel_add_test_area(AREA GL_COUNTED)`.
// Main thread only, like GL itself.

#include <string>
#include <vector>

namespace gltest {

// Sets every count to zero and forgets the recorded draws. The tracked program and texture
// (which GL keeps across a reset) stay as they are.
void reset();

// How often the named function (for example "glDrawArrays") was called since the last reset.
// -1 for a name that is not recorded, so a misspelt name never passes as "no call".
int count(const char* function);

// Calls of every recorded function since the last reset.
int total();

// The recorded function names with a non-zero count, "name=N" joined by spaces (for failure
// messages).
std::string summary();

// One glDrawArrays or glDrawElements call, with the program made current through glUseProgram
// and the texture bound to GL_TEXTURE_2D through glBindTexture when it was issued.
// For glDrawElements, first is 0 and count the index count.
struct Draw {
    unsigned mode;
    int first;
    int count;
    unsigned program;
    unsigned texture;
};
const std::vector<Draw>& draws();

// The program and 2D texture the recorder last saw made current.
unsigned currentProgram();
unsigned currentTexture();

}  // namespace gltest
