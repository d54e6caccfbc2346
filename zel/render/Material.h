#pragma once
// How something is drawn: shader pair, texture, blend mode, priority over the owner's children,
// and named uniform values. Held by value by every display object and by the batch.

#include <cstdint>
#include <string>
#include <vector>

#include "zel/core/Geometry.h"

namespace zel {

enum class BlendMode : int32_t {
    Normal = 0,         // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    Additive = 1,       // GL_SRC_ALPHA, GL_ONE
    Premultiplied = 2,  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
};

enum class UniformKind : int32_t { Float1 = 0, Float2, Float3, Float4, Matrix3, Matrix4 };

struct UniformValue {
    UniformKind kind = UniformKind::Float1;
    std::string name;
    float value[16] = {};

    int componentCount() const;  // 1, 2, 3, 4, 9 or 16
    // Same name, same kind and every component the kind uses equal.
    bool operator==(const UniformValue& other) const;
};

class Material {
public:
    Material() = default;
    Material(const std::string& vertexShader, const std::string& fragmentShader)
        : vertexShader(vertexShader), fragmentShader(fragmentShader) {}
    virtual ~Material() = default;

    // Overwrites the value of an existing entry (its kind stays) or appends a new one.
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, const Vec2& value);
    void setUniform(const std::string& name, const Vec4& value);
    void setUniform(const std::string& name, const Color& value);
    void setUniform(const std::string& name, const Mat4& value);
    UniformValue* findUniform(const std::string& name);
    const UniformValue* findUniform(const std::string& name) const;

    // Shaders, texture, blend mode and uniforms equal; priority does not take part.
    bool operator==(const Material& other) const;
    bool operator!=(const Material& other) const { return !(*this == other); }

    std::string vertexShader;
    std::string fragmentShader;
    uint32_t texture = 0;
    BlendMode blendMode = BlendMode::Normal;
    int32_t priority = 0;
    std::vector<UniformValue> uniforms;

private:
    UniformValue& entry(const std::string& name, UniformKind kind);
};

}  // namespace zel
