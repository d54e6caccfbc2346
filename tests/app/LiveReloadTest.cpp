// Live reload in the application: each kind of content file changed on disk is taken by what
// shows it, a change that does not load leaves the old content and its message on screen, and
// a hundred rounds of changes leave nothing behind (the sanitizer suite checks for leaks).

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/GlTest.h"
#include "tests/tools/RunSupport.h"
#include "zel/app/App.h"
#include "zel/app/LiveReload.h"
#include "zel/core/Log.h"
#include "zel/display/Bitmap.h"
#include "zel/display/DisplayObject.h"
#include "zel/display/TextField.h"
#include "zel/particles/Emitter.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"
#include "zel/scene/SceneLoader.h"

namespace fs = std::filesystem;
using zel::App;
using zel::DisplayObject;
using zel::LiveReload;

namespace {

// Relative to the data root: SetUp() makes that the working directory, so the loader finds it as
// it stands, while the tests write through root / Library.
const char* const Library = "assets/flash/LIBRARY";

// A screen of one text box (a localised one), one picture and one emitter of "sparks".
std::string screen(const std::string& label) {
    // The label becomes the text's name. "TID_LIVE" matches the row of lockit(), so the box shows
    // that row's text; "plain" serves only to tell a reloaded screen from the first one.
    return "<DOMSymbolItem><timeline><DOMTimeline><layers><DOMLayer><frames><DOMFrame "
           "index=\"0\"><elements>"
           "<DOMDynamicText name=\"" +
           label +
           "\" width=\"600\" height=\"30\"><textRuns><DOMTextRun>"
           "<characters>x</characters><textAttrs><DOMTextAttrs face=\"Neuropol-Regular\" "
           "size=\"20\"/>"
           "</textAttrs></DOMTextRun></textRuns></DOMDynamicText>"
           "<DOMBitmapInstance libraryItemName=\"png/live.png\"/>"
           "<DOMSymbolInstance libraryItemName=\"symbols/live_spark\" "
           "name=\"particle_live_sparks\"/>"
           "</elements></DOMFrame></frames></DOMLayer></layers></DOMTimeline></timeline></"
           "DOMSymbolItem>\n";
}

// The text goes in unescaped, so callers must pass something that is valid inside an XML
// attribute.
std::string lockit(const std::string& text) {
    return "<lockit><row tid=\"TID_LIVE\" en=\"" + text + "\"/></lockit>\n";
}

// Only the emission varies, so definition.emission tells which version of the file is in use.
std::string sparks(int emission) {
    return "<Emitter systemType=\"0\" emission=\"" + std::to_string(emission) +
           "\" radialAccelerationMin=\"0\" radialAccelerationMax=\"0\" gravityMin=\"0\" "
           "gravityMax=\"0\""
           " file=\"assets/particles/spark.png\"/>\n";
}

// Fills every channel, alpha too, with 200; a row stride of 0 tells libpng that the rows are
// packed. ASSERT_NE leaves only this helper, so a failed write marks the test as failed but the
// caller goes on.
void writePng(const fs::path& path, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * 4, 200);
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr), 0);
}

// The temporary stream closes at the end of the statement, so the file is complete before apply()
// reads it.
void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Searches depth first, the object itself before its children, and returns the first match or
// null. The object passed in must not be null.
template <typename T>
T* find(
    DisplayObject* object, const std::function<bool(T*)>& wanted = [](T*) { return true; }) {
    if (auto* found = dynamic_cast<T*>(object); found && wanted(found)) return found;
    for (DisplayObject* child : object->children) {
        if (T* found = find<T>(child, wanted)) return found;
    }
    return nullptr;
}

// Counts the object itself and everything below it: a parent with two leaves gives 3.
size_t countObjects(const DisplayObject* object) {
    size_t n = 1;
    for (const DisplayObject* child : object->children) n += countObjects(child);
    return n;
}

class LiveReloadTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A data root of its own (a copy of the staged one, the working directory of the tests),
        // with the files this test changes.
        char pattern[] = "/tmp/zel-live-XXXXXX";
        // mkdtemp() writes the directory's name over the X's, which is why the pattern is a
        // writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // The copy comes before the change of directory, as the current path is its source.
        runsupport::copyDataRoot(fs::current_path(), root);
        fs::current_path(root);
        write(root / Library / "screens/live.xml", screen("TID_LIVE"));
        write(
            root / Library / "symbols/live_spark.xml",
            "<DOMSymbolItem><timeline><DOMTimeline><layers><DOMLayer><frames><DOMFrame index=\"0\">"
            "<elements/></DOMFrame></frames></DOMLayer></layers></DOMTimeline></timeline></"
            "DOMSymbolItem>\n");
        write(root / "assets/particles/live_sparks", sparks(20));
        write(root / "lockit.xml", lockit("First"));
        writePng(root / Library / "png/live.png", 16, 16);
        // The sink holds this fixture, so TearDown() has to take it away before the fixture is
        // destroyed.
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
        App::setRootFactory([] {
            zel::SceneLoader loader;
            return loader.load(Library, "screens/live.xml");
        });
    }
    void TearDown() override {
        zel::Log::setLineSink(nullptr);
        fs::remove_all(root);
        GlTest::TearDown();
    }
    // These helpers search the tree afresh at each call, because a reloaded scene can replace its
    // objects and a kept pointer could dangle.
    DisplayObject* screenRoot() { return App::instance().root(); }
    zel::TextField* label() { return find<zel::TextField>(screenRoot()); }
    zel::particles::Emitter* emitter() { return find<zel::particles::Emitter>(screenRoot()); }
    // One settled frame: the first update and render let new content ask for its resources, the
    // wait lets them load, and the second update runs with them in place. Tests look at the tree
    // only after this.
    void frame() {
        App::instance().update();
        App::instance().render();
        EXPECT_TRUE(zel::ResourceManager::instance().waitUntilLoaded(5000));
        App::instance().update();
    }

    fs::path root;
    std::vector<std::string> lines;
};

}  // namespace

