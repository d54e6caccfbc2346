#pragma once
// Builds display objects from a scene document: one XML file per library symbol in the Flash
// XFL layout, under the document's library folder. Layers (guide layers skipped, the bottom
// layer first) and their keyframes become containers or a MovieClip; symbol instances are loaded
// recursively from their own documents; bitmap instances become Bitmaps of the library's
// pictures, optionally a sub-rectangle; dynamic texts become TextFields (SceneText.h). Instance
// names are hooks: "button" anywhere in a name adds a ButtonBehaviour, a "particle_" prefix an
// emitter of the definition named by the rest. Main thread only.
//
//   zel::SceneLoader loader;
//   zel::DisplayObject* menu = loader.load("assets/flash/LIBRARY", "screens/menu");
//   if (menu) parent->addChild(menu);
//   auto* start = menu->getChildByName("button_0");
//
// Parsed documents are cached for the life of the process (SceneDocuments.h): loading a path
// again builds new objects from the same tree. The result belongs to the caller.
//
// Bad content: a document that does not open, does not parse or has no keyframe gives null. An
// instance whose symbol gives nothing stands as an empty container with the instance's name and
// transform, so lookups by name still find it; an instance element without libraryItemName is
// skipped. A symbol that contains itself, directly or through others, or nests deeper than
// MaxNesting, stands as such an empty container at the point where it would repeat, with a
// message, instead of recursing for ever. One load makes at most MaxObjects display objects, the
// documents it places included: a few small documents that each place the next ten times would
// otherwise ask for hundreds of millions. Past it the instances left are skipped, with one
// message naming the document loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "zel/display/MovieClip.h"

typedef struct _xmlNode xmlNode;

namespace zel {

class DisplayObject;

class SceneLoader {
  public:
    SceneLoader() = default;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The objects of the symbol document file (relative to directory, ".xml" appended unless the
    // name holds it): a MovieClip for one layer with several keyframes, otherwise a plain
    // container. Null when the document gives nothing. The caller owns the result.
    [[nodiscard]] DisplayObject* load(const std::string& directory, const std::string& file);

    // How many symbol documents may be open inside one another, the outermost counted as 1.
    static constexpr int32_t MaxNesting = 32;
    // How many display objects one load may make, through every document it places.
    static constexpr int32_t MaxObjects = 20000;

    // The library folder (ends in "/") and the document path of the last load.
    const std::string& libraryDirectory() const { return m_libraryDirectory; }
    const std::string& documentPath() const { return m_documentPath; }

  private:
    // A loader for a symbol instance inside the document of outer.
    explicit SceneLoader(const SceneLoader* outer);

    void collectLayers(xmlNode* first);
    void readFrames(xmlNode* layer);
    void createInstances(xmlNode* node);
    void createSymbolInstance(xmlNode* element);
    void createBitmapInstance(xmlNode* element);
    // The symbol's objects, or null when it gives nothing or would repeat an open document.
    [[nodiscard]] DisplayObject* loadSymbol(const std::string& item);
    bool isOpen(const std::string& path) const;
    // Counts one more object against the load's bound; false (after one message) once it is met.
    [[nodiscard]] bool makeRoom();

    std::vector<xmlNode*> m_layers;      // the layers read, top layer first
    DisplayObject* m_current = nullptr;  // the container elements are created into
    std::string m_libraryDirectory;
    std::string m_documentPath;
    std::vector<TimelineFrame> m_frames;
    // [Internal] the loader of the enclosing document (null for the outermost) and its depth.
    const SceneLoader* m_outer = nullptr;
    int32_t m_nesting = 1;
    // [Internal] the objects made by the outermost load so far, shared by the loaders inside it.
    struct Budget {
        int32_t made = 0;
        bool reported = false;
        std::string document;  // the outermost document, named in the message
    };
    Budget m_ownBudget;
    Budget* m_budget = &m_ownBudget;
};

}  // namespace zel
