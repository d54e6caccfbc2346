// zel-run --check on the shipped data (nothing to say) and on a copy of it with one planted
// fault per kind (tests/tools/check-faults): exactly those problems, each at its file and line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;

namespace {

using runsupport::RunResult;

class ContentCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-check-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult check(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"--check"};
        all.insert(all.end(), args.begin(), args.end());
        return runsupport::runProgram(std::string(ZEL_BIN_DIR) + "/zel-run", all, dir);
    }

    // A copy of the staged data root (the tests run in it) with the planted faults; returns the
    // line of lockit.xml that holds the broken row.
    int plantFaults(const fs::path& root) const {
        const fs::path faults = fs::path(ZEL_SOURCE_DIR) / "tests/tools/check-faults";
        runsupport::copyDataRoot(fs::current_path(), root);
        fs::copy(faults / "assets", root / "assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream removed(faults / "REMOVED");
        for (std::string name; std::getline(removed, name);) {
            if (!name.empty()) fs::remove(root / name);
        }
        // The rows go after the line that opens the table; the broken one is the second.
        std::vector<std::string> lines;
        std::ifstream in(root / "lockit.xml");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        size_t open = 0;
        while (open < lines.size() && lines[open].find("<lockit") == std::string::npos) ++open;
        std::ofstream out(root / "lockit.xml");
        for (size_t i = 0; i < lines.size(); ++i) {
            out << lines[i] << "\n";
            if (i == open) out << runsupport::readText(faults / "lockit-rows.xml");
        }
        return static_cast<int>(open) + 3;
    }

    fs::path dir;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

TEST_F(ContentCheckTest, TheShippedDataChecksClean) {
    const RunResult r = check({"--data", fs::current_path().string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(ContentCheckTest, EachPlantedFaultIsReportedAtItsFileAndLine) {
    const fs::path root = dir / "data";
    const int row = plantFaults(root);
    std::string expected =
        runsupport::readText(fs::path(ZEL_SOURCE_DIR) / "tests/tools/check-faults/expected.txt");
    expected.replace(expected.find("@ROW@"), 5, std::to_string(row));

    const RunResult r = check({"--data", root.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(linesOf(r.out), linesOf(expected));

    // One file alone: only its own problems (a path from where the runner starts, or from the
    // data root); a file without errors exits 0.
    struct Case {
        std::string file;
        std::vector<std::string> lines;
        int status;
    };
    const std::vector<Case> cases = {
        {(root / "assets/level_7.txt").string(),
         {"assets/level_7.txt:2: warning: column 4: 'x' is neither a space nor a brick; the cell "
          "stays "
          "empty"},
         0},
        {"assets/particles/fixture_lifeless",
         {"assets/particles/fixture_lifeless:1: error: Emitter particleLifeTimeMin=\"0\": a "
          "particle must "
          "live longer than 0 s"},
         1},
        {"assets/level_0.txt", {}, 0},
        {"assets/particles/nowhere", {"assets/particles/nowhere: error: no such file"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const RunResult one = check({c.file, "--data", root.string()});
        EXPECT_EQ(one.status, c.status) << one.err;
        EXPECT_EQ(linesOf(one.out), c.lines);
    }
}

// Every example of the README and of docs/authoring.md marked with the file it stands for
// (an HTML comment "file: PATH" before its block) loads as written: --check finds nothing in it.
TEST_F(ContentCheckTest, TheDocumentedExamplesCheckClean) {
    const fs::path root = dir / "data";
    runsupport::copyDataRoot(fs::current_path(), root);
    int examples = 0;
    for (const char* document : {"README.md", "docs/authoring.md"}) {
        const std::vector<std::string> lines =
            linesOf(runsupport::readText(fs::path(ZEL_SOURCE_DIR) / document));
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string mark = "<!-- file: ";
            if (lines[i].rfind(mark, 0) != 0 || lines[i + 1].rfind("```", 0) != 0) continue;
            const std::string file =
                lines[i].substr(mark.size(), lines[i].find(" -->") - mark.size());
            std::string text;
            for (size_t j = i + 2; j < lines.size() && lines[j].rfind("```", 0) != 0; ++j)
                text += lines[j] + "\n";
            SCOPED_TRACE(std::string(document) + ": " + file);
            std::ofstream(root / file, std::ios::binary) << text;
            const RunResult r = check({file, "--data", root.string()});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, "");
            ++examples;
        }
    }
    EXPECT_GT(examples, 0) << "no marked example found";
}
