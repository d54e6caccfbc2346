/*
 * Builds the two stage-sized pictures behind the screens. The first is fixed once constructed; the
 * second keeps its look in a material whose uniforms are refreshed on every update, so its motion
 * follows the game time.
 */
#include "game/flow/Backdrop.h"

#include <GLES2/gl2.h>

#include "zel/core/FrameTime.h"
#include "zel/core/Geometry.h"
#include "zel/display/Bitmap.h"
#include "zel/resources/Image.h"

namespace bricks {

namespace {
constexpr float StageWidth = 1024.0f;
constexpr float StageHeight = 768.0f;
}  // namespace

Background::Background() {
    name = "Background";
    tile = new zel::Bitmap(zel::getImage(Picture, GL_REPEAT));
    tile->setWidth(StageWidth);
    tile->setHeight(StageHeight);
    tile->uvx0 = 0.0f;
    // Coordinates beyond 1 repeat the picture only because it was requested with GL_REPEAT.
    // Running to 16 over 1024 by 768 makes each tile 64 by 48 units.
    tile->uvx1 = Repeats;
    tile->uvy0 = 0.0f;
    tile->uvy1 = Repeats;
    addChild(tile);
}

Aura::Aura() {
    name = "Aura";
    material.vertexShader = DefaultVertexShader;
    material.fragmentShader = FragmentShader;
    material.priority = 1;
    // The shader hands out its colour premultiplied by its alpha: one operation less for every
    // pixel of the stage.
    material.blendMode = zel::BlendMode::Premultiplied;
    quad = new zel::Bitmap(Carrier);
    quad->setWidth(StageWidth);
    quad->setHeight(StageHeight);
    addChild(quad);
}

void Aura::onUpdate() {
    material.setUniform("time", zel::FrameTime::current().gameTime);
    material.setUniform("iResolution", zel::Vec2{StageWidth, StageHeight});
}

}  // namespace bricks
