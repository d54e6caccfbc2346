// Small hostile files, one at a time, in a copy of the data root: each attack that once stalled,
// crashed or led the game out of its data root is planted and the real game started headless
// (zel-run --autoplay, which reads the menu, the localisation table, the first level and its
// pictures within its frames). The harness bounds each run in time and memory: a run past the
// time bound is killed as a hang, the run's peak resident memory (measured by the kernel for the
// child, and polled while it runs so a runaway run is stopped early) must stay under the cap,
// and the log must name what was refused.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/HeadlessContext.h"
#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr int TimeoutSeconds = 120;  // a run this long is a hang (sanitizer builds are slow)
constexpr long MemoryCapKb = 1024L * 1024L;  // 1 GiB; the game itself takes about a tenth of it

using testsupport::lastLines;
using testsupport::readText;

void writeText(const fs::path& path, const std::string& text) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << text;
}

// A file of this size holding nothing: sparse, so no disk is spent on it.
void writeSparse(const fs::path& path, off_t size) {
    fs::remove(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, size), 0) << path;
    ::close(fd);
}

void makeFifo(const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// A symbol document of one layer and one keyframe holding these elements.
std::string symbolDocument(const std::string& elements, const std::string& doctype = "") {
    return "<?xml version=\"1.0\"?>\n" + doctype +
           "<DOMSymbolItem name=\"symbols/title\"><timeline><DOMTimeline name=\"t\"><layers>"
           "<DOMLayer name=\"l\"><frames><DOMFrame index=\"0\"><elements>\n" +
           elements +
           "\n</elements></DOMFrame></frames></DOMLayer></layers></DOMTimeline></timeline>"
           "</DOMSymbolItem>\n";
}

std::string textBox(const std::string& text, const std::string& attributes, int size = 20,
                    const std::string& face = "Neuropol-Regular") {
    return "<DOMDynamicText name=\"box\" width=\"300\" height=\"40\" " + attributes +
           "><textRuns><DOMTextRun><characters>" + text +
           "</characters><textAttrs><DOMTextAttrs face=\"" + face + "\" size=\"" +
           std::to_string(size) + "\"/></textAttrs></DOMTextRun></textRuns></DOMDynamicText>";
}

// An internal entity of 10,000 "x" used 10,000 times: a 40 KB file.
std::string entityDoctype(const char* root) {
    return std::string("<!DOCTYPE ") + root + " [\n<!ENTITY x \"" + std::string(10000, 'x') +
           "\">\n]>\n";
}
std::string entityUses() {
    std::string uses;
    for (int i = 0; i < 10000; ++i) uses += "&x;";
    return uses;
}

// The symbol the menu places first: the attacks on scene documents go here.
const char* const Title = "assets/flash/LIBRARY/symbols/title.xml";

struct Attack {
    const char* name;
    std::function<void(const fs::path& data)> plant;
    std::vector<std::string> messages;  // regular expressions the log must match
    int status;
    // A regular expression for a line the log must hold exactly once (empty: none).
    std::string once;

    Attack(const char* name, std::function<void(const fs::path&)> plant,
           std::vector<std::string> messages, int status = 0, std::string once = "")
        : name(name),
          plant(std::move(plant)),
          messages(std::move(messages)),
          status(status),
          once(std::move(once)) {}
};

std::vector<Attack> attacks() {
    std::vector<Attack> all;
    all.push_back({"EntityInLocalisation",
                   [](const fs::path& d) {
                       writeText(d / "lockit.xml", "<?xml version=\"1.0\"?>\n" +
                                                       entityDoctype("lockit") +
                                                       "<lockit><row tid=\"TID_START\" en=\"" +
                                                       entityUses() + "\"/></lockit>\n");
                   },
                   {"lockit\\.xml:[0-9]+: error: the document declares the entity 'x'"}});
    all.push_back({"EntityInSceneDocument",
                   [](const fs::path& d) {
                       writeText(d / Title, symbolDocument(textBox(entityUses(), ""),
                                                           entityDoctype("DOMSymbolItem")));
                   },
                   {"symbols/title\\.xml:[0-9]+: error: the document declares the entity 'x'",
                    "error: could not parse file assets/flash/LIBRARY/symbols/title\\.xml"}});
    all.push_back(
        {"EntityInParticleDefinition",
         [](const fs::path& d) {
             writeText(d / "assets/particles/menu_sparks",
                       "<?xml version=\"1.0\"?>\n" + entityDoctype("Emitter") +
                           "<Emitter systemType=\"0\" file=\"" + entityUses() + "\"/>\n");
         },
         {"particle definition 'assets/particles/menu_sparks' does not parse: the document "
          "declares the entity 'x'"}});
    // Eight documents of about a kilobyte, each placing the next ten times: 10^8 objects.
    all.push_back(
        {"SymbolFanOut",
         [](const fs::path& d) {
             for (int i = 0; i < 8; ++i) {
                 std::string elements;
                 for (int k = 0; k < 10; ++k) {
                     elements += i < 7 ? "<DOMSymbolInstance libraryItemName=\"symbols/fan" +
                                             std::to_string(i + 1) + "\"/>"
                                       : "<DOMBitmapInstance libraryItemName=\"png/life.png\"/>";
                 }
                 const fs::path file =
                     i == 0 ? d / Title
                            : d / ("assets/flash/LIBRARY/symbols/fan" + std::to_string(i) + ".xml");
                 writeText(file, symbolDocument(elements));
             }
         },
         {"error: assets/flash/LIBRARY/screens/menu\\.xml makes more than 20000 display objects"}});
    // A FIFO in place of each kind of asset: opening it for reading would wait for a writer.
    struct Fifo {
        const char* name;
        const char* path;
        int status;
    };
    for (const Fifo& f : {Fifo{"FifoForSceneDocument", Title, 0},
                          Fifo{"FifoForPicture", "assets/flash/LIBRARY/png/button.png", 0},
                          Fifo{"FifoForBackdrop", "assets/use_your_illusion.png", 0},
                          Fifo{"FifoForLocalisation", "lockit.xml", 0},
                          Fifo{"FifoForLevel", "assets/level_0.txt", 0},
                          Fifo{"FifoForFont", "assets/fonts/Neuropol-Regular.ttf", 0},
                          Fifo{"FifoForParticleDefinition", "assets/particles/menu_sparks", 0},
                          Fifo{"FifoForShader", "assets/shaders/Tint.vsh", 1}}) {
        const std::string path = f.path;
        all.push_back(
            {f.name,
             [path](const fs::path& d) { makeFifo(d / path); },
             {"Error opening file '" + std::regex_replace(path, std::regex("\\."), "\\.") +
              "': a FIFO, not a regular file"},
             f.status});
    }
    // The sounds: the audio engine reads them only when a device plays; either way no hang.
    all.push_back({"FifoForMusicAndSounds",
                   [](const fs::path& d) {
                       for (const auto& entry : fs::directory_iterator(d / "assets/music"))
                           makeFifo(entry.path());
                       for (const auto& entry : fs::directory_iterator(d / "assets/sound"))
                           makeFifo(entry.path());
                   },
                   {}});
    all.push_back(
        {"TenMegabyteLevel",
         [](const fs::path& d) { writeSparse(d / "assets/level_0.txt", 10 << 20); },
         {"File 'assets/level_0\\.txt' is 10485760 bytes, larger than the 65536 allowed"}});
    all.push_back(
        {"SparseSceneDocumentOf2GiBLessOne",
         [](const fs::path& d) { writeSparse(d / Title, (off_t(1) << 31) - 1); },
         {"File 'assets/flash/LIBRARY/symbols/title\\.xml' is 2147483647 bytes, larger than "
          "the 4194304 allowed"}});
    all.push_back({"SparseLocalisationOf4GiBAndFive",
                   [](const fs::path& d) { writeSparse(d / "lockit.xml", (off_t(1) << 32) + 5); },
                   {"File 'lockit\\.xml' is 4294967301 bytes, larger than the 4194304 allowed"}});
    // Names that climb out of the data root: an effect, a picture, a symbol, a font face.
    all.push_back(
        {"NamesThatLeaveTheDataRoot",
         [](const fs::path& d) {
             writeText(d / Title,
                       symbolDocument(
                           "<DOMSymbolInstance name=\"particle_../../../../etc/shadow\" "
                           "libraryItemName=\"symbols/life\"/>"
                           "<DOMBitmapInstance libraryItemName=\"../../../../../etc/passwd\"/>"
                           "<DOMSymbolInstance libraryItemName=\"../../../../../etc/hostname\"/>" +
                           textBox("x", "", 20, "../../../../etc/passwd")));
         },
         {"the name '\\.\\./\\.\\./\\.\\./\\.\\./etc/shadow' in object 'particle_.*' leaves the "
          "data root",
          "the name '\\.\\./\\.\\./\\.\\./\\.\\./\\.\\./etc/passwd' in .*title\\.xml leaves the "
          "data root",
          "the name '\\.\\./\\.\\./\\.\\./\\.\\./\\.\\./etc/hostname\\.xml' in .*title\\.xml "
          "leaves",
          "the name '\\.\\./\\.\\./\\.\\./\\.\\./etc/passwd\\.ttf' in .*title\\.xml leaves"}});
    // Thirty spellings of one 4096 x 4096 picture: one image, read once (thirty would take
    // about 4 GB as pixels and textures).
    all.push_back(
        {"ThirtySpellingsOfOnePicture",
         [](const fs::path& d) {
             const int side = 4096;
             std::vector<uint8_t> rgba(size_t(side) * side * 4, 200);
             ASSERT_TRUE(zel::platform::writeRgbaPng(
                 (d / "assets/flash/LIBRARY/png/big.png").string(), rgba.data(), side, side));
             std::string elements;
             for (int i = 0; i < 30; ++i) {
                 std::string spelt = "png/";
                 for (int k = 0; k < i; ++k) spelt += "./";
                 elements += "<DOMBitmapInstance libraryItemName=\"" + spelt + "big.png\"/>";
             }
             writeText(d / Title, symbolDocument(elements));
         },
         {},
         0,
         "File assets/flash/LIBRARY/png/big\\.png\n"});
    // 200 explosive emitters of 131,072 particles each.
    all.push_back(
        {"TwoHundredExplosiveEmitters",
         [](const fs::path& d) {
             writeText(d / "assets/particles/boom",
                       "<Emitter systemType=\"2\" emission=\"131072\" particleLifeTimeMin=\"100\" "
                       "particleLifeTimeMax=\"100\" file=\"assets/particles/spark.png\"/>\n");
             std::string elements;
             for (int i = 0; i < 200; ++i) {
                 elements +=
                     "<DOMSymbolInstance name=\"particle_boom\" libraryItemName=\"symbols/life\"/>";
             }
             writeText(d / Title, symbolDocument(elements));
         },
         {"Emitter: 262144 particles live in all emitters, no more are born"}});
    all.push_back(
        {"FontSizeTenThousand",
         [](const fs::path& d) { writeText(d / Title, symbolDocument(textBox("BIG", "", 10000))); },
         {"size 10000 is drawn at the largest size, 256"}});
    all.push_back(
        {"BricksOutsideTheField",
         [](const fs::path& d) {
             writeText(d / "assets/level_0.txt",
                       "  111\n                    2\n" + std::string(24, '\n') + "333\n");
         },
         {"assets/level_0\\.txt: 4 brick\\(s\\) lie outside the field of 15 columns and 21 rows"}});
    all.push_back({"OneMegabyteTextBox",
                   [](const fs::path& d) {
                       std::string text;
                       while (text.size() < (1u << 20)) text += "lorem ipsum dolor sit amet ";
                       writeText(d / Title,
                                 symbolDocument(textBox(text, "lineType=\"multiline\"")));
                   },
                   {}});
    all.push_back(
        {"NineMegabyteLine",
         [](const fs::path& d) {
             writeText(d / Title, symbolDocument(textBox(std::string(9u << 20, 'a'), "")));
         },
         {"File 'assets/flash/LIBRARY/symbols/title\\.xml' is [0-9]+ bytes, larger than the "
          "4194304 allowed"}});
    return all;
}

struct RunResult {
    bool hung = false;
    bool overCap = false;  // stopped because its memory passed the cap
    int signal = 0;
    int status = -1;
    long peakKb = 0;  // the child's peak resident memory
    double seconds = 0;
    std::string log;
    std::string err;
};

RunResult runGame(const fs::path& dir, const fs::path& data) {
    const std::string exe = std::string(ZEL_BIN_DIR) + "/zel-run";
    const std::string logPath = (dir / "log.txt").string();
    const std::vector<std::string> args = {"--data",     data.string(), "--frames", "200",
                                           "--step",     "0.05",        "--size",   "64x48",
                                           "--autoplay", "--log",       logPath};
    testsupport::ChildOptions options;
    options.outputPath = options.errorPath = dir / "stderr.txt";
    options.environment = {{"LP_NUM_THREADS", "1"}};
    const testsupport::ChildRun run =
        testsupport::runChild(exe, args, options, TimeoutSeconds, MemoryCapKb);
    RunResult result;
    result.hung = run.timedOut;
    result.overCap = run.overCap;
    result.signal = run.signal;
    result.status = run.status;
    result.peakKb = run.peakKb;
    result.seconds = run.seconds;
    result.log = readText(logPath);
    result.err = run.err;
    return result;
}

class HostileFilesTest : public ::testing::TestWithParam<size_t> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        data = dir / "data";
        fs::copy(ZEL_TEST_DATA, data, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path data;
};

TEST_P(HostileFilesTest, RefusedWithinTimeAndMemoryBounds) {
    const Attack attack = attacks()[GetParam()];
    attack.plant(data);
    if (HasFatalFailure()) return;
    const RunResult r = runGame(dir, data);
    std::printf("%s: %.1f s, peak %ld kB\n", attack.name, r.seconds, r.peakKb);
    ASSERT_FALSE(r.hung) << "still running after " << TimeoutSeconds << " s\n"
                         << lastLines(r.log, 20);
    ASSERT_FALSE(r.overCap) << "stopped at more than " << MemoryCapKb << " kB\n"
                            << lastLines(r.log, 20);
    EXPECT_LE(r.peakKb, MemoryCapKb);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal << "\n" << lastLines(r.err, 40);
    EXPECT_EQ(r.status, attack.status) << lastLines(r.err, 40);
    for (const std::string& message : attack.messages) {
        EXPECT_TRUE(std::regex_search(r.log, std::regex(message)))
            << "no line matching \"" << message << "\" in the log:\n"
            << lastLines(r.log, 30);
    }
    if (!attack.once.empty()) {
        const std::regex line(attack.once);
        const auto count = std::distance(std::sregex_iterator(r.log.begin(), r.log.end(), line),
                                         std::sregex_iterator());
        EXPECT_EQ(count, 1) << attack.once;
    }
    // Nothing of the files outside the data root reaches the log or standard error.
    for (const std::string& out : {r.log, r.err}) EXPECT_EQ(out.find("root:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostileFilesTest, ::testing::Range(size_t(0), attacks().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(attacks()[info.param].name);
                         });

}  // namespace
