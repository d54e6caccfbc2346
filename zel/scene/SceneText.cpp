#include "zel/scene/SceneText.h"

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "zel/content/Localization.h"
#include "zel/core/ContentPath.h"
#include "zel/core/Geometry.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlTree.h"
#include "zel/display/TextField.h"
#include "zel/scene/SceneTransform.h"

namespace zel {

namespace {

// The text content of node: every text and CDATA section below it, in order, with character
// references already replaced by the parser; comments and processing instructions are not
// text. Empty for null.
std::string contentOf(xmlNode* node) {
    if (!node) return "";
    xmlChar* raw = xmlNodeGetContent(node);
    if (!raw) return "";
    std::string text = reinterpret_cast<const char*>(raw);
    xmlFree(raw);
    return text;
}

// What the runs and filters of a text box say, gathered before the field is built.
struct TextBox {
    std::string text;
    std::string face;
    int32_t size = 12;
    float letterSpacing = 0.0f;
    std::string alignment;
    std::string fillColor = "#000000";
    std::vector<TextShadow> shadows;
};

void readRuns(xmlNode* textRuns, TextBox& box) {
    for (xmlNode* run = textRuns->children; run; run = run->next) {
        if (!isElement(run, "DOMTextRun") || !run->children) continue;
        for (xmlNode* part = run->children; part; part = part->next) {
            if (isElement(part, "characters")) {
                box.text = contentOf(part);
            } else if (isElement(part, "textAttrs")) {
                // A later run's attributes replace an earlier run's, defaults included.
                xmlNode* attrs = firstChildElement(part);
                box.face = attrString(attrs, "face", "");
                box.size = attrInt(attrs, "size", 12);
                box.letterSpacing = attrFloat(attrs, "letterSpacing", 0.0f);
                box.alignment = attrString(attrs, "alignment", "");
                box.fillColor = attrString(attrs, "fillColor", "#000000");
            }
        }
    }
}

void readFilters(xmlNode* filters, TextBox& box) {
    for (xmlNode* filter = filters->children; filter; filter = filter->next) {
        if (!isElement(filter, "DropShadowFilter")) continue;
        Color color = Color::fromHex(attrString(filter, "color", "#000000"));
        color.a = attrFloat(filter, "alpha", color.a);
        box.shadows.emplace_back(attrFloat(filter, "angle", 45.0f),
                                 attrFloat(filter, "distance", 5.0f),
                                 attrFloat(filter, "strength", 1.0f), color);
    }
}

}  // namespace

void createSceneText(xmlNode* element, DisplayObject& container) {
    std::string name = attrString(element, "name", "");
    if (name.empty()) name = "symbol_instance";
    const std::string lineType = attrString(element, "lineType", "");
    const float left = attrFloat(element, "left", 0.0f);

    TextBox box;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isElement(child, "textRuns")) {
            readRuns(child, box);
        } else if (isElement(child, "filters")) {
            readFilters(child, box);
        }
    }

    // The face comes from the document: a name that leaves the data root loads no font.
    const char* document = element->doc && element->doc->URL
                               ? reinterpret_cast<const char*>(element->doc->URL)
                               : "a scene document";
    auto* field = new TextField(containedPath("assets/fonts/", box.face + ".ttf", document),
                                static_cast<float>(box.size), box.letterSpacing);
    for (const TextShadow& shadow : box.shadows) field->addShadow(shadow);
    field->name = name;
    field->text = name.size() > 3 && name.compare(0, 3, "TID") == 0 ? localize(name, "", "", "", "")
                                                                    : box.text;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isElement(child, "matrix")) continue;
        applySceneMatrix(*field, child);
        // The authoring tool places a text box's frame 2 pixels (plus its left margin) before
        // the text itself.
        field->x -= left + 2.0f;
        field->y -= 2.0f;
    }
    field->color = Color::fromHex(box.fillColor);
    field->width = attrFloat(element, "width", 0.0f);
    field->height = attrFloat(element, "height", 0.0f);
    field->multiline = lineType == "multiline";
    if (box.alignment == "center") {
        field->alignment = 1;
    } else if (box.alignment == "right") {
        field->alignment = 2;
    }
    container.addChild(field);
}

}  // namespace zel