// The cases share one application and run in order, each building on the last: the broken
// definition expects the 35 set by the second case, and the broken document expects the "plain"
// screen of the fourth. Moving one changes what the later ones must expect.
TEST_F(LiveReloadTest, ChangesAreTakenAndBrokenOnesKeepTheOldContentWithTheirMessage) {
    App& app = App::instance();
    frame();
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(label()->text, "First");
    ASSERT_NE(emitter(), nullptr);
    EXPECT_EQ(emitter()->definition.emission, 20);
    // Kept across the first cases on purpose: the picture case compares this pointer with the
    // bitmap's image after the reload.
    zel::Image* picture = find<zel::Bitmap>(screenRoot())->image;
    ASSERT_TRUE(picture->isReady());
    EXPECT_EQ(picture->width, 16);

    struct Case {
        const char* name;
        const char* file;
        std::string text;  // empty: a 32 x 32 picture
        // What apply() must return for this change.
        bool taken;
        // Runs after frame(), so it sees the tree with the change in place.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a lockit string", "lockit.xml", lockit("Second"), true,
         [&] { EXPECT_EQ(label()->text, "Second"); }},
        {"a particle definition", "assets/particles/live_sparks", sparks(35), true,
         [&] { EXPECT_EQ(emitter()->definition.emission, 35); }},
        {"a picture, in place", "assets/flash/LIBRARY/png/live.png", "", true,
         [&] {
             // The same Image object goes from 16 to 32 wide, so bitmaps that point to it need no
             // new pointer.
             EXPECT_EQ(picture->width, 32);
             EXPECT_EQ(find<zel::Bitmap>(screenRoot())->image, picture);
         }},
        {"a scene document", "assets/flash/LIBRARY/screens/live.xml", screen("plain"), true,
         [&] { EXPECT_EQ(label()->name, "plain"); }},
        {"a broken definition", "assets/particles/live_sparks", "<Emitter emission=\"9\"", false,
         [&] {
             // Still the 35 of the last good file, not the 9 of the broken one.
             EXPECT_EQ(emitter()->definition.emission, 35);
             EXPECT_NE(
                 LiveReload::instance().message().find("assets/particles/live_sparks:1: error: "),
                 std::string::npos)
                 << LiveReload::instance().message();
             // Shown over everything, on the stage's top.
             DisplayObject* top = app.stage.children.back();
             EXPECT_EQ(top->name, "live_reload_message");
         }},
        {"a broken document", "assets/flash/LIBRARY/screens/live.xml", "<DOMSymbolItem>", false,
         [&] { EXPECT_EQ(label()->name, "plain"); }},
        {"a broken table", "lockit.xml", "<lockit><row tid=\"TID_LIVE\" en=\"a & b\"/></lockit>",
         false,
         [&] {
             // The bare & makes the table malformed, and the message now names this file rather
             // than the one that failed before.
             EXPECT_NE(LiveReload::instance().message().find("lockit.xml:1: error: "),
                       std::string::npos);
         }},
        {"a good change clears the message", "assets/particles/live_sparks", sparks(40), true,
         [&] {
             // The last failure was in lockit.xml, yet a good particle file clears the message: it
             // does not wait for the broken file to be mended.
             EXPECT_EQ(LiveReload::instance().message(), "");
             EXPECT_NE(app.stage.children.back()->name, "live_reload_message");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text.empty()) {
            writePng(root / c.file, 32, 32);
        } else {
            write(root / c.file, c.text);
        }
        // apply() is called directly with a path relative to the data root, so the test does not
        // depend on when a change on disk is noticed.
        EXPECT_EQ(LiveReload::instance().apply(c.file), c.taken);
        frame();
        c.check();
    }
}

TEST_F(LiveReloadTest, AHundredRoundsOfChangesLeaveNothingBehind) {
    App& app = App::instance();
    frame();
    size_t objects = 0;
    // What each change gives is tested above; here only what the rounds leave behind counts.
    for (int round = 0; round < 100; ++round) {
        write(root / "lockit.xml", lockit("Round " + std::to_string(round)));
        (void)LiveReload::instance().apply("lockit.xml");
        // Emission runs from 10 to 16 and the picture's width below from 16 to 18, so both differ
        // from the round before.
        write(root / "assets/particles/live_sparks", sparks(10 + round % 7));
        (void)LiveReload::instance().apply("assets/particles/live_sparks");
        writePng(root / Library / "png/live.png", 16 + round % 3, 16);
        (void)LiveReload::instance().apply("assets/flash/LIBRARY/png/live.png");
        // The screen is the same each time, so the number of objects should not change through its
        // content, only through something left over.
        write(root / Library / "screens/live.xml", screen("TID_LIVE"));
        (void)LiveReload::instance().apply("assets/flash/LIBRARY/screens/live.xml");
        // Every tenth round ends on a broken definition, which leaves the message on the stage;
        // the good files of the next round take it away again.
        if (round % 10 == 0) {
            write(root / "assets/particles/live_sparks", "<Emitter");
            (void)LiveReload::instance().apply("assets/particles/live_sparks");
        }
        frame();
        // Round 0 ends with the message showing, so round 1 is the first clean tree to measure
        // against.
        if (round == 1) objects = countObjects(&app.stage);
        // Rounds 10, 20 and so on are passed over, since the message adds to the count. That
        // leaves 89 rounds to compare.
        if (round > 1 && round % 10 != 0) {
            EXPECT_EQ(countObjects(&app.stage), objects) << "round " << round;
        }
    }
    EXPECT_EQ(label()->text, "Round 99");
    // The update that ends frame() has already deleted what the last reload removed.
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u);
}
