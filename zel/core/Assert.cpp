/*
 * Routes a failed check to the installed handler, or to a report on standard error and an abort
 * when there is none.
 */
#include "zel/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace zel {

namespace {

AssertHandler& handler() {
    static AssertHandler h;
    return h;
}

}  // namespace

void setAssertHandler(AssertHandler h) { handler() = std::move(h); }

namespace detail {

void assertFailed(const char* file, int line, const char* condition, const char* message) {
    const AssertFailure failure{file, line, condition, message};
    if (handler()) {
        // When the handler returns, so does the check, which lets ZEL_VERIFY yield false.
        handler()(failure);
        return;
    }
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace detail

}  // namespace zel
