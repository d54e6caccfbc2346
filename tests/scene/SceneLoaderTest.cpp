// The scene loader on small fixture documents: layers and keyframes into containers or a movie
// clip, symbol and bitmap instances, the matrix and colour rules, the name hooks, the document
// cache, bad documents and symbols that contain themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tests/scene/SceneFixture.h"
#include "zel/behaviours/ButtonBehaviour.h"
#include "zel/display/Bitmap.h"
#include "zel/display/MovieClip.h"
#include "zel/resources/Image.h"
#include "zel/scene/SceneLoader.h"

using scenetest::bitmapInstance;
using scenetest::frame;
using scenetest::layer;
using scenetest::symbol;
using scenetest::symbolInstance;
using zel::DisplayObject;
using zel::SceneLoader;

namespace {

// Writes small XML documents into a library directory, loads them through SceneLoader and compares
// the resulting display tree with what the document says. SetUp puts down one picture and the
// one-bitmap symbol that the tests place again and again. Each test then writes its own documents,
// calls load and inspects names, types, placement or colours. The load helper records each tree it
// gets, and TearDown destroys them, so a test must not delete what it loaded. Parsed documents
// outlive a single loader, so a test that needs different content in one run writes it under a
// different file name.
class SceneLoaderTest : public scenetest::SceneTest {
  protected:
    // The base SetUp runs first because writePicture and write are helpers of the base fixture.
    void SetUp() override {
        SceneTest::SetUp();
        // The sides differ, so a swapped width and height shows up, and both divide evenly by the
        // quarters and halves used as sub-rectangles: 0.25 of 256 is exactly 64.
        writePicture("png/box.png", 256, 128);
        // A symbol of one bitmap, the usual content of an instance.
        write("box.xml", symbol(layer(frame(0, 1, "", bitmapInstance("png/box.png")))));
    }
    // The trees go before the base TearDown, so they are destroyed while the base fixture is still
    // set up.
    void TearDown() override {
        for (DisplayObject* tree : trees) {
            DisplayObject::destroyTree(tree);
        }
        SceneTest::TearDown();
    }
    // Loads library/file and keeps the result for deletion.
    DisplayObject* load(const std::string& file) {
        // The loader lives for this one call only. Whatever a later call finds already parsed was
        // therefore kept outside the loader object.
        SceneLoader loader;
        DisplayObject* tree = loader.load(library, file);
        // A null result is returned but not recorded, so the list holds only real roots and its
        // last entry is the latest successful load.
        if (tree) trees.push_back(tree);
        return tree;
    }
    // The child names of object, in order, joined by spaces.
    static std::string names(const DisplayObject* object) {
        // The separator depends on the text so far, not on the position. An empty name after other
        // names shows as a trailing space, while empty names at the front leave no trace.
        std::string all;
        for (const DisplayObject* child : object->children)
            all += (all.empty() ? "" : " ") + child->name;
        return all;
    }

    // Roots only: destroyTree is called once for each entry, so a child of a recorded tree must
    // never be added here.
    std::vector<DisplayObject*> trees;
};

// The three instances differ in how the symbol is named, with or without ".xml", and in how the
// instance is named: a name, a null name and an empty one.
TEST_F(SceneLoaderTest, OneLayerAndOneKeyframeGiveAPlainContainerOfTheInstances) {
    write("screen.xml",
          symbol(layer(frame(0, 1, "",
                             symbolInstance("box", "first") + symbolInstance("box.xml", nullptr) +
                                 symbolInstance("box", "")))));
    DisplayObject* screen = load("screen");
    ASSERT_NE(screen, nullptr);
    // Being a movie clip is decided by the keyframes, so a single keyframe must not produce one,
    // even with several instances in it.
    EXPECT_EQ(dynamic_cast<zel::MovieClip*>(screen), nullptr);
    // The null name comes out as "symbol_instance", but the empty name stays empty, which is why
    // the expected text ends in a space.
    EXPECT_EQ(names(screen), "first symbol_instance ");
    DisplayObject* first = screen->getChildByName("first");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->children.size(), 1u);
    EXPECT_NE(dynamic_cast<zel::Bitmap*>(first->children[0]), nullptr);
    // Each instance is a tree of its own.
    EXPECT_NE(screen->children[0]->children[0], screen->children[1]->children[0]);
}

