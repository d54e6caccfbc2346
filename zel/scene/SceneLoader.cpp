#include "zel/scene/SceneLoader.h"

#include <libxml/tree.h>

#include <cmath>

#include "zel/core/ContentPath.h"
#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlTree.h"
#include "zel/display/Bitmap.h"
#include "zel/display/DisplayObject.h"
#include "zel/resources/Image.h"
#include "zel/scene/SceneDocuments.h"
#include "zel/scene/SceneHooks.h"
#include "zel/scene/SceneText.h"
#include "zel/scene/SceneTransform.h"

namespace zel {

namespace {

// The first element named "layers" in depth-first document order, from node and its following
// siblings; a list of siblings is searched only up to its first "layers".
xmlNode* findLayers(xmlNode* node) {
    for (; node; node = node->next) {
        if (isElement(node, "layers")) return node;
        if (node->type == XML_ELEMENT_NODE) {
            if (xmlNode* found = findLayers(node->children)) return found;
        }
    }
    return nullptr;
}

// Whether the element has the attribute at all (an empty value counts).
bool hasAttribute(xmlNode* element, const char* name) {
    return xmlHasProp(element, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// Applies every "matrix" and "color" child of element to object, in document order.
void applyTransformChildren(DisplayObject& object, xmlNode* element) {
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isElement(child, "matrix")) {
            applySceneMatrix(object, child);
        } else if (isElement(child, "color")) {
            applySceneColor(object, child);
        }
    }
}

std::string withTrailingSlash(const std::string& directory) {
    if (!directory.empty() && directory.back() == '/') return directory;
    return directory + "/";
}

std::string documentName(const std::string& file) {
    return file.find(".xml") != std::string::npos ? file : file + ".xml";
}

}  // namespace

SceneLoader::SceneLoader(const SceneLoader* outer)
    : m_outer(outer),
      m_nesting(outer ? outer->m_nesting + 1 : 1),
      m_budget(outer ? outer->m_budget : &m_ownBudget) {}

bool SceneLoader::makeRoom() {
    if (m_budget->made < MaxObjects) {
        ++m_budget->made;
        return true;
    }
    if (!m_budget->reported) {
        m_budget->reported = true;
        Log::alert("error: %s makes more than %d display objects; the rest are left out",
                   m_budget->document.c_str(), static_cast<int>(MaxObjects));
    }
    return false;
}

DisplayObject* SceneLoader::load(const std::string& directory, const std::string& file) {
    m_frames.clear();
    m_layers.clear();
    m_current = nullptr;
    m_libraryDirectory = withTrailingSlash(directory);
    // The normal form: a symbol spelt two ways is one document, and one that places itself
    // through "./" is still found open.
    m_documentPath = normalPath(m_libraryDirectory + documentName(file));
    if (!m_outer) *m_budget = Budget{0, false, m_documentPath};

    xmlDoc* doc = sceneDocument(m_documentPath);
    if (!doc) return nullptr;

    // The document lists its layers top first; the bottom one is read first, so what lies
    // beneath is created (and drawn) first.
    collectLayers(xmlDocGetRootElement(doc));
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) readFrames(*layer);

    if (m_frames.empty()) {
        // No keyframe (a layer list without frames, or none at all): nothing to show. A
        // container made by a keyframe cannot exist here, so nothing is left over.
        Log::print("%s: error: no keyframe: the document needs layers/DOMLayer/frames/DOMFrame",
                   m_documentPath.c_str());
        return nullptr;
    }
    if (m_frames.size() > 1 && m_layers.size() == 1) {
        auto* clip = new MovieClip(std::move(m_frames));
        clip->sourcePath = m_documentPath;
        m_frames.clear();
        return clip;
    }
    m_frames.clear();
    return m_current;
}

void SceneLoader::collectLayers(xmlNode* root) {
    if (!root) return;
    xmlNode* layers = findLayers(root->children);
    if (!layers) return;
    for (xmlNode* child = layers->children; child; child = child->next) {
        if (!isElement(child, "DOMLayer")) continue;
        if (attrString(child, "layerType", "") == "guide") continue;
        m_layers.push_back(child);
    }
}

void SceneLoader::readFrames(xmlNode* layer) {
    // Depth-first in document order below the layer. A keyframe's own content is read by the
    // instance walk, not searched for further keyframes.
    xmlNode* node = layer->children;
    while (node) {
        bool descend = node->type == XML_ELEMENT_NODE;
        if (isElement(node, "DOMFrame")) {
            descend = false;
            if (!m_current || m_layers.size() == 1) {
                // Counted, never refused: a keyframe's container holds what the frame shows.
                if (m_budget->made < MaxObjects) ++m_budget->made;
                m_current = new DisplayObject();
            }
            TimelineFrame frame;
            frame.index = attrInt(node, "index", 0);
            frame.duration = attrInt(node, "duration", 1);
            frame.label = attrString(node, "name", "");
            frame.container = m_current;
            m_frames.push_back(frame);
            for (xmlNode* child = node->children; child; child = child->next) {
                if (isElement(child, "elements")) {
                    createInstances(child);
                    break;
                }
            }
        }
        node = nextInDocument(node, layer, descend);
    }
}

