#pragma once
// Which window configuration the game asks for. A software rasteriser (Mesa's llvmpipe or
// softpipe) pays for multisampling and a depth buffer on every pixel of every frame, though
// nothing the game draws uses depth and its quads are axis-aligned; a GPU does not notice them.
//
//   Auto  by the renderer: Low on a software renderer, High on any other (and when unknown)
//   Low   no multisampling, no depth buffer
//   High  4x multisampling and a 24-bit depth buffer (the configuration of old)

#include <string>

namespace zel::platform {

enum class RenderQuality { Auto, Low, High };

// "auto", "low", "high" (exactly); false for anything else, leaving quality as it was.
[[nodiscard]] bool parseRenderQuality(const std::string& text, RenderQuality& quality);
const char* renderQualityName(RenderQuality quality);

// True when the GL_RENDERER text names a software rasteriser (llvmpipe or softpipe).
bool isSoftwareRenderer(const char* glRenderer);

// Auto resolved for a renderer (nullptr: not known); Low and High stay as they are.
RenderQuality resolveRenderQuality(RenderQuality asked, const char* glRenderer);

}  // namespace zel::platform