TEST_F(SceneLoaderTest, OneLayerWithSeveralKeyframesGivesAMovieClip) {
    // The first two arguments of frame are the start index and the duration. The keyframes cover
    // frame 0, frames 1 to 2 and frames 3 to 4.
    write("clip.xml", symbol(layer(frame(0, 1, "idle", symbolInstance("box", "a")) +
                                   frame(1, 2, "", symbolInstance("box", "b")) +
                                   frame(3, 2, "walk", symbolInstance("box", "c")))));
    // A dynamic_cast of null gives null, so the assertion below catches both a failed load and a
    // tree of the wrong type.
    auto* clip = dynamic_cast<zel::MovieClip*>(load("clip.xml"));
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frames.size(), 3u);
    // Durations are summed, not keyframes counted: 1 + 2 + 2 = 5 frames from three keyframes.
    EXPECT_EQ(clip->totalFrames, 5);
    EXPECT_EQ(clip->sourcePath, library + "/clip.xml");
    const char* labels[] = {"idle", "", "walk"};
    const char* content[] = {"a", "b", "c"};
    // These are start frames on the timeline, not positions in the list, so the third keyframe has
    // index 3 and not 2.
    const int indices[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clip->frames[i].index, indices[i]);
        EXPECT_EQ(clip->frames[i].label, labels[i]);
        EXPECT_EQ(names(clip->frames[i].container), content[i]);
    }
    EXPECT_EQ(clip->frames[1].duration, 2);
    // The first keyframe's container is the clip's only child.
    ASSERT_EQ(clip->children.size(), 1u);
    EXPECT_EQ(clip->children[0], clip->frames[0].container);
}

TEST_F(SceneLoaderTest, SeveralLayersFlattenIntoOneContainerBottomLayerFirst) {
    // The document lists its topmost layer first, so the loader has to reverse the layers to get
    // the bottom one to the front of the child list.
    write("one_frame_each.xml", symbol(layer(frame(0, 1, "", symbolInstance("box", "top"))) +
                                       layer(frame(0, 1, "", symbolInstance("box", "bottom")))));
    DisplayObject* flat = load("one_frame_each");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(names(flat), "bottom top");

    // Three keyframes in each of two layers: still one static container of all six.
    write("three_frames_each.xml", symbol(layer(frame(0, 1, "", symbolInstance("box", "t0")) +
                                                frame(1, 1, "", symbolInstance("box", "t1")) +
                                                frame(2, 1, "", symbolInstance("box", "t2"))) +
                                          layer(frame(0, 1, "", symbolInstance("box", "b0")) +
                                                frame(1, 1, "", symbolInstance("box", "b1")) +
                                                frame(2, 1, "", symbolInstance("box", "b2")))));
    DisplayObject* six = load("three_frames_each");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(dynamic_cast<zel::MovieClip*>(six), nullptr);
    // Only the order of the layers is reversed. Within a layer the keyframes keep document order;
    // reversing the whole list would have begun with b2.
    EXPECT_EQ(names(six), "b0 b1 b2 t0 t1 t2");
}

