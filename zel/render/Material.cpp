#include "zel/render/Material.h"

#include <cstring>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace zel {

namespace {

// Lets the table be searched with a string_view, without making a std::string first.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

const std::string& InternedString::emptyText() {
    static const std::string* const text = new std::string;
    return *text;
}

const std::string& InternedString::intern(std::string_view text) {
    if (text.empty()) return emptyText();
    // Node-based, so a stored copy never moves; never freed, so a copy held by an object that is
    // destroyed late at exit stays valid.
    static std::mutex* const mutex = new std::mutex;
    static auto* const table = new std::unordered_set<std::string, TextHash, std::equal_to<>>;
    std::lock_guard<std::mutex> lock(*mutex);
    auto found = table->find(text);
    if (found == table->end()) found = table->emplace(text).first;
    return *found;
}

std::ostream& operator<<(std::ostream& out, const InternedString& text) { return out << text.str(); }

int UniformValue::componentCount() const {
    switch (kind) {
        case UniformKind::Float1: return 1;
        case UniformKind::Float2: return 2;
        case UniformKind::Float3: return 3;
        case UniformKind::Float4: return 4;
        case UniformKind::Matrix3: return 9;
        case UniformKind::Matrix4: return 16;
    }
    return 16;  // an out-of-range kind compares every component
}

bool UniformValue::operator==(const UniformValue& other) const {
    if (kind != other.kind) return false;
    const int n = componentCount();
    for (int i = 0; i < n; ++i) {
        if (value[i] != other.value[i]) return false;
    }
    return name == other.name;
}

UniformValue& Material::entry(const std::string& name, UniformKind kind) {
    if (UniformValue* found = findUniform(name)) return *found;
    UniformValue& added = uniforms.emplace_back();
    added.kind = kind;
    added.name = name;
    return added;
}

void Material::setUniform(const std::string& name, float value) {
    entry(name, UniformKind::Float1).value[0] = value;
}

void Material::setUniform(const std::string& name, const Vec2& value) {
    float* v = entry(name, UniformKind::Float2).value;
    v[0] = value.x;
    v[1] = value.y;
}

void Material::setUniform(const std::string& name, const Vec4& value) {
    float* v = entry(name, UniformKind::Float4).value;
    v[0] = value.x;
    v[1] = value.y;
    v[2] = value.z;
    v[3] = value.w;
}

void Material::setUniform(const std::string& name, const Color& value) {
    float* v = entry(name, UniformKind::Float4).value;
    v[0] = value.r;
    v[1] = value.g;
    v[2] = value.b;
    v[3] = value.a;
}

void Material::setUniform(const std::string& name, const Mat4& value) {
    std::memcpy(entry(name, UniformKind::Matrix4).value, value.m, sizeof value.m);
}

UniformValue* Material::findUniform(const std::string& name) {
    for (UniformValue& u : uniforms) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

const UniformValue* Material::findUniform(const std::string& name) const {
    for (const UniformValue& u : uniforms) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

bool Material::uniformsEqual(const Material& other) const {
    for (size_t i = 0; i < uniforms.size(); ++i) {
        if (!(uniforms[i] == other.uniforms[i])) return false;
    }
    return true;
}

}  // namespace zel
