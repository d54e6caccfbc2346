// The data root lookup: which folders count as the game's data, the way from an install's
// executable folder to its data for any pair of install directories, and the order of --data,
// ZEL_BRICKS_DATA and the folder beside the executable, on small trees made by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DataRoot.h"

namespace fs = std::filesystem;
using zel::platform::findDataRoot;
using zel::platform::whyNotDataRoot;

namespace {

class DataRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("zel-data-root-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A folder holding the game's own files: the localisation table and the scene library.
    std::string gameData(const std::string& name) {
        const fs::path dir = root / name;
        fs::create_directories(dir / "assets/flash/LIBRARY");
        std::ofstream(dir / "lockit.xml") << "<LocalizeContent/>\n";
        return dir.string();
    }

    fs::path root;
};

TEST_F(DataRootTest, OnlyAFolderWithTheGamesOwnFilesCounts) {
    const std::string good = gameData("good");
    EXPECT_EQ(whyNotDataRoot(good), "");

    fs::create_directories(root / "stray/assets");  // an unrelated project's assets/
    EXPECT_EQ(whyNotDataRoot((root / "stray").string()), "no lockit.xml");
    fs::create_directories(root / "half/assets");
    std::ofstream(root / "half/lockit.xml") << "<LocalizeContent/>\n";
    EXPECT_EQ(whyNotDataRoot((root / "half").string()), "no assets/flash/LIBRARY");
    fs::create_directories(root / "dirlockit/lockit.xml");
    fs::create_directories(root / "dirlockit/assets/flash/LIBRARY");
    EXPECT_EQ(whyNotDataRoot((root / "dirlockit").string()), "no lockit.xml");
    EXPECT_EQ(whyNotDataRoot((root / "missing").string()), "no such folder");
}

// The install directories as CMake gives them (absolute, under the prefix) and where the data is
// found from wherever the executable now lies: the way between them is kept, so a moved tree
// still finds its data.
TEST(InstalledDataRoot, FollowsTheWayFromBindirToDatadir) {
    struct Case {
        const char* exeDir;
        const char* bindir;
        const char* datadir;
        const char* expected;
    };
    const Case cases[] = {
        {"/usr/local/bin", "/usr/local/bin", "/usr/local/share", "/usr/local/share/zel-bricks"},
        {"/opt/z/bin", "/usr/local/bin", "/usr/local/share", "/opt/z/share/zel-bricks"},
        {"/usr/games", "/usr/games", "/usr/share/games", "/usr/share/games/zel-bricks"},
        {"/tmp/root/usr/games", "/usr/games", "/usr/share/games",
         "/tmp/root/usr/share/games/zel-bricks"},
        {"/p/lib/zel/bin", "/usr/lib/zel/bin", "/usr/share", "/p/share/zel-bricks"},
        {"/p/bin/", "/usr/bin/", "/usr/share//", "/p/share/zel-bricks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exeDir) + " " + c.bindir + " " + c.datadir);
        EXPECT_EQ(zel::platform::installedDataRoot(c.exeDir, c.bindir, c.datadir), c.expected);
    }
}

TEST_F(DataRootTest, OptionThenVariableThenBesideTheExecutable) {
    const std::string named = gameData("named");
    const std::string fromVariable = gameData("variable");
    // This build's installed layout and its build tree both put the data at bin/../share.
    const std::string beside = gameData("tree/share/zel-bricks");
    const std::string exeDir = (root / "tree/bin").string();
    fs::create_directories(exeDir);

    auto found = findDataRoot(named, fromVariable.c_str(), exeDir);
    EXPECT_EQ(found.root, named);
    EXPECT_EQ(found.source, "--data");
    found = findDataRoot("", fromVariable.c_str(), exeDir);
    EXPECT_EQ(found.root, fromVariable);
    EXPECT_EQ(found.source, "ZEL_BRICKS_DATA");
    found = findDataRoot("", "", exeDir);
    EXPECT_EQ(found.root, beside);

    // A folder named on purpose that is not a data root is not replaced by another one.
    fs::create_directories(root / "stray/assets");
    const std::string stray = (root / "stray").string();
    for (const auto& [option, variable] :
         {std::pair<std::string, std::string>{stray, fromVariable}, {"", stray}}) {
        SCOPED_TRACE(option + " / " + variable);
        found = findDataRoot(option, variable.c_str(), exeDir);
        EXPECT_EQ(found.root, "");
        ASSERT_EQ(found.looked.size(), 1u);
        EXPECT_EQ(found.looked[0].rfind(stray + " (", 0), 0u) << found.looked[0];
        EXPECT_NE(found.looked[0].find("no lockit.xml"), std::string::npos) << found.looked[0];
    }
}

// Nothing anywhere: the message names each place looked at once, with why it was not taken,
// and how to name one.
TEST_F(DataRootTest, NoDataAnywhereNamesThePlacesLookedAt) {
    const std::string exeDir = (root / "lonely/bin").string();
    fs::create_directories(exeDir);
    const auto found = findDataRoot("", nullptr, exeDir);
    EXPECT_EQ(found.root, "");
    ASSERT_FALSE(found.looked.empty());
    const std::string text = zel::platform::describeMissingDataRoot(found);
    EXPECT_NE(
        text.find((root / "lonely/share/zel-bricks").string() + " (installed: no such folder)"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("--data DIR or ZEL_BRICKS_DATA"), std::string::npos) << text;
    // The installed and the build tree's folder are the same here: named once.
    EXPECT_EQ(found.looked.size(), 1u) << text;
}

}  // namespace