// The type is matched exactly and with its case: "guide" hides the layer, while "Guide" is read
// like any other type.
TEST_F(SceneLoaderTest, GuideLayersAreSkippedAndOtherLayerTypesRead) {
    struct Case {
        const char* type;
        // The typed layer is written first and is therefore the upper one, so where it is read its
        // instance comes after "plain".
        const char* expected;
    } cases[] = {{"guide", "plain"},
                 {"folder", "plain typed"},
                 {"normal", "plain typed"},
                 {"Guide", "plain typed"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case needs a file name of its own. A second document under the same name would not
        // be read, as the first one is already parsed.
        const std::string file = "layers" + std::to_string(n++) + ".xml";
        write(file, symbol(layer(frame(0, 1, "", symbolInstance("box", "typed")), c.type) +
                           layer(frame(0, 1, "", symbolInstance("box", "plain")))));
        DisplayObject* tree = load(file);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(names(tree), c.expected);
    }
    // A document whose only layer is a guide has no keyframe to show.
    write("guide_only.xml", symbol(layer(frame(0, 1, "", symbolInstance("box", "a")), "guide")));
    EXPECT_EQ(load("guide_only"), nullptr);
}

// The rows pin down two case-sensitive rules. A name containing "button" anywhere gets a button,
// so "Button" does not. An emitter needs "particle_" at the very start, so neither
// "the_particle_x" nor "particle" without the underscore gets one. The rules are independent, and
// "particle_button" meets both.
TEST_F(SceneLoaderTest, NamesSwitchOnButtonsAndEmitters) {
    struct Case {
        const char* name;
        bool button;
        bool emitter;
    } cases[] = {
        {"play_button", true, false},
        {"button_0", true, false},
        {"particle_ball_trace", false, true},
        {"particle_button", true, true},
        {"Button", false, false},
        {"the_particle_x", false, false},
        {"particle", false, false},
    };
    std::string elements;
    for (const Case& c : cases) elements += symbolInstance("box", c.name);
    write("hooks.xml", symbol(layer(frame(0, 1, "", elements))));
    DisplayObject* tree = load("hooks");
    ASSERT_NE(tree, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayObject* instance = tree->getChildByName(c.name);
        ASSERT_NE(instance, nullptr);
        // Counting instead of setting flags makes the test fail if a hook is applied twice to the
        // same instance.
        int buttons = 0, emitters = 0;
        for (DisplayObject* child : instance->children) {
            if (dynamic_cast<zel::ButtonBehaviour*>(child)) ++buttons;
            if (child->name == "Emitter") ++emitters;
        }
        EXPECT_EQ(buttons, c.button ? 1 : 0);
        EXPECT_EQ(emitters, c.emitter ? 1 : 0);
        // The button goes first, after the symbol's own content.
        if (c.button && c.emitter) {
            // The three children are the bitmap of the box symbol at 0, the button at 1 and the
            // emitter at 2.
            ASSERT_EQ(instance->children.size(), 3u);
            EXPECT_NE(dynamic_cast<zel::ButtonBehaviour*>(instance->children[1]), nullptr);
        }
    }
}

// The size is the picture size times the extent of the uv range, and a missing uv attribute counts
// as 0 or 1. With uvy0 alone at 0.5 the height is 128 * (1 - 0.5) = 64 and the width stays 256.
// When uvx0 is greater than uvx1 the piece is stored turned: 0.25 * 256 = 64 by 128 is swapped to
// 128 by 64.
TEST_F(SceneLoaderTest, BitmapInstancesTakeTheSizeOfTheirSubRectangle) {
    struct Case {
        const char* attributes;
        float width, height;
    } cases[] = {
        {"", 256.0f, 128.0f},
        {"uvx0=\"0.25\" uvx1=\"0.5\" uvy0=\"0\" uvy1=\"1\"", 64.0f, 128.0f},
        {"uvx0=\"0.5\" uvx1=\"0.25\" uvy0=\"0\" uvy1=\"1\"", 128.0f, 64.0f},  // stored turned
        {"uvy0=\"0.5\"", 256.0f, 64.0f},
    };
    std::string elements;
    for (const Case& c : cases) elements += bitmapInstance("png/box.png", c.attributes);
    elements += bitmapInstance("./assets/not_in_the_library.png");
    write("bitmaps.xml", symbol(layer(frame(0, 1, "", elements))));
    DisplayObject* tree = load("bitmaps");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->children.size(), 5u);
    // The loop stops before the fifth child, whose picture does not exist and which is checked
    // only for its key.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].attributes);
        auto* bitmap = dynamic_cast<zel::Bitmap*>(tree->children[i]);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->name, "");
        // An ordinary picture name is resolved against the library directory, and the full path
        // becomes the image's name.
        EXPECT_EQ(bitmap->image->name, library + "/png/box.png");
        EXPECT_FLOAT_EQ(bitmap->width, cases[i].width);
        EXPECT_FLOAT_EQ(bitmap->height, cases[i].height);
    }
    auto* rotated = dynamic_cast<zel::Bitmap*>(tree->children[2]);
    // Only the size is swapped for a turned piece. The uv values keep the order of the document,
    // so the turn can still be told from them.
    EXPECT_FLOAT_EQ(rotated->uvx0, 0.5f);
    EXPECT_FLOAT_EQ(rotated->uvx1, 0.25f);
    // A name that starts with "./assets/" is a data-root path, keyed in its normal form.
    EXPECT_EQ(dynamic_cast<zel::Bitmap*>(tree->children[4])->image->name,
              "assets/not_in_the_library.png");
}

