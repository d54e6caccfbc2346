/*
 * Expands GlWrapped.def into an index, a name table and the __wrap_ functions, so names and
 * counters match by position. A GL call enters its wrapper, runs the Hook for its index, bumps its
 * counter and goes on to the driver. The query functions read the one State that the wrappers
 * fill.
 */
#include "tests/support/gl/GlCalls.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace gltest {
namespace {

enum Index {
#define GL_WRAP(ret, name, params, args) k_##name,
#include "tests/support/gl/GlWrapped.def"
#undef GL_WRAP
    // Comes after the last generated entry, so it equals the number of wrapped functions and sizes
    // both arrays.
    kCount
};

const char* const kNames[kCount] = {
#define GL_WRAP(ret, name, params, args) #name,
#include "tests/support/gl/GlWrapped.def"
#undef GL_WRAP
};

struct State {
    int counts[kCount] = {};
    std::vector<Draw> draws;
    unsigned program = 0;
    unsigned texture = 0;
};

// Built on first use, so even a GL call made during static initialisation finds it ready.
State& state() {
    static State s;
    return s;
}

// What a call records besides its count; most functions record nothing more.
template <int I>
struct Hook {
    template <class... A>
    static void call(A...) {}
};
template <>
struct Hook<k_glUseProgram> {
    static void call(GLuint program) { state().program = program; }
};
template <>
struct Hook<k_glBindTexture> {
    static void call(GLenum target, GLuint texture) {
        // Binds to other targets are ignored. The active texture unit is not tracked, so the
        // latest 2D bind on whichever unit counts.
        if (target == GL_TEXTURE_2D) state().texture = texture;
    }
};
template <>
struct Hook<k_glDrawArrays> {
    static void call(GLenum mode, GLint first, GLsizei count) {
        state().draws.push_back({mode, first, count, state().program, state().texture});
    }
};
template <>
struct Hook<k_glDrawElements> {
    static void call(GLenum mode, GLsizei count, GLenum, const void*) {
        state().draws.push_back({mode, 0, count, state().program, state().texture});
    }
};

}  // namespace

void reset() {
    State& s = state();
    for (int& c : s.counts) c = 0;
    s.draws.clear();
}

int count(const char* function) {
    for (int i = 0; i < kCount; ++i) {
        if (std::strcmp(kNames[i], function) == 0) return state().counts[i];
    }
    return -1;
}

int total() {
    int sum = 0;
    for (int c : state().counts) sum += c;
    return sum;
}

std::string summary() {
    std::string out;
    // Walks the index, so names appear in GlWrapped.def order, not call order.
    for (int i = 0; i < kCount; ++i) {
        if (state().counts[i] == 0) continue;
        if (!out.empty()) out += ' ';
        out += kNames[i];
        out += '=';
        out += std::to_string(state().counts[i]);
    }
    return out.empty() ? "(no GL call)" : out;
}

const std::vector<Draw>& draws() { return state().draws; }
unsigned currentProgram() { return state().program; }
unsigned currentTexture() { return state().texture; }

}  // namespace gltest

// The linker sends every reference to glX in the linked objects and archives to __wrap_glX and
// resolves __real_glX to the driver's glX.
extern "C" {
// args carries its own parentheses, so the same text completes both the hook call and the driver
// call. Recording comes before the driver has judged the arguments.
#define GL_WRAP(ret, name, params, args)            \
    ret __real_##name params;                       \
    ret __wrap_##name params {                      \
        gltest::Hook<gltest::k_##name>::call args;  \
        gltest::state().counts[gltest::k_##name]++; \
        return __real_##name args;                  \
    }
#include "tests/support/gl/GlWrapped.def"
#undef GL_WRAP
}
