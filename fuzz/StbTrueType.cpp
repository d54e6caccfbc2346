// stb_truetype's implementation, built into the font fuzz target with the sanitizers, so a read
// outside the font is reported where stb_truetype makes it; its definitions take the place of
// Debian's libstb ones in that executable. Assertions stay on, as in Debian's build.
#include <cstdlib>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_assert(x) ((x) ? (void)0 : std::abort())
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
