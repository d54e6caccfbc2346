// Particle definitions: the attributes the loader reads, with a suggestion for a misspelt one;
// words where numbers belong; lifetimes and strategies that cannot work; a burst the game fires
// once that never ends; particles that leave the screen in their first second; the picture.

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "tools/zel-run/CheckParts.h"
#include "zel/core/ContentPath.h"
#include "zel/core/File.h"
#include "zel/core/XmlTree.h"
#include "zel/particles/EmitterDefinition.h"

namespace zelrun {

namespace {

// How an attribute's value is checked: Int and Float with the particle code's own number tests,
// Colour by counting hex digits, Text not at all.
enum class Kind { Int, Float, Colour, Text };

// One table serves for finding unknown attributes, choosing the check of a value and offering
// names for a misspelt one. Lookup is exact as to case, so "FPS" is unknown, and "fps" is then
// suggested because suggestions compare without case.
const std::map<std::string, Kind>& emitterAttributes() {
    static const std::map<std::string, Kind> attributes = {{"systemType", Kind::Int},
                                                           {"explosive", Kind::Int},
                                                           {"continuous", Kind::Int},
                                                           {"systemLifeTime", Kind::Float},
                                                           {"lowPaceEmissionMin", Kind::Int},
                                                           {"lowPaceEmissionMax", Kind::Int},
                                                           {"emission", Kind::Int},
                                                           {"additive", Kind::Int},
                                                           {"particleLifeTimeMax", Kind::Float},
                                                           {"particleLifeTimeMin", Kind::Float},
                                                           {"spawnType", Kind::Int},
                                                           {"spawnAreaWidth", Kind::Float},
                                                           {"spawnAreaHeight", Kind::Float},
                                                           {"animated", Kind::Int},
                                                           {"fps", Kind::Int},
                                                           {"firstFrameRandom", Kind::Int},
                                                           {"radialAccelerationMax", Kind::Float},
                                                           {"radialAccelerationMin", Kind::Float},
                                                           {"gravityMax", Kind::Float},
                                                           {"gravityMin", Kind::Float},
                                                           {"velocityNormDirX", Kind::Float},
                                                           {"velocityNormDirY", Kind::Float},
                                                           {"velocityMax", Kind::Float},
                                                           {"velocityMin", Kind::Float},
                                                           {"spread", Kind::Float},
                                                           {"file", Kind::Text},
                                                           {"scaleStart", Kind::Float},
                                                           {"scaleEnd", Kind::Float},
                                                           {"scaleVar", Kind::Float},
                                                           {"colorStart", Kind::Colour},
                                                           {"colorEnd", Kind::Colour},
                                                           {"orientated", Kind::Int},
                                                           {"spinStart", Kind::Float},
                                                           {"spinEnd", Kind::Float},
                                                           {"spinVar", Kind::Float}};
    return attributes;
}

// How far, at most, a particle of d gets from where it was born within its first second (or its
// life, when shorter), moving as the simulation moves it at 60 steps a second: the fastest
// birth speed along the emission direction, the strongest radial acceleration, the strongest
// gravity.
float farthestTravel(const zel::particles::EmitterDefinition& d) {
    // The direction need not have length 1, and its length scales the speed: direction (3, 4) with
    // a largest velocity of 10 gives 5 * 10 = 50 pixels a second.
    const float dirLength = std::hypot(d.velocityNormDirX, d.velocityNormDirY);
    const float speed = std::max(std::fabs(d.velocityMin), std::fabs(d.velocityMax)) * dirLength;
    // Signed, unlike speed and gravity: of -2 and -1 it takes -1, and a negative value turns r
    // against the motion instead of adding to it.
    const float radial = std::max(d.radialAccelerationMin, d.radialAccelerationMax);
    const float gravity = std::max(std::fabs(d.gravityMin), std::fabs(d.gravityMax));
    // The longer lifetime counts, capped at one second. With a life of 0 or less the loop below
    // does not run and the distance stays 0.
    const float life = std::min(1.0f, std::max(d.particleLifeTimeMin, d.particleLifeTimeMax));
    const float dt = 1.0f / 60.0f;
    // Straight up, gravity pulling down: the worst case is the longer of the two ways.
    float farthest = 0.0f;
    // With sign 1 gravity adds to the birth speed, with -1 it works against it and may turn the
    // particle round; farthest keeps the larger distance of both runs.
    for (float sign : {1.0f, -1.0f}) {
        float x = 0.0f, v = speed, r = 0.0f;
        for (float age = 0.0f; age < life; age += dt) {
            // r grows with v and v with r, so a positive radial value makes the speed grow
            // exponentially. With speed 100, radial 1 and no gravity, the first step gives r = 100
            // * 50 / 60 = 83.3 and adds 83.3 / 60 = 1.4 to v.
            r += v * radial * 50.0f * dt;
            v = v + r * dt + sign * gravity * dt;
            x += v * dt;
            // Large values can overflow to infinity or end as NaN. Leaving at once matters,
            // because std::max would keep the old farthest when compared with a NaN and the
            // runaway would go unseen.
            if (!std::isfinite(x)) return INFINITY;
            farthest = std::max(farthest, std::fabs(x));
        }
    }
    return farthest;
}

// The square root of 1024 * 1024 + 768 * 768 is 1280: a particle that has gone farther is off the
// stage wherever on it it was born.
constexpr float ScreenDiagonal = 1280.0f;  // of the 1024 x 768 design stage

}  // namespace

void checkParticleDefinition(CheckContext& context, const std::string& path, const Use& from) {
    CheckReport& report = context.report;
    if (!fileExists(path)) {
        if (from.file.empty()) {
            report.error(path, 0, "missing: the game plays this effect");
        } else {
            report.error(from.file, from.line,
                         "the particle definition " + path + " is missing: no particles");
        }
        return;
    }
    // The tree belongs to this function from here on, so each return below has to free it. A null
    // result has already been reported.
    xmlDoc* doc = readCheckedXml(context, path);
    if (!doc) return;
    std::set<std::string> names;
    for (const auto& [name, kind] : emitterAttributes()) names.insert(name);

    xmlNode* last = nullptr;
    // xmlDoc begins with the same fields as xmlNode, which lets the document itself be the top of
    // the walk.
    xmlNode* top = reinterpret_cast<xmlNode*>(doc);
    for (xmlNode* node = xmlDocGetRootElement(doc); node;
         node = zel::nextInDocument(node, top, node->type == XML_ELEMENT_NODE)) {
        if (!zel::isElement(node, "Emitter")) continue;
        // Attributes are checked on every Emitter, but the checks after the loop look only at the
        // last one.
        last = node;
        for (xmlAttr* a = node->properties; a; a = a->next) {
            const std::string name = reinterpret_cast<const char*>(a->name);
            const auto known = emitterAttributes().find(name);
            // An unknown attribute has no Kind, so after the warning its value is not examined.
            if (known == emitterAttributes().end()) {
                report.warning(path, lineOf(context, path, node, name.c_str()),
                               "unknown attribute '" + name + "' of Emitter is not read" +
                                   suggestion(name, names));
                continue;
            }
            std::string value;
            attribute(node, name.c_str(), value);
            // Test and reading both come from the particle code, so the number in the message is
            // the one that code makes of the text.
            if (known->second == Kind::Int &&
                !zel::particles::isWholeDefinitionInt(value.c_str())) {
                report.warning(
                    path, lineOf(context, path, node, name.c_str()),
                    "Emitter " + name + "=\"" + value + "\" is not a number; it reads as " +
                        std::to_string(zel::particles::readDefinitionInt(value.c_str())));
            } else if (known->second == Kind::Float &&
                       !zel::particles::isWholeDefinitionFloat(value.c_str())) {
                char reading[32];
                std::snprintf(reading, sizeof reading, "%g",
                              double(zel::particles::readDefinitionFloat(value.c_str())));
                report.warning(path, lineOf(context, path, node, name.c_str()),
                               "Emitter " + name + "=\"" + value +
                                   "\" is not a number; it reads as " + reading);
            } else if (known->second == Kind::Colour) {
                std::string hex = value;
                if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
                // "#FF8800" leaves six digits and passes; "FF88" has only four and "GG0000" fails
                // on its letters. The cast keeps isxdigit defined for bytes above 127.
                bool ok = hex.size() == 6 || hex.size() == 8;
                for (char c : hex) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
                if (!ok)
                    report.warning(path, lineOf(context, path, node, name.c_str()),
                                   "Emitter " + name + "=\"" + value +
                                       "\" is not a colour (RRGGBB or RRGGBBAA)");
            }
        }
    }
    if (!last) {
        report.error(path, 0, "no Emitter element: the default effect is used");
        xmlFreeDoc(doc);
        return;
    }
    // Line of the Emitter's start, for the problems below that belong to no single attribute.
    const long line = lineOf(context, path, last);

    // The values as the game reads them (the last Emitter decides).
    const std::string bytes = zel::readFile(path, "rb", false, zel::FileCap::Document);
    // The game's own parser reads the bytes again, so d also holds the defaults of attributes left
    // out. The tree is still needed: d cannot tell whether a value was written or is a default,
    // nor on which line it stands.
    const zel::particles::EmitterDefinition d =
        zel::particles::parseEmitterDefinition(bytes.data(), bytes.size(), path);
    std::string text;
    // Only a lifetime that is written is judged. The negated comparison also catches a NaN, which
    // "<= 0" would let through.
    for (const char* lifetime : {"particleLifeTimeMin", "particleLifeTimeMax"}) {
        if (attribute(last, lifetime, text) &&
            !(zel::particles::readDefinitionFloat(text.c_str()) > 0.0f)) {
            report.error(path, lineOf(context, path, last, lifetime),
                         std::string("Emitter ") + lifetime + "=\"" + text +
                             "\": a particle must live longer than 0 s");
        }
    }
    if (d.systemType < 0 || d.systemType > 3) {
        report.error(path, line,
                     "systemType " + std::to_string(d.systemType) +
                         " is none of 0 to 3: the emitter never emits");
    } else if (context.firedOnce.count(path) && (d.systemType == 0 || d.systemType == 3)) {
        // Types 0 and 3 keep emitting, which is wrong only for an effect in firedOnce. That set is
        // searched by path, so both sides must spell the path alike.
        std::string why = "systemType " + std::to_string(d.systemType);
        // Without a systemType in the file the number alone would puzzle the reader, so the reason
        // names what the type came from: the explosive attribute, or the absence of both.
        if (!attribute(last, "systemType", text)) {
            why = attribute(last, "explosive", text)
                      ? "explosive=\"" + text + "\" reads as 0, so it is continuous"
                      : "without systemType or explosive it is continuous";
        }
        // attribute() is asked here only whether systemType is there, to pick the line to show. It
        // may overwrite text, which does no harm as why already holds its own copy.
        report.warning(path,
                       lineOf(context, path, last,
                              attribute(last, "systemType", text) ? "systemType" : "explosive"),
                       "the game fires this effect once, but it never ends: " + why +
                           " (systemType=\"2\" is one burst)");
    }
    const float travel = farthestTravel(d);
    if (travel > ScreenDiagonal) {
        // INFINITY is above the limit as well, but has no value as a long, so a word is printed
        // for it.
        const std::string distance =
            std::isfinite(travel) ? std::to_string(static_cast<long>(travel)) : "unbounded";
        report.warning(
            path, line,
            "particles travel " + distance +
                " pixels in their first second and leave the screen (radial acceleration "
                "and gravity default to 1 when left out)");
    }
    if (!d.file.empty()) {
        // Only noted here, so pictures have to be checked after the definitions. emplace keeps the
        // first use when several definitions name the same picture, and the normalised path makes
        // different spellings one entry.
        context.pictures.emplace(zel::normalPath(d.file), Use{path, line});
    } else {
        report.warning(path, line, "no file: the particles have no picture and nothing is drawn");
    }
    // Freed only now because last points into the tree and is used for lines and attributes up to
    // the checks above.
    xmlFreeDoc(doc);
}

}  // namespace zelrun
