// Scene documents: the elements and attributes the loader reads, with a suggestion for a name
// that is near a known one; numbers written as words; symbols, pictures, fonts, particle
// definitions and localisation keys they name; keyframes; single-line texts that do not fit.

#include <cstdio>
#include <map>

#include "tools/zel-run/CheckParts.h"
#include "zel/content/Localization.h"
#include "zel/core/ContentPath.h"
#include "zel/core/XmlTree.h"
#include "zel/display/FontCache.h"
#include "zel/particles/EmitterDefinition.h"

namespace zelrun {

namespace {

// Text values are not examined. That includes some that look like numbers, such as firstFrame or
// blurX: only the names of those attributes are checked.
enum class Kind { Text, Float, Int, Colour };

using Attributes = std::map<std::string, Kind>;

// The elements the loader reads and their attributes (with the authoring tool's own attributes
// of them, which the loader leaves alone); an element of the format the loader does not read
// has no list and its attributes are not looked at.
const std::map<std::string, Attributes>& readElements() {
    // An attribute missing from its element's list is reported as not read, so a new one has to be
    // added here. An element entered here becomes known to knownElements() as well.
    static const std::map<std::string, Attributes> elements = {
        {"DOMSymbolItem",
         {{"name", Kind::Text},
          {"symbolType", Kind::Text},
          {"itemID", Kind::Text},
          {"lastModified", Kind::Text}}},
        {"DOMLayer",
         {{"name", Kind::Text},
          {"color", Kind::Text},
          {"layerType", Kind::Text},
          {"visible", Kind::Text},
          {"locked", Kind::Text},
          {"outline", Kind::Text},
          {"current", Kind::Text},
          {"isSelected", Kind::Text},
          {"autoNamed", Kind::Text},
          {"parentLayerIndex", Kind::Text},
          {"open", Kind::Text}}},
        {"DOMFrame",
         {{"index", Kind::Int},
          {"duration", Kind::Int},
          {"name", Kind::Text},
          {"keyMode", Kind::Text},
          {"labelType", Kind::Text},
          {"tweenType", Kind::Text},
          {"motionTweenSnap", Kind::Text},
          {"acceleration", Kind::Text}}},
        {"DOMSymbolInstance",
         {{"libraryItemName", Kind::Text},
          {"name", Kind::Text},
          {"symbolType", Kind::Text},
          {"loop", Kind::Text},
          {"firstFrame", Kind::Text},
          {"selected", Kind::Text},
          {"centerPoint3DX", Kind::Text},
          {"centerPoint3DY", Kind::Text}}},
        {"DOMComponentInstance",
         {{"libraryItemName", Kind::Text},
          {"name", Kind::Text},
          {"symbolType", Kind::Text},
          {"selected", Kind::Text}}},
        {"DOMBitmapInstance",
         {{"libraryItemName", Kind::Text},
          {"name", Kind::Text},
          {"selected", Kind::Text},
          {"uvx0", Kind::Float},
          {"uvx1", Kind::Float},
          {"uvy0", Kind::Float},
          {"uvy1", Kind::Float}}},
        {"DOMDynamicText",
         {{"name", Kind::Text},
          {"lineType", Kind::Text},
          {"left", Kind::Float},
          {"width", Kind::Float},
          {"height", Kind::Float},
          {"isSelectable", Kind::Text},
          {"renderAsHTML", Kind::Text},
          {"autoExpand", Kind::Text},
          {"fontRenderingMode", Kind::Text},
          {"maxCharacters", Kind::Text},
          {"variableName", Kind::Text}}},
        {"Matrix",
         {{"a", Kind::Float},
          {"b", Kind::Float},
          {"c", Kind::Float},
          {"d", Kind::Float},
          {"tx", Kind::Float},
          {"ty", Kind::Float}}},
        {"Color",
         {{"alphaMultiplier", Kind::Float},
          {"tintMultiplier", Kind::Float},
          {"tintColor", Kind::Colour},
          {"redMultiplier", Kind::Text},
          {"greenMultiplier", Kind::Text},
          {"blueMultiplier", Kind::Text},
          {"brightness", Kind::Text},
          {"alphaOffset", Kind::Text}}},
        {"DOMTextAttrs",
         {{"face", Kind::Text},
          {"size", Kind::Int},
          {"letterSpacing", Kind::Float},
          {"alignment", Kind::Text},
          {"fillColor", Kind::Colour},
          {"bitmapSize", Kind::Text},
          {"lineSpacing", Kind::Text},
          {"lineHeight", Kind::Text},
          {"indent", Kind::Text},
          {"leftMargin", Kind::Text},
          {"rightMargin", Kind::Text},
          {"autoKern", Kind::Text},
          {"aliasText", Kind::Text}}},
        {"DropShadowFilter",
         {{"color", Kind::Colour},
          {"alpha", Kind::Float},
          {"angle", Kind::Float},
          {"distance", Kind::Float},
          {"strength", Kind::Float},
          {"blurX", Kind::Text},
          {"blurY", Kind::Text},
          {"quality", Kind::Text},
          {"inner", Kind::Text},
          {"knockout", Kind::Text},
          {"hideObject", Kind::Text}}},
    };
    return elements;
}

// Every element name of the format that a document may hold: the ones read, their holders,
// and those of the authoring tool the loader passes over.
const std::set<std::string>& knownElements() {
    // Built once, on the first call. Misspelt element names are also compared with this set to
    // find a suggestion.
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {
            "timeline", "DOMTimeline", "layers", "frames", "elements", "matrix", "color",
            "textRuns", "DOMTextRun", "characters", "textAttrs", "filters",
            // passed over, their members still searched for instances
            "DOMGroup", "members", "DOMShape", "fills", "strokes", "FillStyle", "SolidColor",
            "StrokeStyle", "SolidStroke", "edges", "Edge", "DOMStaticText", "DOMInputText",
            "transformationPoint", "Point", "GlowFilter", "BlurFilter", "AdjustColorFilter",
            "BevelFilter", "GradientGlowFilter", "Actionscript", "script", "DOMRectangleObject",
            "DOMOvalObject", "LinearGradient", "RadialGradient", "GradientEntry", "BitmapFill",
            "DOMTLFText", "tlfTextObject", "motionObjectXML", "AnimationCore"};
        // Taking the names from the attribute table means that an element with a list cannot be
        // reported as unknown.
        for (const auto& [name, attributes] : readElements()) n.insert(name);
        return n;
    }();
    return names;
}

// suggestion() wants a set of names. It is built only once an unknown attribute has turned up, so
// documents without one do not pay for it.
std::set<std::string> namesOf(const Attributes& attributes) {
    std::set<std::string> names;
    for (const auto& [name, kind] : attributes) names.insert(name);
    return names;
}

// Taken by value so that the '#' can be cut off. "#FF0000" and "FF0000FF" pass; "#F00" with its
// three digits and an empty text do not.
bool isColour(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (text.size() != 6 && text.size() != 8) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Goes through the attributes written on the element, not through the list, so an attribute that
// is left out is no problem here.
void checkAttributes(CheckContext& context, const std::string& path, xmlNode* element,
                     const std::string& elementName, const Attributes& attributes) {
    for (xmlAttr* a = element->properties; a; a = a->next) {
        const std::string name = reinterpret_cast<const char*>(a->name);
        const auto known = attributes.find(name);
        if (known == attributes.end()) {
            context.report.warning(path, lineOf(context, path, element, name.c_str()),
                                   "unknown attribute '" + name + "' of " + elementName +
                                       " is not read" + suggestion(name, namesOf(attributes)));
            continue;
        }
        std::string value;
        attribute(element, name.c_str(), value);
        const Kind kind = known->second;
        const bool bad =
            (kind == Kind::Float && !zel::particles::isWholeDefinitionFloat(value.c_str())) ||
            (kind == Kind::Int && !zel::particles::isWholeDefinitionInt(value.c_str()));
        if (bad) {
            char reading[32];
            if (kind == Kind::Int) {
                // atoi and atof take the number at the start of the text and give 0 when there is
                // none: "12px" reads as 12, "wide" as 0.
                std::snprintf(reading, sizeof reading, "%d", std::atoi(value.c_str()));
            } else {
                std::snprintf(reading, sizeof reading, "%g", std::atof(value.c_str()));
            }
            context.report.warning(path, lineOf(context, path, element, name.c_str()),
                                   elementName + " " + name + "=\"" + value +
                                       "\" is not a number; it reads as " + reading);
        } else if (kind == Kind::Colour && !isColour(value)) {
            context.report.warning(path, lineOf(context, path, element, name.c_str()),
                                   elementName + " " + name + "=\"" + value +
                                       "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        }
    }
}

// xmlNodeGetContent returns a newly allocated copy of the text of the node and all below it. It is
// copied into a string so that it can be released with xmlFree here.
std::string textOf(xmlNode* node) {
    xmlChar* raw = xmlNodeGetContent(node);
    if (!raw) return "";
    std::string text = reinterpret_cast<const char*>(raw);
    xmlFree(raw);
    return text;
}

// A null holder gives null. Other nodes are passed over because the parser may keep the white
// space between tags as text children.
xmlNode* firstElement(xmlNode* holder) {
    for (xmlNode* child = holder ? holder->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) return child;
    }
    return nullptr;
}

// "menu" becomes "menu.xml". A name holding ".xml" anywhere, not just at its end, stays as it is.
std::string documentName(const std::string& file) {
    return file.find(".xml") != std::string::npos ? file : file + ".xml";
}

// "lib" and "lib/" both give "lib/", so a file name can be appended directly.
std::string withSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// A text box: its font, its localisation key and whether its single line fits.
void checkText(CheckContext& context, const std::string& path, xmlNode* box) {
    std::string name, lineType, widthText;
    attribute(box, "name", name);
    attribute(box, "lineType", lineType);
    attribute(box, "width", widthText);
    std::string text, face;
    // 12 is the size used when the box names none; it is set again below for each textAttrs
    // without a size.
    int size = 12;
    float letterSpacing = 0.0f;
    bool hasAttributes = false;
    // The last run decides: each characters and each textAttrs found replaces what an earlier one
    // gave. A box with several runs is therefore measured with the text and font of its last ones,
    // not with all runs joined.
    for (xmlNode* runs = box->children; runs; runs = runs->next) {
        if (!zel::isElement(runs, "textRuns")) continue;
        for (xmlNode* run = runs->children; run; run = run->next) {
            if (!zel::isElement(run, "DOMTextRun")) continue;
            for (xmlNode* part = run->children; part; part = part->next) {
                if (zel::isElement(part, "characters")) text = textOf(part);
                if (zel::isElement(part, "textAttrs")) {
                    // The values are not on textAttrs itself but on the first element inside it.
                    xmlNode* attrs = firstElement(part);
                    if (!attrs) continue;
                    hasAttributes = true;
                    // Emptied first, so that the face of an earlier run cannot carry over to a run
                    // that names none.
                    face.clear();
                    attribute(attrs, "face", face);
                    std::string v;
                    size = attribute(attrs, "size", v) ? std::atoi(v.c_str()) : 12;
                    letterSpacing =
                        attribute(attrs, "letterSpacing", v) ? float(std::atof(v.c_str())) : 0.0f;
                }
            }
        }
    }
    if (!hasAttributes) {
        context.report.warning(path, lineOf(context, path, box),
                               "text '" + name + "' has no textAttrs: no font is named");
    }
    // The face is a file name without ending: "Main" stands for assets/fonts/Main.ttf. It is noted
    // for the later font check even when this box's text is never measured.
    const std::string font = zel::normalPath("assets/fonts/" + face + ".ttf");
    context.fonts.emplace(font, Use{path, lineOf(context, path, box)});

    // The box's name, not its text, is the localisation key. "TID_PLAY" is one; "TID" alone is too
    // short to count.
    const bool localised = name.size() > 3 && name.compare(0, 3, "TID") == 0;
    if (localised) {
        // lockitRead guards against a false alarm: before the table is read lockitKeys is empty
        // and every key would seem to lack a row. The table therefore has to be read before the
        // scenes for this check to work.
        if (context.lockitRead && !context.lockitKeys.count(name)) {
            context.report.error(path, lineOf(context, path, box),
                                 "the key " + name + " has no row in lockit.xml: it shows as #" +
                                     name + suggestion(name, context.lockitKeys));
            return;
        }
        // The translated text replaces the one in the document, so the width below is that of the
        // text for this key.
        text = zel::localize(name);
    }
    // Only a single line is measured. A missing font cannot be measured with, and it was noted
    // above, so the font check can report it.
    if (lineType == "multiline" || text.empty() || !fileExists(font)) return;
    const float width = static_cast<float>(std::atof(widthText.c_str()));
    zel::ITextFont* measure = zel::FontCache::get(font, static_cast<float>(size));
    // Set for every box, 0 included, so that the spacing of an earlier box cannot linger on a font
    // taken from the cache.
    measure->setLetterSpacing(letterSpacing);
    const int32_t needed = measure->measureText(text);
    // A text exactly as wide as its box still fits: in a box of 100 pixels, 100 passes and 101 is
    // reported.
    if (static_cast<float>(needed) > width) {
        context.report.warning(path, lineOf(context, path, box),
                               "the text of '" + name + "' is wider than its box (" + widthText +
                                   " pixels) and is cut with \"...\"");
    }
}

// The first "layers" element in document order, as the loader finds it.
xmlNode* findLayers(xmlNode* node) {
    // Searches node and its later siblings, going into each element before moving to the next,
    // which gives document order. Callers pass a first child; null gives null.
    for (; node; node = node->next) {
        if (zel::isElement(node, "layers")) return node;
        if (node->type == XML_ELEMENT_NODE) {
            if (xmlNode* found = findLayers(node->children)) return found;
        }
    }
    return nullptr;
}

// Two layers with one and three DOMFrame elements give 4, while a document whose only layer is a
// guide gives 0. The caller only asks whether the result is 0.
int countKeyframes(xmlNode* root) {
    xmlNode* layers = findLayers(root ? root->children : nullptr);
    int frames = 0;
    if (!layers) return 0;
    for (xmlNode* layer = layers->children; layer; layer = layer->next) {
        std::string type;
        // Guide layers do not count, so keyframes on them alone do not save a document from being
        // reported. A layer without layerType counts as an ordinary one.
        if (!zel::isElement(layer, "DOMLayer") ||
            (attribute(layer, "layerType", type) && type == "guide"))
            continue;
        // The layer is the top of the walk, which keeps it from running on into the next layer and
        // counting its frames twice.
        for (xmlNode* node = layer->children; node;
             node = zel::nextInDocument(node, layer, node->type == XML_ELEMENT_NODE)) {
            frames += zel::isElement(node, "DOMFrame");
        }
    }
    return frames;
}

}  // namespace

void checkSceneDocument(CheckContext& context, const std::string& library, const std::string& file,
                        const Use& from, bool screen) {
    // The library folder is used both for this document's path and for pictures named relative to
    // it.
    const std::string folder = withSlash(library);
    const std::string path = zel::normalPath(folder + documentName(file));
    // Noted before anything else is done, so a missing document is reported once, and symbols that
    // place each other cannot recurse for ever: when A places B and B places A, the second visit
    // to A ends here. The from and screen of the first visit are the ones that count.
    if (!context.documents.insert(path).second) return;
    if (!fileExists(path)) {
        // A screen is named by the game's code and a symbol by an element; for the symbol the
        // error goes to the element that places it.
        if (from.file.empty()) {
            context.report.error(path, 0, "missing: the game loads this screen");
        } else {
            context.report.error(
                from.file, from.line,
                "symbol '" + file + "' has no document " + path + ": an empty container stands in");
        }
        return;
    }
    xmlDoc* doc = readCheckedXml(context, path);
    if (!doc) return;
    xmlNode* root = xmlDocGetRootElement(doc);

    const auto& read = readElements();
    const auto& known = knownElements();
    // Holds copies of the strings, not pointers into the tree, so the list outlives the document.
    struct Symbol {
        std::string item;
        Use use;
    };
    std::vector<Symbol> symbols;
    xmlNode* top = reinterpret_cast<xmlNode*>(doc);
    for (xmlNode* node = root; node;
         node = zel::nextInDocument(node, top, node->type == XML_ELEMENT_NODE)) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        if (!known.count(name)) {
            context.report.warning(
                path, lineOf(context, path, node),
                "unknown element '" + name + "' is not read" + suggestion(name, known));
            // Skips only the checks of this element. The loop still steps to the next node, so
            // instances inside an unknown element are found.
            continue;
        }
        const auto rule = read.find(name);
        // Known elements without an attribute list, such as "frames" or "DOMShape", pass without
        // their attributes being checked.
        if (rule != read.end()) checkAttributes(context, path, node, name, rule->second);

        const bool symbol = name == "DOMSymbolInstance" || name == "DOMComponentInstance";
        if (symbol || name == "DOMBitmapInstance") {
            std::string item, instance;
            // Without an item there is neither a symbol to follow nor a picture to note, so
            // nothing further is checked on this instance.
            if (!attribute(node, "libraryItemName", item)) {
                context.report.warning(path, lineOf(context, path, node),
                                       name + " without libraryItemName is skipped");
                continue;
            }
            if (symbol) {
                // Symbols are only collected here and visited after the walk.
                symbols.push_back({item, Use{path, lineOf(context, path, node)}});
                // The part after the nine characters of "particle_" names the definition file:
                // "particle_smoke.xml" leads to assets/particles/smoke.xml. The length test leaves
                // out the bare prefix, which names no file. The symbol itself is still checked as
                // well.
                if (attribute(node, "name", instance) && instance.rfind("particle_", 0) == 0 &&
                    instance.size() > 9) {
                    context.definitions.emplace(
                        zel::normalPath("assets/particles/" + instance.substr(9)),
                        Use{path, lineOf(context, path, node)});
                }
            } else {
                // A name starting with "./assets/" is relative to the data root, any other to the
                // library folder: with library "lib", "ui/a.png" becomes "lib/ui/a.png".
                const std::string picture = item.rfind("./assets/", 0) == 0 ? item : folder + item;
                context.pictures.emplace(zel::normalPath(picture),
                                         Use{path, lineOf(context, path, node)});
            }
        } else if (name == "DOMDynamicText") {
            checkText(context, path, node);
        }
    }
    // The same lack weighs differently: a screen cannot load without a keyframe, while a symbol
    // merely shows nothing.
    if (countKeyframes(root) == 0) {
        const std::string message = "no keyframe (layers/DOMLayer/frames/DOMFrame): ";
        if (screen) {
            context.report.error(path, 0, message + "the screen does not load");
        } else {
            context.report.warning(path, 0, message + "the symbol shows nothing");
        }
    }
    // Freed before the recursion, so a deep chain of symbols does not keep the tree of every
    // document above it in memory. From here on only the copies in symbols may be used.
    xmlFreeDoc(doc);
    // Each symbol is looked up in the same library, with the placing element as its use and never
    // as a screen. Those visited before return at once.
    for (const Symbol& s : symbols) checkSceneDocument(context, library, s.item, s.use, false);
}

}  // namespace zelrun
