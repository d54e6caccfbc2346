#include "zel/particles/EmitterDefinition.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "zel/core/ContentPath.h"
#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/core/XmlParse.h"
#include "zel/core/XmlTree.h"

namespace zel::particles {

namespace {

// Where an element came from, for messages: the definition's name and the element's line.
struct Source {
    const std::string& name;
    xmlNode* element;
    void warn(const char* attribute, const char* text, const char* reading) const {
        zel::Log::print("%s:%ld: warning: Emitter %s=\"%s\" is not a number; it reads as %s",
                        name.c_str(), static_cast<long>(xmlGetLineNo(element)), attribute, text,
                        reading);
    }
};

// Attribute readers: the attribute's value read as a number, or the fallback when it is absent.
// A value that is not wholly a number (a word such as "true", "12px", nothing) still reads as
// the number readers read it, and is reported: the file says something it does not mean.
int32_t readInt(const Source& source, const char* name, int32_t fallback) {
    xmlChar* raw = xmlGetProp(source.element, reinterpret_cast<const xmlChar*>(name));
    if (!raw) return fallback;
    const char* text = reinterpret_cast<const char*>(raw);
    const int32_t value = readDefinitionInt(text);
    if (!isWholeDefinitionInt(text)) source.warn(name, text, std::to_string(value).c_str());
    xmlFree(raw);
    return value;
}

float readFloat(const Source& source, const char* name, float fallback) {
    xmlChar* raw = xmlGetProp(source.element, reinterpret_cast<const xmlChar*>(name));
    if (!raw) return fallback;
    const char* text = reinterpret_cast<const char*>(raw);
    const float value = readDefinitionFloat(text);
    if (!isWholeDefinitionFloat(text)) {
        char reading[32];
        std::snprintf(reading, sizeof reading, "%g", static_cast<double>(value));
        source.warn(name, text, reading);
    }
    xmlFree(raw);
    return value;
}

// A flag is an integer: "true" reads as 0, false (reported as any word is).
bool readFlag(const Source& source, const char* name, bool fallback) {
    return readInt(source, name, fallback ? 1 : 0) != 0;
}

zel::Color readColor(xmlNode* element, const char* name, const char* fallback) {
    return zel::Color::fromHex(zel::attrString(element, name, fallback));
}

// A particle lifetime of 0 or less has no life fraction to draw with; it is raised to the
// least lifetime, with a message.
float positiveLifetime(const Source& source, const char* attribute, float value) {
    if (value > 0.0f) return value;
    zel::Log::print(
        "%s:%ld: error: Emitter %s=\"%g\": a particle must live longer than 0 s; "
        "it lives %g s",
        source.name.c_str(), static_cast<long>(xmlGetLineNo(source.element)), attribute,
        static_cast<double>(value), static_cast<double>(MinParticleLifeTime));
    return MinParticleLifeTime;
}

// One "Emitter" element: every field from its attribute or the attribute's default.
void apply(xmlNode* element, const std::string& name, EmitterDefinition& d) {
    const Source e{name, element};
    int32_t systemType = readInt(e, "systemType", -1);
    if (systemType == -1) {
        // Older files name the strategy with two flags.
        if (readFlag(e, "explosive", false)) {
            systemType = 2;
        } else {
            systemType = readFlag(e, "continuous", true) ? 0 : 1;
        }
    }
    d.systemType = systemType;
    d.systemLifeTime = readFloat(e, "systemLifeTime", 1.0f);
    d.lowPaceEmissionMin = readInt(e, "lowPaceEmissionMin", 1);
    d.lowPaceEmissionMax = readInt(e, "lowPaceEmissionMax", 1);
    d.emission = readInt(e, "emission", 1);
    d.additive = readFlag(e, "additive", false);
    d.particleLifeTimeMax =
        positiveLifetime(e, "particleLifeTimeMax", readFloat(e, "particleLifeTimeMax", 1.0f));
    d.particleLifeTimeMin =
        positiveLifetime(e, "particleLifeTimeMin", readFloat(e, "particleLifeTimeMin", 1.0f));
    d.spawnType = readInt(e, "spawnType", 0);
    d.spawnAreaWidth = readFloat(e, "spawnAreaWidth", 0.0f);
    d.spawnAreaHeight = readFloat(e, "spawnAreaHeight", 0.0f);
    d.animated = readFlag(e, "animated", false);
    d.fps = readInt(e, "fps", 24);
    d.firstFrameRandom = readFlag(e, "firstFrameRandom", true);
    d.radialAccelerationMax = readFloat(e, "radialAccelerationMax", 1.0f);
    d.radialAccelerationMin = readFloat(e, "radialAccelerationMin", 1.0f);
    d.gravityDirX = 0.0f;
    d.gravityDirY = 1.0f;
    d.gravityMax = readFloat(e, "gravityMax", 1.0f);
    d.gravityMin = readFloat(e, "gravityMin", 1.0f);
    d.velocityNormDirX = readFloat(e, "velocityNormDirX", 0.0f);
    d.velocityNormDirY = readFloat(e, "velocityNormDirY", -1.0f);
    d.velocityMax = readFloat(e, "velocityMax", 1.0f);
    d.velocityMin = readFloat(e, "velocityMin", 1.0f);
    d.spread = readFloat(e, "spread", 1.0f);
    d.file = zel::attrString(element, "file", "");
    d.scaleStart = readFloat(e, "scaleStart", 1.0f);
    d.scaleEnd = readFloat(e, "scaleEnd", 1.0f);
    d.scaleVar = readFloat(e, "scaleVar", 1.0f);
    d.colorStart = readColor(element, "colorStart", "FFFFFFFF");
    d.colorEnd = readColor(element, "colorEnd", "FFFFFFFF");
    d.orientated = readFlag(e, "orientated", false);
    d.spinStart = readFloat(e, "spinStart", 1.0f);
    d.spinEnd = readFloat(e, "spinEnd", 1.0f);
    d.spinVar = readFloat(e, "spinVar", 1.0f);
}

// Applies every "Emitter" element of the document, in document order. Only element children
// are entered. False when the document has none.
bool applyAll(xmlDoc* document, const std::string& name, EmitterDefinition& d) {
    const xmlNode* top = reinterpret_cast<xmlNode*>(document);
    bool any = false;
    for (xmlNode* node = xmlDocGetRootElement(document); node;
         node = zel::nextInDocument(node, top, node->type == XML_ELEMENT_NODE)) {
        if (zel::isElement(node, "Emitter")) {
            apply(node, name, d);
            any = true;
        }
    }
    return any;
}

std::unordered_map<std::string, EmitterDefinition>& cache() {
    static std::unordered_map<std::string, EmitterDefinition> definitions;
    return definitions;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C library's readers skip it.
const char* skipSpace(const char* p) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

}  // namespace

int32_t readDefinitionInt(const char* text) {
    const char* p = skipSpace(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; isDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > limit) value = limit;  // saturates; more digits change nothing
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool isWholeDefinitionInt(const char* text) {
    const char* p = skipSpace(text);
    if (*p == '+' || *p == '-') ++p;
    if (!isDigit(*p)) return false;
    while (isDigit(*p)) ++p;
    return *skipSpace(p) == '\0';
}

bool isWholeDefinitionFloat(const char* text) {
    const char* p = skipSpace(text);
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (isDigit(*p)) ++p;
    bool any = p != digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (isDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!isDigit(*p)) return false;
        while (isDigit(*p)) ++p;
    }
    return *skipSpace(p) == '\0';
}

float readDefinitionFloat(const char* text) {
    const char* p = skipSpace(text);
    const char* start = p;
    if (*p == '+')
        start = ++p;  // from_chars takes a minus only
    else if (*p == '-')
        ++p;
    const char* digits = p;
    while (isDigit(*p)) ++p;
    bool any = p != digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (isDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            while (isDigit(*q)) ++q;
            p = q;
        }
    }
    float value = 0.0f;
    const auto result = std::from_chars(start, p, value, std::chars_format::general);
    if (result.ec != std::errc()) return 0.0f;
    return value;
}

EmitterDefinition loadEmitterDefinition(const std::string& spelt) {
    // Keyed by the normal form: one definition however the name is spelt.
    const std::string path = zel::normalPath(spelt);
    auto found = cache().find(path);
    if (found != cache().end()) return found->second;

    EmitterDefinition definition;
    std::vector<uint8_t> bytes;
    if (!zel::readWholeFile(path, true, bytes, zel::FileCap::Document)) {
        // Nothing to emit. Remembered, so the file layer's message comes once, not once per
        // burst; forgetEmitterDefinition (a changed file) lets the next request try again.
        definition.emission = 0;
        definition.source = path;
        cache().emplace(path, definition);
        return definition;
    }
    // A short read is reported by the file layer; what arrived is parsed.
    definition =
        parseEmitterDefinition(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
    definition.source = path;
    cache().emplace(path, definition);
    return definition;
}

void forgetEmitterDefinition(const std::string& path) { cache().erase(zel::normalPath(path)); }

void forgetEmitterDefinitions() { cache().clear(); }

EmitterDefinition parseEmitterDefinition(const char* bytes, size_t size, const std::string& name) {
    EmitterDefinition definition;
    if (size == 0 || size > size_t(std::numeric_limits<int>::max())) {
        zel::Log::print("Error: particle definition '%s' is %s", name.c_str(),
                        size == 0 ? "empty" : "too large to parse");
        return definition;
    }
    // The shared parse: no network, no entities; libxml2's messages go to the log.
    std::vector<zel::XmlProblem> problems;
    xmlDoc* document = zel::parseXml(bytes, size, name, false, problems);
    if (!document) {
        zel::Log::print("Error: particle definition '%s' does not parse: %s", name.c_str(),
                        problems.empty() ? "" : problems.back().message.c_str());
    } else {
        if (!applyAll(document, name, definition)) {
            zel::Log::print("Error: particle definition '%s' has no Emitter element", name.c_str());
        }
        xmlFreeDoc(document);
    }
    // The picture's name comes from the definition: it must stay inside the data root.
    if (!definition.file.empty()) definition.file = zel::containedPath("", definition.file, name);
    return definition;
}

}  // namespace zel::particles