// Scales are the lengths of the axes (a, b) and (c, d), so they are never negative and a mirror
// shows in the angles. In the last row scaleY is sqrt(0.5² + 1²) = 1.118034 and skewX is 360 -
// 26.56505 = 333.43495 degrees. The skews give a zero angle as 360, whereas rotation gives it as
// 0.
TEST_F(SceneLoaderTest, MatricesGiveScalesPositionAndAnglesThatReproduceThem) {
    struct Case {
        const char* matrix;
        float a, b, c, d, tx, ty;
        float scaleX, scaleY, rotation, skewX, skewY;
    } cases[] = {
        {"tx=\"0\"", 1, 0, 0, 1, 0, 0, 1, 1, 0, 360, 360},
        {"a=\"2\" d=\"2\" tx=\"10\"", 2, 0, 0, 2, 10, 0, 2, 2, 0, 360, 360},
        {"a=\"-1\"", -1, 0, 0, 1, 0, 0, 1, 1, 180, 360, 180},  // mirrored
        {"a=\"0\" b=\"1\" c=\"-1\" d=\"0\" ty=\"-4.5\"", 0, 1, -1, 0, 0, -4.5f, 1, 1, 90, 90, 90},
        {"a=\"1\" b=\"0\" c=\"0.5\" d=\"1\"", 1, 0, 0.5f, 1, 0, 0, 1, 1.118034f, 0, 333.43495f,
         360},
    };
    std::string elements;
    int n = 0;
    // The row number serves as the instance name, so each object can be found again. The temporary
    // string behind c_str() lives until the end of the full expression, long enough for the call.
    for (const Case& c : cases)
        elements += symbolInstance("box", std::to_string(n++).c_str(), c.matrix);
    write("matrices.xml", symbol(layer(frame(0, 1, "", elements))));
    DisplayObject* tree = load("matrices");
    ASSERT_NE(tree, nullptr);
    // Counting restarts so that the names run in step with the table again.
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix);
        DisplayObject* o = tree->getChildByName(std::to_string(n++));
        ASSERT_NE(o, nullptr);
        EXPECT_FLOAT_EQ(o->scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(o->scaleY, c.scaleY);
        EXPECT_FLOAT_EQ(o->x, c.tx);
        EXPECT_FLOAT_EQ(o->y, c.ty);
        // Angles need an absolute tolerance: near 333 degrees neighbouring floats are already
        // about 0.00003 apart.
        EXPECT_NEAR(o->rotation, c.rotation, 1e-4);
        EXPECT_NEAR(o->skewX, c.skewX, 1e-4);
        EXPECT_NEAR(o->skewY, c.skewY, 1e-4);
        // The object's own matrix is the document's (the container is unplaced and unscaled).
        o->updateWorldMatrix();
        // The matrix is stored by columns: the x axis starts at element 0 and the y axis at
        // element 4. The comparison is absolute because the cosine of 90 degrees comes out as a
        // tiny non-zero float, which a relative comparison with 0 would reject.
        const float* m = o->worldMatrix.m;
        EXPECT_NEAR(m[0], c.a, 1e-5);
        EXPECT_NEAR(m[1], c.b, 1e-5);
        EXPECT_NEAR(m[4], c.c, 1e-5);
        EXPECT_NEAR(m[5], c.d, 1e-5);
    }
}

