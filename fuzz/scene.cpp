// Scene documents through the scene loader: the XML of one symbol document, its layers,
// keyframes, symbol and bitmap instances, transforms, colours, name hooks (buttons, emitters) and
// dynamic text boxes (TextFields with their fonts), on a real GL ES 2.0 context (Mesa,
// surfaceless). The input is the document "input.xml" of a library that also holds the game's
// own symbols and pictures, so it can place them, and itself. The text of every text box made is
// laid out as its draw would (wrapped or shortened to its width).

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "GlSupport.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/display/TextField.h"
#include "zel/display/TextLayout.h"
#include "zel/scene/SceneDocuments.h"
#include "zel/scene/SceneLoader.h"

namespace fs = std::filesystem;

namespace {
std::string library;  // a folder of links to the game's library entries, plus input.xml

void removeLibrary() {
    if (!library.empty()) fs::remove_all(fs::path(library).parent_path());
}
// The layout a draw of each text box below object makes, without drawing.
void layOut(zel::DisplayObject* object) {
    if (auto* field = dynamic_cast<zel::TextField*>(object); field && field->font) {
        field->font->setLetterSpacing(field->letterSpacing);
        if (field->multiline) {
            (void)zel::wrapText(*field->font, field->text, field->width);
        } else {
            std::string text = field->text;
            (void)zel::truncateText(*field->font, text, field->width);
        }
    }
    for (zel::DisplayObject* child : object->children) layOut(child);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::startHeadlessGl();
    zel::Screen::setRealSize(1024, 768);

    const fs::path game = fs::absolute("assets/flash/LIBRARY");
    if (!fs::is_directory(game)) {
        std::fprintf(stderr, "%s is missing (run from the staged data root)\n", game.c_str());
        std::abort();
    }
    const fs::path top = fs::temp_directory_path() / ("zel-fuzz-scene-" + std::to_string(getpid()));
    fs::create_directories(top / "LIBRARY");
    for (const auto& entry : fs::directory_iterator(game)) {
        fs::create_symlink(entry.path(), top / "LIBRARY" / entry.path().filename());
    }
    library = (top / "LIBRARY").string();
    std::atexit(removeLibrary);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        FILE* file = std::fopen((library + "/input.xml").c_str(), "wb");
        if (!file) std::abort();
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    zel::releaseSceneDocuments();  // the same path holds a new document every time
    zel::SceneLoader loader;
    zel::DisplayObject* built = loader.load(library, "input");
    if (built) {
        layOut(built);
        zel::DisplayObject::destroyTree(built);  // the caller owns the whole tree
    }
    return 0;
}
