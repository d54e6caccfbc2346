// Localisation: lookups through no content source, through DefaultContentLoader reading a real
// lockit.xml, the language attribute, placeholders, which failures keep the table, and that a
// table is read once per load with each of its problems reported once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/core/Log.h"

namespace fs = std::filesystem;

namespace {

const char* const Lockit = R"(<?xml version="1.0" encoding="UTF-8"?>
<lockit>
  <row tid="TID_START" en="Start" fr="Démarrer"/>
  <sheet name="nested"><group><row tid="TID_DEEP" en="Deep"/></group></sheet>
  <row tid="TID_FR_ONLY" fr="Seulement"/>
  <row tid="TID_NO_TEXT"/>
  <row en="keyless"/>
  <row tid="TID_TWICE" en="first"/>
  <row tid="TID_TWICE" en="second"/>
  <row tid="TID_BLANK" en=""/>
  <row tid="TID_SCORE" en="Score %P1 of %P2, again %P1"/>
  <row tid="TID_FOUR" en="%P4 %P3 %P2 %P1"/>
  <notarow tid="TID_OTHER" en="ignored"/>
</lockit>
)";

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-lockit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
        zel::Log::setBoxSink([this](const std::string& caption, const std::string& text) {
            EXPECT_EQ(caption, "Message");
            boxes.push_back(text);
        });
        zel::setLanguage("en");
        zel::setContentLoader(nullptr);
    }
    void TearDown() override {
        zel::setContentLoader(nullptr);
        zel::setLanguage("en");
        zel::Log::setLineSink(nullptr);
        zel::Log::setBoxSink(nullptr);
        fs::remove_all(root);
    }
    void writeLockit(const std::string& text) {
        std::ofstream(root + "/lockit.xml", std::ios::binary) << text;
    }
    void useFiles() {
        files = DefaultContentLoader(root);
        zel::setContentLoader(&files);
    }

    std::string root;
    DefaultContentLoader files;
    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(LocalizationTest, WithoutAContentSourceTheFirstLookupAlertsOnceAndAllGiveTheMarkedKey) {
    EXPECT_EQ(zel::localize("TID_START"), "#TID_START");
    EXPECT_EQ(zel::localize("TID_START", "1", "2", "3", "4"), "#TID_START");
    EXPECT_EQ(zel::localize(""), "#");
    EXPECT_EQ(boxes, std::vector<std::string>(1, "No LocalizeContent found"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" No LocalizeContent found\n"), std::string::npos) << lines[0];
}

TEST_F(LocalizationTest, RowsOfTheTableInTheCurrentLanguage) {
    writeLockit(Lockit);
    useFiles();
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"en", "TID_START", "Start"},
        {"en", "TID_DEEP", "Deep"},             // a row at any depth
        {"en", "TID_FR_ONLY", "#TID_FR_ONLY"},  // no "en": the marked key
        {"en", "TID_NO_TEXT", "#TID_NO_TEXT"},
        {"en", "", "keyless"},              // no "tid": the empty key
        {"en", "TID_TWICE", "second"},      // the later row wins
        {"en", "TID_BLANK", ""},            // present but empty is a text
        {"en", "TID_OTHER", "#TID_OTHER"},  // only "row" elements count
        {"en", "tid_start", "#tid_start"},  // keys are case-sensitive
        {"en", "TID_MISSING", "#TID_MISSING"},
        {"fr", "TID_START", "Démarrer"},  // the language's attribute over "en"
        {"fr", "TID_DEEP", "Deep"},       // falls back to "en"
        {"fr", "TID_FR_ONLY", "Seulement"},
        {"fr", "TID_NO_TEXT", "#TID_NO_TEXT"},
        {"de", "TID_START", "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        if (zel::language() != c.language) zel::setLanguage(c.language);
        EXPECT_EQ(zel::localize(c.key), c.text);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LocalizationTest, PlaceholdersTakeTheFirstOccurrenceAndEmptyParametersLeaveThem) {
    writeLockit(Lockit);
    useFiles();
    struct Case {
        const char* key;
        std::vector<std::string> p;
        const char* text;
    };
    const Case cases[] = {
        {"TID_SCORE", {"3", "5", "", ""}, "Score 3 of 5, again %P1"},
        {"TID_SCORE", {"", "5", "", ""}, "Score %P1 of 5, again %P1"},
        {"TID_SCORE", {"", "", "", ""}, "Score %P1 of %P2, again %P1"},
        {"TID_SCORE", {"%P2", "7", "", ""}, "Score 7 of %P2, again %P1"},  // replaced in order
        {"TID_FOUR", {"a", "b", "c", "d"}, "d c b a"},
        {"TID_START", {"x", "y", "z", "w"}, "Start"},  // no placeholder: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(zel::localize(c.key, c.p[0], c.p[1], c.p[2], c.p[3]), c.text);
    }
}

