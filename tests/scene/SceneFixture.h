#pragma once
// Scene documents for the loader's tests: a temporary library folder that the tests write small
// symbol documents and pictures into, in the indented layout the authoring tool writes (the
// transform, colour and text attribute elements follow a white-space text), with every log line
// and message box recorded. A real GL context, as the loader's bitmaps and text fields need.

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "tests/support/GlTest.h"

namespace scenetest {

// The pieces of a symbol document, indented as the authoring tool writes them.
// A keyframe: index, duration (omitted when 0 or less) and label (omitted when empty).
std::string frame(int index, int duration, const std::string& label, const std::string& elements);
// A layer holding frames; type is its layerType ("guide", "folder"; omitted when empty).
std::string layer(const std::string& frames, const std::string& type = "");
// A whole symbol document with these layers, top layer first.
std::string symbol(const std::string& layers);
// A symbol instance (name omitted when nameAttr is null) with optional matrix and colour element
// attribute texts ("a=\"2\" tx=\"10\"").
std::string symbolInstance(const std::string& item, const char* nameAttr,
                           const std::string& matrix = "", const std::string& color = "");
// A bitmap instance with extra attributes ("uvx0=\"0.25\"") and an optional matrix.
std::string bitmapInstance(const std::string& item, const std::string& attributes = "",
                           const std::string& matrix = "");

class SceneTest : public testsupport::GlTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes text to library/name (folders made as needed).
    void write(const std::string& name, const std::string& text) const;
    // A PNG of width x height opaque grey pixels at library/name.
    void writePicture(const std::string& name, int width, int height) const;
    // Whether some recorded line or box holds the text.
    bool logged(const std::string& text) const;
    bool boxed(const std::string& text) const;

    std::string library;  // the temporary library folder, with no trailing "/"
    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

}  // namespace scenetest