// Both instances share one document: one is written by hand without inner white space, the other
// has a matrix whose axes have no length and so no direction.
TEST_F(SceneLoaderTest, MatrixEdgeCasesKeepTheDefaultsOrStayFinite) {
    // The transform element is the holder's first child element: without the white-space
    // text in front of it, it is read all the same.
    write("unindented.xml",
          symbol(layer(frame(
              0, 1, "",
              "<DOMSymbolInstance libraryItemName=\"box\" name=\"tight\"><matrix><Matrix "
              "a=\"2\" tx=\"7\"/></matrix></DOMSymbolInstance>\n" +
                  symbolInstance("box", "zero", "a=\"0\" b=\"0\" c=\"0\" d=\"0\" tx=\"3\"")))));
    DisplayObject* tree = load("unindented");
    ASSERT_NE(tree, nullptr);
    DisplayObject* tight = tree->getChildByName("tight");
    ASSERT_NE(tight, nullptr);
    EXPECT_FLOAT_EQ(tight->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(tight->x, 7.0f);
    // Scaled to nothing: scale 0 and finite angles, so the world matrix holds no NaN.
    DisplayObject* zero = tree->getChildByName("zero");
    ASSERT_NE(zero, nullptr);
    EXPECT_FLOAT_EQ(zero->scaleX, 0.0f);
    EXPECT_FLOAT_EQ(zero->scaleY, 0.0f);
    zero->updateWorldMatrix();
    for (float v : zero->worldMatrix.m) EXPECT_TRUE(std::isfinite(v));
    // Element 12 is the x translation, which must survive although both axes have collapsed.
    EXPECT_FLOAT_EQ(zero->worldMatrix.m[12], 3.0f);
}

// Each channel is 1 - m + m * tint, with m the tintMultiplier. Half red gives 0.5 + 0.5 * 1 = 1
// for r and 0.5 for g and b. A multiplier of -1 counts as not set and leaves white at full alpha,
// while an alphaMultiplier of 0 is a real value and must not be taken for a missing one. In
// "#336699" the first channel is 51 / 255 = 0.2.
TEST_F(SceneLoaderTest, ColourElementsTintAndFade) {
    struct Case {
        const char* color;
        float r, g, b, a;
    } cases[] = {
        {"tintMultiplier=\"0.5\" tintColor=\"#FF0000\"", 1.0f, 0.5f, 0.5f, 1.0f},
        {"alphaMultiplier=\"0.3\"", 1.0f, 1.0f, 1.0f, 0.3f},
        {"tintMultiplier=\"0.25\"", 0.75f, 0.75f, 0.75f, 1.0f},  // no tintColor: black
        {"alphaMultiplier=\"-1\" tintMultiplier=\"-1\" tintColor=\"#00FF00\"", 1.0f, 1.0f, 1.0f,
         1.0f},
        {"alphaMultiplier=\"0\" tintMultiplier=\"1\" tintColor=\"#336699\"", 0.2f, 0.4f, 0.6f,
         0.0f},
    };
    std::string elements;
    int n = 0;
    for (const Case& c : cases)
        elements += symbolInstance("box", std::to_string(n++).c_str(), "", c.color);
    write("colours.xml", symbol(layer(frame(0, 1, "", elements))));
    DisplayObject* tree = load("colours");
    ASSERT_NE(tree, nullptr);
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        DisplayObject* o = tree->getChildByName(std::to_string(n++));
        ASSERT_NE(o, nullptr);
        EXPECT_FLOAT_EQ(o->color.r, c.r);
        EXPECT_FLOAT_EQ(o->color.g, c.g);
        EXPECT_FLOAT_EQ(o->color.b, c.b);
        EXPECT_FLOAT_EQ(o->color.a, c.a);
    }
}

TEST_F(SceneLoaderTest, ADocumentIsParsedOnceAndEachLoadBuildsNewObjects) {
    write("twice.xml", symbol(layer(frame(0, 1, "", symbolInstance("box", "only")))));
    DisplayObject* first = load("twice");
    ASSERT_NE(first, nullptr);
    // The file is not read again: a broken copy on disk changes nothing.
    write("twice.xml", "<broken");
    // The name now carries its extension, so this also shows that "twice" and "twice.xml" share
    // one parsed document.
    DisplayObject* second = load("twice.xml");
    ASSERT_NE(second, nullptr);
    // Both trees are alive here, since the fixture keeps them until TearDown. Different addresses
    // therefore prove different objects, not reused memory.
    EXPECT_NE(first, second);
    ASSERT_NE(second->getChildByName("only"), nullptr);
    EXPECT_NE(first->getChildByName("only"), second->getChildByName("only"));
    EXPECT_FALSE(boxed("could not parse"));
}