void SceneLoader::createInstances(xmlNode* elements) {
    // Every descendant, depth-first in document order, created or not: the members of a group
    // (or of any element not read here) are found as well. Document order is drawing order.
    xmlNode* node = elements->children;
    while (node) {
        const bool symbol =
            isElement(node, "DOMSymbolInstance") || isElement(node, "DOMComponentInstance");
        const bool bitmap = isElement(node, "DOMBitmapInstance");
        const bool text = isElement(node, "DOMDynamicText");
        if ((symbol || bitmap || text) && !makeRoom()) return;
        if (symbol) {
            createSymbolInstance(node);
        } else if (bitmap) {
            createBitmapInstance(node);
        } else if (text) {
            createSceneText(node, *m_current);
        }
        node = nextInDocument(node, elements, node->type == XML_ELEMENT_NODE);
    }
}

void SceneLoader::createSymbolInstance(xmlNode* element) {
    if (!hasAttribute(element, "libraryItemName")) {
        Log::print("Warning: %s line %ld: a symbol instance without libraryItemName is skipped",
                   m_documentPath.c_str(), static_cast<long>(xmlGetLineNo(element)));
        return;
    }
    const std::string item = attrString(element, "libraryItemName", "");
    DisplayObject* object = loadSymbol(item);
    // A symbol that gives nothing still takes its place: an empty container with the
    // instance's name and transform, so the objects around it and lookups by name are kept.
    if (!object) object = new DisplayObject();
    object->name =
        hasAttribute(element, "name") ? attrString(element, "name", "") : "symbol_instance";
    applyTransformChildren(*object, element);
    applyNameHooks(*object);
    m_current->addChild(object);
}

DisplayObject* SceneLoader::loadSymbol(const std::string& item) {
    const std::string path = containedPath(m_libraryDirectory, documentName(item), m_documentPath);
    if (path.empty()) return nullptr;
    if (isOpen(path)) {
        Log::alert("error: symbol %s contains itself (instance in %s)", path.c_str(),
                   m_documentPath.c_str());
        return nullptr;
    }
    if (m_nesting >= MaxNesting) {
        Log::alert("error: symbol %s nests deeper than %d documents (instance in %s)", path.c_str(),
                   static_cast<int>(MaxNesting), m_documentPath.c_str());
        return nullptr;
    }
    // Past the bound the instance stays an empty container; its document is not read at all.
    if (m_budget->made >= MaxObjects) return nullptr;
    SceneLoader nested(this);
    return nested.load(m_libraryDirectory, item);
}

bool SceneLoader::isOpen(const std::string& path) const {
    for (const SceneLoader* loader = this; loader; loader = loader->m_outer) {
        if (loader->m_documentPath == path) return true;
    }
    return false;
}

void SceneLoader::createBitmapInstance(xmlNode* element) {
    if (!hasAttribute(element, "libraryItemName")) {
        Log::print("Warning: %s line %ld: a bitmap instance without libraryItemName is skipped",
                   m_documentPath.c_str(), static_cast<long>(xmlGetLineNo(element)));
        return;
    }
    const std::string item = attrString(element, "libraryItemName", "");
    const bool fromRoot = item.rfind("./assets/", 0) == 0;
    const std::string path =
        containedPath(fromRoot ? "" : m_libraryDirectory, item, m_documentPath);
    if (path.empty()) return;
    auto* bitmap = new Bitmap(path);
    applyTransformChildren(*bitmap, element);
    bitmap->uvx0 = attrFloat(element, "uvx0", 0.0f);
    bitmap->uvx1 = attrFloat(element, "uvx1", 1.0f);
    bitmap->uvy0 = attrFloat(element, "uvy0", 0.0f);
    bitmap->uvy1 = attrFloat(element, "uvy1", 1.0f);
    // The sub-rectangle's size in pixels; a region stored turned (uvx0 > uvx1) is shown turned
    // back, so its sides swap.
    const float w = static_cast<float>(bitmap->image->width);
    const float h = static_cast<float>(bitmap->image->height);
    const float a = std::fabs(bitmap->uvx0 - bitmap->uvx1) * w;
    const float b = std::fabs(bitmap->uvy0 - bitmap->uvy1) * h;
    if (bitmap->uvx0 > bitmap->uvx1) {
        bitmap->width = b;
        bitmap->height = a;
    } else {
        bitmap->width = a;
        bitmap->height = b;
    }
    m_current->addChild(bitmap);
}

}  // namespace zel
