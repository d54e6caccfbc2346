/*
 * Builds small symbol documents as strings and gives scene tests a scratch folder to put them in.
 * The builders nest by plain concatenation: instances go into a frame, frames into a layer, layers
 * into a symbol, and nothing is escaped, so callers pass text that is already valid XML. SetUp
 * makes the folder and redirects the log into the fixture's vectors, which the two search methods
 * then read. Files must be written before the loader is asked for them.
 */
#include "tests/scene/SceneFixture.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "zel/core/Log.h"

namespace fs = std::filesystem;

namespace scenetest {

std::string frame(int index, int duration, const std::string& label, const std::string& elements) {
    std::string f = "          <DOMFrame index=\"" + std::to_string(index) + "\"";
    if (duration > 0) f += " duration=\"" + std::to_string(duration) + "\"";
    if (!label.empty()) f += " name=\"" + label + "\"";
    // The closing tag follows elements directly, so each piece passed in brings its own
    // indentation and final newline.
    return f + ">\n            <elements>\n" + elements +
           "            </elements>\n          </DOMFrame>\n";
}

std::string layer(const std::string& frames, const std::string& type) {
    std::string l = "      <DOMLayer name=\"Layer\"";
    if (!type.empty()) l += " layerType=\"" + type + "\"";
    return l + ">\n        <frames>\n" + frames + "        </frames>\n      </DOMLayer>\n";
}

std::string symbol(const std::string& layers) {
    return "<DOMSymbolItem xmlns=\"http://ns.adobe.com/xfl/2008/\" name=\"fixture\">\n"
           "  <timeline>\n    <DOMTimeline name=\"fixture\">\n      <layers>\n" +
           layers + "      </layers>\n    </DOMTimeline>\n  </timeline>\n</DOMSymbolItem>\n";
}

namespace {

// Returns an empty string when both arguments are empty, which the callers take as the sign to
// write a self-closing element.
std::string holders(const std::string& matrix, const std::string& color) {
    std::string h;
    if (!matrix.empty()) {
        h += "                <matrix>\n                  <Matrix " + matrix +
             "/>\n                </matrix>\n";
    }
    if (!color.empty()) {
        h += "                <color>\n                  <Color " + color +
             "/>\n                </color>\n";
    }
    return h;
}

}  // namespace

std::string symbolInstance(const std::string& item, const char* nameAttr, const std::string& matrix,
                           const std::string& color) {
    std::string s = "              <DOMSymbolInstance libraryItemName=\"" + item + "\"";
    // Null and empty differ here: null leaves the attribute out, while "" writes name="".
    if (nameAttr) s += " name=\"" + std::string(nameAttr) + "\"";
    const std::string inner = holders(matrix, color);
    if (inner.empty()) return s + "/>\n";
    return s + ">\n" + inner + "              </DOMSymbolInstance>\n";
}

std::string bitmapInstance(const std::string& item, const std::string& attributes,
                           const std::string& matrix) {
    std::string s =
        "              <DOMBitmapInstance libraryItemName=\"" + item + "\" " + attributes;
    const std::string inner = holders(matrix, "");
    if (inner.empty()) return s + "/>\n";
    return s + ">\n" + inner + "              </DOMBitmapInstance>\n";
}

void SceneTest::SetUp() {
    GlTest::SetUp();
    char pattern[] = "/tmp/zel-scene-XXXXXX";
    // mkdtemp replaces the X's in pattern in place, so the array must be writable and is read only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    library = pattern;
    zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
    zel::Log::setBoxSink(
        [this](const std::string&, const std::string& text) { boxes.push_back(text); });
}

void SceneTest::TearDown() {
    // The sinks capture this, so they must be cleared before the fixture is destroyed.
    zel::Log::setLineSink(nullptr);
    zel::Log::setBoxSink(nullptr);
    fs::remove_all(library);
}

// The name must be relative, since joining an absolute path would discard library. The temporary
// stream closes at the end of its statement, so the file can be read on return.
void SceneTest::write(const std::string& name, const std::string& text) const {
    const fs::path path = fs::path(library) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void SceneTest::writePicture(const std::string& name, int width, int height) const {
    const fs::path path = fs::path(library) / name;
    fs::create_directories(path.parent_path());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Four bytes per pixel for RGBA; the cast comes first so the product is computed in size_t,
    // not int.
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * 4, 0x80);
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

// Matches a substring within a single recorded line, so text spread over two lines is not found.
bool SceneTest::logged(const std::string& text) const {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

bool SceneTest::boxed(const std::string& text) const {
    for (const std::string& box : boxes) {
        if (box.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace scenetest
