#pragma once
// Checks for caller errors: calls the framework leaves undefined (adding an object to itself,
// removing a child that is not one). Assertions are on in debug builds and in the test build
// (ZEL_ASSERTIONS=1, set by the build); with them off the checks cost nothing.
//
//   ZEL_ASSERT(condition, message)   a failed check reports file, line, condition and message
//                                    through the assertion handler, which aborts by default.
//   ZEL_VERIFY(condition, message)   the same report, for misuse that can be made harmless: it
//                                    evaluates to the condition in every build, so the caller
//                                    degrades instead of going on with bad input:
//
//       if (!ZEL_VERIFY(child != this, "cannot add an object to itself")) return;
//
// Tests replace the handler to see that a check fires and that the degraded path then leaves
// everything as it was. Main thread only (the handler is a plain global).

#include <functional>

namespace zel {

struct AssertFailure {
    const char* file;
    int line;
    const char* condition;
    const char* message;
};

using AssertHandler = std::function<void(const AssertFailure&)>;
// nullptr restores the default handler (report on standard error, then abort).
void setAssertHandler(AssertHandler handler);

namespace detail {
void assertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace detail

}  // namespace zel

#if ZEL_ASSERTIONS
#define ZEL_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::zel::detail::assertFailed(__FILE__, __LINE__, #condition, message))
#define ZEL_VERIFY(condition, message) \
    ((condition) ? true                \
                 : (::zel::detail::assertFailed(__FILE__, __LINE__, #condition, message), false))
#else
#define ZEL_ASSERT(condition, message) ((void)0)
#define ZEL_VERIFY(condition, message) (static_cast<bool>(condition))
#endif
