// Names taken from content files: their normal form (one cache entry however a file is spelt)
// and the rule that keeps them inside the data root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zel/core/ContentPath.h"
#include "zel/core/Log.h"

namespace {

TEST(ContentPathTest, NormalFormDropsDotsAndRepeatedSeparatorsAndFoldsClimbs) {
    struct Case {
        const char* path;
        const char* normal;
    } cases[] = {
        {"assets/png/ball.png", "assets/png/ball.png"},
        {"./assets//png/./ball.png", "assets/png/ball.png"},
        {"assets/png/../png/ball.png", "assets/png/ball.png"},
        {"assets/png/", "assets/png"},
        {"../up/a.png", "../up/a.png"},
        {"a/../../b", "../b"},
        {"/tmp//x/./y/../z", "/tmp/x/z"},
        {"/../a", "/a"},
        {".", "."},
        {"a/..", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(zel::normalPath(c.path), c.normal) << c.path;
}

TEST(ContentPathTest, NamesFromContentStayInsideTheDataRoot) {
    std::vector<std::string> boxes;
    zel::Log::setBoxSink(
        [&](const std::string&, const std::string& text) { boxes.push_back(text); });
    struct Case {
        const char* folder;
        const char* name;
        const char* resolved;  // empty: refused
    } cases[] = {
        {"assets/particles/", "ball_trace", "assets/particles/ball_trace"},
        {"assets/particles/", "../particles/./spark.png", "assets/particles/spark.png"},
        {"assets/flash/LIBRARY/", "../../fonts/Play.ttf",
         "assets/fonts/Play.ttf"},  // within the root
        {"assets/particles/", "../../../../etc/shadow", ""},
        {"assets/fonts/", "/etc/passwd", ""},
        {"", "/usr/share/fonts/x.ttf", ""},
        {"assets/", "a/../../../b", ""},  // climbs out through a folder and back
        {"", "assets/../lockit.xml", "lockit.xml"},
        // Below a folder given absolutely (a tool's library) the name must stay in the folder.
        {"/tmp/lib/", "png/red.png", "/tmp/lib/png/red.png"},
        {"/tmp/lib/", "../secret.xml", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + c.name);
        boxes.clear();
        EXPECT_EQ(zel::containedPath(c.folder, c.name, "menu.xml"), c.resolved);
        if (*c.resolved) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], std::string("Error: the name '") + c.name +
                                    "' in menu.xml leaves the data root");
        }
    }
    zel::Log::setBoxSink(nullptr);
}

}  // namespace
