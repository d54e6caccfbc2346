// SPDX-License-Identifier: MIT
// The game's moving pieces as layers placed by a rectangle, so the same drawing serves the
// game picture and the application icon at another size.
#pragma once

#include "Canvas.h"

namespace picgen {

// A glossy sphere of radius r centred at (cx, cy), lit from the upper left.
Shader ballShader(float cx, float cy, float r, Rgba base);

// The bat: a bevelled red bar with silver end caps, filling the box (x, y, w, h).
Shader paddleShader(float x, float y, float w, float h);

// A bevelled glossy brick of colour `base` filling the box (x, y, w, h) less a 1-pixel gap.
Shader brickShader(Rgba base, float x, float y, float w, float h);

// A cut gem (rhombus with facets) of half sizes hw, hh centred at (cx, cy).
Shader gemShader(Rgba base, float cx, float cy, float hw, float hh);

// A soft round glow of `colour` fading to nothing at `radius`.
Shader glowShader(Rgba colour, float cx, float cy, float radius, float strength);

// A four-pointed twinkle of white light.
Shader twinkleShader(float cx, float cy, float size);

}  // namespace picgen
