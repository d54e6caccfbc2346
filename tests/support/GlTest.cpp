/*
 * Keeps one headless GL context in a function-local static and turns the framework's running fault
 * counters into a per-test check. SetUp enters the data root, obtains the context and takes
 * baselines; TearDown compares the counters with them.
 */
#include "tests/support/GlTest.h"

#include <unistd.h>

#include <memory>

#include "zel/core/Screen.h"
#include "zel/render/GlCheck.h"

namespace testsupport {

zel::platform::HeadlessContext& glContext(int32_t width, int32_t height) {
    static std::unique_ptr<zel::platform::HeadlessContext> context;
    if (!context || context->width() != width || context->height() != height) {
        // The assignment destroys the previous context, so a reference returned for another size
        // must not be kept.
        context = std::make_unique<zel::platform::HeadlessContext>();
        if (!context->create(width, height)) {
            ADD_FAILURE() << "no headless GL context: " << context->error();
        }
    }
    return *context;
}

void GlTest::SetUp() {
    // Tests resolve "assets/..." against the staged data root.
    if (chdir(ZEL_TEST_DATA) != 0) ADD_FAILURE() << "cannot enter " << ZEL_TEST_DATA;
    glContext();
    zel::Screen::setRealSize(1024, 768);
    // Taken last, so faults counted before this point are not charged to this test.
    acceptGlFaultsSoFar();
}

void GlTest::acceptGlFaultsSoFar() {
    m_errorsBefore = zel::glCheckErrorCount();
    m_mismatchesBefore = zel::glStateMismatchCount();
}

void GlTest::TearDown() {
    // The log above the failure names each call and each state.
    EXPECT_EQ(zel::glCheckErrorCount() - m_errorsBefore, 0u)
        << "GL errors after framework calls during this test";
    EXPECT_EQ(zel::glStateMismatchCount() - m_mismatchesBefore, 0u)
        << "GL state changed behind the renderer's back during this test";
}

}  // namespace testsupport