TEST_F(LocalizationTest, AFailedReloadKeepsTheTableReadBefore) {
    writeLockit(Lockit);
    useFiles();
    ASSERT_EQ(zel::localize("TID_START"), "Start");

    struct Case {
        const char* name;
        const char* lockit;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"not well-formed",
         "<lockit><row tid=\"TID_START\" en=\"Go\"></lockit>",
         {"Error: lockit.xml:1: error: Opening and ending tag mismatch: row line 1 and lockit"}},
        {"not XML at all",
         "TID_START=Go",
         {"Error: lockit.xml:1: error: Start tag expected, '<' not found"}},
        {"missing file",
         nullptr,
         {"Error opening file '" + root + "/lockit.xml'",
          "Error: lockit.xml:1: error: Document is empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        if (c.lockit)
            writeLockit(c.lockit);
        else
            fs::remove(root + "/lockit.xml");
        (void)zel::reloadLocalization();  // what it says is the point here
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(zel::localize("TID_START"), "Start");
        EXPECT_EQ(zel::localize("TID_DEEP"), "Deep");
    }
}

TEST_F(LocalizationTest, TheTableIsReadOncePerLoad) {
    // Parsed but without rows: the table stays empty and is not read again by lookups.
    writeLockit("<lockit><sheet/></lockit>");
    useFiles();
    EXPECT_EQ(zel::localize("TID_START"), "#TID_START");
    writeLockit(Lockit);
    EXPECT_EQ(zel::localize("TID_START"), "#TID_START");
    // A reload (a live reload after the file changed) reads it.
    EXPECT_TRUE(zel::reloadLocalization());
    EXPECT_EQ(zel::localize("TID_START"), "Start");
    // The file changing under a read table changes nothing until the next reload.
    writeLockit("<lockit><row tid=\"TID_START\" en=\"Go\"/></lockit>");
    EXPECT_EQ(zel::localize("TID_START"), "Start");
    EXPECT_TRUE(boxes.empty());
    // Setting the source again empties the table; with the file missing, the first lookup
    // reports both failures (the file, then the empty text that does not parse), once.
    zel::setContentLoader(&files);
    fs::remove(root + "/lockit.xml");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(zel::localize("TID_START"), "#TID_START");
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(LocalizationTest, ProblemsAreReportedOnceWithFileAndLine) {
    struct Case {
        const char* name;
        std::string lockit;
        std::vector<std::string> logged;  // the log lines of the read, in order
        const char* kept;                 // TID_START's text after the read
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<lockit>\n";
    const Case cases[] = {
        {"a broken row between good ones",
         head + "<row tid=\"TID_START\" en=\"Start\"/>\n<row tid=\"TID_BAD\" en=\"this & that\"/>\n"
                "<row tid=\"TID_DEEP\" en=\"Deep\"/>\n</lockit>\n",
         {"lockit.xml:4: error: xmlParseEntityRef: no name"},
         "Start"},
        {"a repeated attribute",
         head + "<row tid=\"TID_START\" en=\"Start\" en=\"Again\"/>\n</lockit>\n",
         {"lockit.xml:3: error: Attribute en redefined"},
         "Start"},
        {"the end missing",
         head + "<row tid=\"TID_START\" en=\"Start\"/>\n",
         {"lockit.xml:4: error: Premature end of data in tag lockit line 2"},
         "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLockit(c.lockit);
        useFiles();  // a first read: the repaired rows are used
        lines.clear();
        boxes.clear();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(zel::localize("TID_START"), c.kept);
        std::vector<std::string> logged;
        for (const std::string& line : lines) {
            if (line.find("lockit.xml:") != std::string::npos)
                logged.push_back(line.substr(line.find("lockit.xml:")));
        }
        for (std::string& line : logged) line.pop_back();  // the line feed
        EXPECT_EQ(logged, c.logged);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Error: " + c.logged.front());
    }
    EXPECT_EQ(zel::localize("TID_DEEP"), "#TID_DEEP") << "the last case's table has no TID_DEEP";
}

TEST_F(LocalizationTest, AMissingKeyIsLoggedOnceWithItsName) {
    writeLockit(Lockit);
    useFiles();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zel::localize("TID_NOWHERE"), "#TID_NOWHERE");
        EXPECT_EQ(zel::localize("TID_START"), "Start");
    }
    int reported = 0;
    for (const std::string& line : lines) {
        reported +=
            line.find("lockit.xml: warning: no row for the key TID_NOWHERE") != std::string::npos;
    }
    EXPECT_EQ(reported, 1);
    // A new read may be a new table: the key is reported again if still missing.
    (void)zel::reloadLocalization();
    zel::localize("TID_NOWHERE");
    reported = 0;
    for (const std::string& line : lines) reported += line.find("TID_NOWHERE") != std::string::npos;
    EXPECT_EQ(reported, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST(DefaultContentLoader, ReadsRelativeToItsRootOrTheWorkingDirectory) {
    // The tests run in the staged data root, which holds the shaders.
    const std::string shader = "assets/shaders/SimpleVertex.vsh";
    const std::string inWorkingDirectory = DefaultContentLoader().load(shader);
    EXPECT_FALSE(inWorkingDirectory.empty());
    EXPECT_EQ(DefaultContentLoader(fs::current_path().string()).load(shader), inWorkingDirectory);
    EXPECT_EQ(DefaultContentLoader(fs::current_path().string() + "/").load(shader),
              inWorkingDirectory);
}
