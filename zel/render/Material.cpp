/*
 * Stores named uniform values in a list and compares them, which helps decide whether two
 * materials can share a batch. The setters go through entry, which finds a name or appends it, and
 * then write into the 16 floats every value has room for. Comparison looks at the kind first and
 * then at just the components that kind uses.
 */
#include "zel/render/Material.h"

#include <cstring>

namespace zel {

int UniformValue::componentCount() const {
    switch (kind) {
        case UniformKind::Float1:
            return 1;
        case UniformKind::Float2:
            return 2;
        case UniformKind::Float3:
            return 3;
        case UniformKind::Float4:
            return 4;
        case UniformKind::Matrix3:
            return 9;
        case UniformKind::Matrix4:
            return 16;
    }
    return 16;  // an out-of-range kind compares every component
}

// Floats are compared exactly, so a NaN component makes a value differ even from itself. Floats
// beyond the kind's components are ignored: a Float2 compares value[0] and value[1].
bool UniformValue::operator==(const UniformValue& other) const {
    if (kind != other.kind) return false;
    const int n = componentCount();
    for (int i = 0; i < n; ++i) {
        if (value[i] != other.value[i]) return false;
    }
    return name == other.name;
}

// The reference points into the uniforms vector and holds only until the next append, so callers
// write through it at once.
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

// Compares by position: the same uniforms set in another order count as different. Sizes must
// match beforehand, as the index runs over this list's size.
bool Material::uniformsEqual(const Material& other) const {
    for (size_t i = 0; i < uniforms.size(); ++i) {
        if (!(uniforms[i] == other.uniforms[i])) return false;
    }
    return true;
}

}  // namespace zel
