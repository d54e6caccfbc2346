#pragma once
// A real OpenGL ES 2.0 context (Mesa llvmpipe, surfaceless EGL) shared by every test of one
// executable, with the screen metrics of a 1024 x 768 window. Tests run in the staged data root,
// so "assets/..." paths resolve. A test fails when the framework's GL checks (GlCheck.h) counted
// a GL error or a difference between the renderer's cached state and the driver's during it.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/HeadlessContext.h"

namespace testsupport {

// The process-wide context, created on first use at the given size (later calls reuse it; a
// different size recreates it).
zel::platform::HeadlessContext& glContext(int32_t width = 1024, int32_t height = 768);

class GlTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The framebuffer pixel at window coordinates (origin top-left), R in the low byte.
    uint32_t pixel(int32_t x, int32_t y) const { return glContext().pixel(x, y); }
    static uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
    // For a test that provokes GL errors or state differences on purpose: those counted so far
    // do not fail it.
    void acceptGlFaultsSoFar();

  private:
    uint64_t m_errorsBefore = 0;
    uint64_t m_mismatchesBefore = 0;
};

}  // namespace testsupport
