/*
 * Checks when two materials count as equal and how a material keeps its uniforms. The equality
 * cases change one thing in a fresh copy of a shared reference and compare the two; the uniform
 * tests call setUniform and then read the stored list directly. None of the tests makes a GL call
 * itself.
 */
#include "zel/render/Material.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using zel::BlendMode;
using zel::Material;
using zel::UniformKind;

// Uniforms are stored in the order they are set: color at 0, time at 1, MVP at 2. The cases that
// swap entries 0 and 1 or drop the last one rely on this.
Material base() {
    Material m("assets/shaders/Tint.vsh", "assets/shaders/Tint.fsh");
    m.texture = 3;
    m.setUniform("color", zel::Color{0.1f, 0.2f, 0.3f, 0.4f});
    m.setUniform("time", 1.5f);
    zel::Mat4 mvp = zel::Mat4::identity();
    m.setUniform("MVP", mvp);
    return m;
}

TEST(MaterialEquality, EveryFieldButPriorityTakesPart) {
    struct Case {
        const char* change;
        std::function<void(Material&)> apply;
        bool equal;
    };
    // The value changes probe the edge of what each kind uses. time holds one component, so
    // value[1] must be ignored, while value[3] of color and value[15] of MVP are the last that
    // count and catch a comparison that stops one short.
    const Case cases[] = {
        {"nothing", [](Material&) {}, true},
        {"priority", [](Material& m) { m.priority = 1; }, true},
        {"same value set again", [](Material& m) { m.setUniform("time", 1.5f); }, true},
        {"component beyond the kind", [](Material& m) { m.findUniform("time")->value[1] = 9; },
         true},
        {"vertex shader", [](Material& m) { m.vertexShader = "assets/shaders/Font.vsh"; }, false},
        {"fragment shader", [](Material& m) { m.fragmentShader = "assets/shaders/Tint.fsH"; },
         false},
        {"texture", [](Material& m) { m.texture = 4; }, false},
        {"blend mode", [](Material& m) { m.blendMode = BlendMode::Additive; }, false},
        {"Float4 last component", [](Material& m) { m.findUniform("color")->value[3] = 0.5f; },
         false},
        {"Matrix4 last element", [](Material& m) { m.findUniform("MVP")->value[15] = 2; }, false},
        {"uniform value", [](Material& m) { m.setUniform("time", 2.0f); }, false},
        {"uniform kind", [](Material& m) { m.findUniform("time")->kind = UniformKind::Float2; },
         false},
        {"uniform name", [](Material& m) { m.findUniform("time")->name = "tame"; }, false},
        {"extra uniform", [](Material& m) { m.setUniform("extra", 0.0f); }, false},
        {"uniform order", [](Material& m) { std::swap(m.uniforms[0], m.uniforms[1]); }, false},
        {"uniform dropped", [](Material& m) { m.uniforms.pop_back(); }, false},
    };
    const Material reference = base();
    for (const Case& c : cases) {
        // Built anew for each case, so one change cannot leak into the next.
        Material changed = base();
        c.apply(changed);
        EXPECT_EQ(changed == reference, c.equal) << c.change;
        EXPECT_EQ(reference == changed, c.equal) << c.change << " (reversed)";
        EXPECT_EQ(changed != reference, !c.equal) << c.change;
    }
}

TEST(MaterialUniforms, SettingAgainOverwritesTheOneEntryAndKeepsItsKind) {
    Material m;
    m.setUniform("time", 1.5f);
    m.setUniform("iResolution", zel::Vec2{1024, 768});
    m.setUniform("time", 2.0f);
    ASSERT_EQ(m.uniforms.size(), 2u);
    EXPECT_EQ(m.uniforms[0].name, "time");
    EXPECT_EQ(m.uniforms[0].value[0], 2.0f);
    EXPECT_EQ(m.uniforms[1].kind, UniformKind::Float2);
    EXPECT_EQ(m.uniforms[1].value[1], 768.0f);

    // Four components go into an entry made with one: the entry stays Float1 and its value[0]
    // becomes 5.
    m.setUniform("time", zel::Vec4{5, 6, 7, 8});
    ASSERT_EQ(m.uniforms.size(), 2u);
    EXPECT_EQ(m.uniforms[0].kind, UniformKind::Float1) << "the kind of the first setting stays";
    EXPECT_EQ(m.uniforms[0].value[0], 5.0f);

    // The pointer leads to the stored entry itself, not to a copy, which is why writing through it
    // changes the material in the equality cases above. Names match case-sensitively.
    EXPECT_EQ(m.findUniform("iResolution"), &m.uniforms[1]);
    EXPECT_EQ(m.findUniform("iresolution"), nullptr);
    const Material& constant = m;
    EXPECT_EQ(constant.findUniform("time"), &m.uniforms[0]);
}

TEST(MaterialUniforms, NewEntriesHaveZeroUnusedComponents) {
    Material m;
    m.setUniform("c", zel::Color{1, 1, 1, 1});
    for (int i = 4; i < 16; ++i) EXPECT_EQ(m.uniforms[0].value[i], 0.0f) << i;
    EXPECT_EQ(m.uniforms[0].componentCount(), 4);
}

// Shader paths compare by address: materials whose paths were built at run time still equal
// those made from literals.
TEST(MaterialShaderPaths, PathsBuiltAtRunTimeEqualLiterals) {
    // This text lies at another address than the literal, so equality needs both to be mapped to
    // one shared address.
    const std::string built = std::string("assets/shaders/") + "Tint" + ".vsh";
    Material a(built, std::string("assets/shaders/Tint.fsh"));
    Material b("assets/shaders/Tint.vsh", "assets/shaders/Tint.fsh");
    EXPECT_TRUE(a == b);
}

}  // namespace