TEST_F(SceneLoaderTest, DocumentsThatGiveNothingLoadAsNullWithTheirMessage) {
    EXPECT_EQ(load("missing"), nullptr);
    // The extension is added before the file is opened, so the message shows the full path. A file
    // that cannot be opened and one that cannot be parsed are reported differently, and an empty
    // file belongs to the second kind.
    EXPECT_TRUE(boxed("Error opening file '" + library + "/missing.xml'"));

    write("broken.xml", "<DOMSymbolItem><timeline>");
    EXPECT_EQ(load("broken"), nullptr);
    EXPECT_TRUE(boxed("error: could not parse file " + library + "/broken.xml"));
    write("empty.xml", "");
    EXPECT_EQ(load("empty"), nullptr);
    EXPECT_TRUE(boxed("error: could not parse file " + library + "/empty.xml"));

    // Nothing is kept of a document that failed: once mended it loads.
    write("broken.xml", symbol(layer(frame(0, 1, "", symbolInstance("box", "mended")))));
    // This is the counterpart of the parse-once rule: success is remembered under a name, failure
    // is not.
    DisplayObject* mended = load("broken");
    ASSERT_NE(mended, nullptr);
    EXPECT_NE(mended->getChildByName("mended"), nullptr);

    // No keyframe: no layers at all, or layers without frames.
    write("no_layers.xml", "<DOMSymbolItem>\n  <timeline/>\n</DOMSymbolItem>\n");
    EXPECT_EQ(load("no_layers"), nullptr);
    write("no_frames.xml", symbol(layer("")));
    EXPECT_EQ(load("no_frames"), nullptr);
}

// A missing symbol differs from a missing libraryItemName. The first still leaves a container with
// its name, place and colour, so a lookup by name works; the second adds no child at all.
TEST_F(SceneLoaderTest, InstancesOfSymbolsThatGiveNothingStandAsEmptyContainers) {
    write("gaps.xml",
          symbol(layer(frame(0, 1, "",
                             symbolInstance("box", "before") +
                                 symbolInstance("nowhere", "life0", "tx=\"12\" ty=\"34\"",
                                                "alphaMultiplier=\"0.5\"") +
                                 "              <DOMSymbolInstance name=\"no_item\"/>\n"
                                 "              <DOMBitmapInstance uvx0=\"0.5\"/>\n" +
                                 symbolInstance("box", "after")))));
    DisplayObject* tree = load("gaps");
    ASSERT_NE(tree, nullptr);
    // Five elements give three children: the symbol instance and the bitmap instance without
    // libraryItemName are dropped without disturbing the order of the rest.
    EXPECT_EQ(names(tree), "before life0 after");
    DisplayObject* standIn = tree->getChildByName("life0");
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->children.empty());
    EXPECT_FLOAT_EQ(standIn->x, 12.0f);
    EXPECT_FLOAT_EQ(standIn->y, 34.0f);
    EXPECT_FLOAT_EQ(standIn->color.a, 0.5f);
    EXPECT_TRUE(boxed("Error opening file '" + library + "/nowhere.xml'"));
    EXPECT_TRUE(logged("without libraryItemName"));
}

TEST_F(SceneLoaderTest, SymbolsThatContainThemselvesStop) {
    // Directly, and through another symbol.
    write("self.xml",
          symbol(layer(frame(0, 1, "",
                             symbolInstance("box", "content") + symbolInstance("self", "again")))));
    // One reference has the extension and the other lacks it, so the cycle is found only if both
    // spellings lead to the same document.
    write("ping.xml", symbol(layer(frame(0, 1, "", symbolInstance("pong.xml", "pong")))));
    write("pong.xml", symbol(layer(frame(0, 1, "", symbolInstance("ping", "ping")))));

    DisplayObject* self = load("self");
    ASSERT_NE(self, nullptr);
    // The inner instance keeps its place and name. Only its content is cut, and the rest of the
    // outer symbol is unaffected.
    EXPECT_EQ(names(self), "content again");
    EXPECT_TRUE(self->getChildByName("again")->children.empty());
    EXPECT_TRUE(boxed("error: symbol " + library + "/self.xml contains itself"));

    DisplayObject* ping = load("ping");
    ASSERT_NE(ping, nullptr);
    DisplayObject* pong = ping->getChildByName("pong");
    ASSERT_NE(pong, nullptr);
    // Loading goes ping, pong, ping, and the second ping is where it stops. The message names the
    // document that repeats, not the one that refers to it.
    DisplayObject* inner = pong->getChildByName("ping");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->children.empty());
    EXPECT_TRUE(boxed("error: symbol " + library + "/ping.xml contains itself"));
}

