#include "zel/scene/SceneTransform.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "zel/core/Geometry.h"
#include "zel/core/StringUtils.h"
#include "zel/display/DisplayObject.h"

namespace zel {

namespace {

// Degrees per radian, as the nearest float.
constexpr double DegreesPerRadian = 57.295776;

// An attribute read like atof in double precision, or the fallback when absent.
double attrDouble(xmlNode* element, const char* name, double fallback) {
    if (!element) return fallback;
    xmlChar* raw = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!raw) return fallback;
    const double value = std::atof(reinterpret_cast<const char*>(raw));
    xmlFree(raw);
    return value;
}

}  // namespace

xmlNode* firstChildElement(xmlNode* holder) {
    if (!holder) return nullptr;
    for (xmlNode* child = holder->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) return child;
    }
    return nullptr;
}

void applySceneMatrix(DisplayObject& object, xmlNode* matrixHolder) {
    xmlNode* m = firstChildElement(matrixHolder);
    const double a = attrDouble(m, "a", 1.0);
    const double b = attrDouble(m, "b", 0.0);
    const double c = attrDouble(m, "c", 0.0);
    const double d = attrDouble(m, "d", 1.0);
    const double tx = attrDouble(m, "tx", 0.0);
    const double ty = attrDouble(m, "ty", 0.0);

    const double sx = std::sqrt(a * a + b * b);
    const double sy = std::sqrt(c * c + d * d);
    // A column of length 0 (an instance scaled to nothing) has no direction: it is taken as
    // unturned, so the object gets scale 0 and finite angles instead of NaNs that would spread
    // through its world matrix to every descendant.
    const double ax = sx > 0.0 ? a / sx : 1.0;
    const double ay = sx > 0.0 ? b / sx : 0.0;
    const double cy = sy > 0.0 ? c / sy : 0.0;
    const double dy = sy > 0.0 ? std::clamp(d / sy, -1.0, 1.0) : 1.0;
    const double rotation = std::atan2(ay, ax) * DegreesPerRadian;

    object.setScaleX(static_cast<float>(sx));
    object.setScaleY(static_cast<float>(sy));
    object.setX(static_cast<float>(tx));
    object.setY(static_cast<float>(ty));

    const double skewX =
        cy < 0.0 ? std::acos(dy) * DegreesPerRadian : 360.0 - std::acos(dy) * DegreesPerRadian;
    const double cosY = std::clamp(ax, -1.0, 1.0);
    const double skewY =
        ay > 0.0 ? std::acos(cosY) * DegreesPerRadian : 360.0 - std::acos(cosY) * DegreesPerRadian;
    object.setRotation(static_cast<float>(rotation));
    object.setSkewX(static_cast<float>(skewX));
    object.setSkewY(static_cast<float>(skewY));
}

void applySceneColor(DisplayObject& object, xmlNode* colorHolder) {
    xmlNode* e = firstChildElement(colorHolder);
    if (!e) return;
    const float alpha = attrFloat(e, "alphaMultiplier", -1.0f);
    if (alpha != -1.0f) object.color.a = alpha;
    const float t = attrFloat(e, "tintMultiplier", -1.0f);
    if (t != -1.0f) {
        const Color tint = Color::fromHex(attrString(e, "tintColor", ""));
        object.color.r = object.color.r * (1.0f - t) + tint.r * t;
        object.color.g = object.color.g * (1.0f - t) + tint.g * t;
        object.color.b = object.color.b * (1.0f - t) + tint.b * t;
    }
}

}  // namespace zel
