// Extension names are whole words of GL_EXTENSIONS: the real context's first and last names are
// found, a name cut short or run on is not, and neither is an empty name.

#include "zel/render/GlExtensions.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GlTest.h"

namespace {

using GlExtensionsTest = testsupport::GlTest;

TEST_F(GlExtensionsTest, OnlyWholeNamesOfTheContextsListCount) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(text, nullptr);
    std::vector<std::string> names;
    std::istringstream words(text);
    for (std::string word; words >> word;) names.push_back(word);
    ASSERT_GE(names.size(), 2u);
    for (const std::string& name : {names.front(), names.back()}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(zel::hasGlExtension(name.c_str()));
        EXPECT_FALSE(zel::hasGlExtension(name.substr(0, name.size() - 1).c_str()));
        EXPECT_FALSE(zel::hasGlExtension((name + "X").c_str()));
        EXPECT_FALSE(zel::hasGlExtension(name.substr(1).c_str()));
    }
    EXPECT_FALSE(zel::hasGlExtension(""));
}

}  // namespace