TEST_F(SceneLoaderTest, NestingStopsAtTheBound) {
    // A chain of distinct symbols, each holding the next: deeper than the bound, the loads
    // stop and the last instance stands empty. Names that differ only in spelling ("./d")
    // are caught the same way when a document repeats under another name.
    const int chain = SceneLoader::MaxNesting + 5;
    // The last document refers to one that is never written. The bound is reached five levels
    // earlier, so that reference does not matter.
    for (int i = 0; i < chain; ++i) {
        write("d" + std::to_string(i) + ".xml",
              symbol(layer(frame(0, 1, "", symbolInstance("d" + std::to_string(i + 1), "next")))));
    }
    DisplayObject* top = load("d0");
    ASSERT_NE(top, nullptr);
    // The root counts as the first level. An instance raises the depth only if it has content, so
    // the empty one at the cut is left out and the result equals the bound exactly.
    int depth = 1;
    DisplayObject* node = top;
    while (DisplayObject* next = node->getChildByName("next")) {
        node = next;
        if (!node->children.empty()) ++depth;
    }
    EXPECT_EQ(depth, SceneLoader::MaxNesting);
    EXPECT_TRUE(boxed("nests deeper than"));

    write("spelt.xml", symbol(layer(frame(0, 1, "", symbolInstance("./spelt", "again")))));
    EXPECT_NE(load("spelt"), nullptr);
    EXPECT_TRUE(boxed("nests deeper than"));
}

// Eight small documents, each placing the next ten times, would make 10^8 objects (gigabytes,
// then bad_alloc): one load stops at its bound, says so once, and keeps what it made.
TEST_F(SceneLoaderTest, OneLoadMakesABoundedNumberOfObjects) {
    const int levels = 8;
    for (int i = 0; i < levels; ++i) {
        std::string elements;
        for (int k = 0; k < 10; ++k) {
            // Documents f0 to f6 place the next one ten times, and f7 ends the chain with ten
            // bitmaps.
            elements += i + 1 < levels ? symbolInstance("f" + std::to_string(i + 1), "n")
                                       : bitmapInstance("png/box.png");
        }
        write("f" + std::to_string(i) + ".xml", symbol(layer(frame(0, 1, "", elements))));
    }
    DisplayObject* top = load("f0");
    ASSERT_NE(top, nullptr);
    // A std::function is used because the lambda has to call itself, which it does through the
    // captured variable. The result includes the object it starts from.
    std::function<size_t(DisplayObject*)> count = [&](DisplayObject* o) {
        size_t n = 1;
        for (DisplayObject* child : o->children) n += count(child);
        return n;
    };
    const size_t made = count(top);
    // The lower limit shows that the tree made so far is kept when the bound is hit. The upper one
    // leaves room for one object beyond the bound, as count includes the root.
    EXPECT_GT(made, size_t(SceneLoader::MaxObjects) / 2);
    EXPECT_LE(made, size_t(SceneLoader::MaxObjects) + 1);
    // Exactly one message is expected, although the load has to back out through many unfinished
    // instances. The number is written out here, so it has to agree with the text of the loader's
    // message.
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [](const std::string& b) {
                                return b.find("makes more than 20000 display objects") !=
                                       std::string::npos;
                            }),
              1);
    // The bound is per load: the next one starts afresh.
    EXPECT_NE(load("f6"), nullptr);
    // f6 is small enough to load whole: the root, then ten instances of f7 with ten bitmaps each,
    // 1 + 10 * 11 = 111 objects. The last recorded tree is the one just loaded.
    EXPECT_EQ(count(trees.back()), 1u + 10u * 11u);
}

}  // namespace
