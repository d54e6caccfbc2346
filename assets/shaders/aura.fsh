// The backdrop's glow, drawn over the tiled picture on one stage-sized quad: three soft lights
// drifting slowly on their own paths, their colours shifting between violet, cyan and magenta,
// and a darker rim toward the stage's edges. Kept faint (at most a quarter opaque, mostly far
// less) so the bricks and the text drawn above stay easy to read.
//
// It covers every pixel of every frame on a software rasteriser, so it keeps to cheap
// arithmetic: a smoothed triangle wave instead of sines, a polynomial fall-off instead of exp.
//
// time: the game time in seconds (it follows the time scale). iResolution: the stage's design
// size, 1024 x 768. vTexCoord runs 0 to 1 over the quad, v = 0 at the top.
precision mediump float;

uniform float time;
uniform vec2 iResolution;

varying vec2 vTexCoord;
varying vec4 vColor;

// A sine-like wave in [-1, 1] with period 1: a triangle wave with its corners rounded.
float wave(float x) {
    float f = abs(fract(x) - 0.5) * 4.0 - 1.0;
    return f * (1.5 - 0.5 * f * f);
}

// A soft round light: 1 at its centre, 0 from `radius` (in stage heights) on.
float light(vec2 p, vec2 centre, float radius) {
    vec2 d = (p - centre) / radius;
    float f = max(1.0 - dot(d, d), 0.0);
    return f * f;
}

void main() {
    // Units of the stage height, so the lights stay round.
    float aspect = iResolution.x / iResolution.y;
    vec2 p = vec2(vTexCoord.x * aspect, vTexCoord.y);
    // Wrapped so that the waves keep their precision on long runs.
    float t = mod(time, 1000.0) * 0.02;

    vec2 c1 = vec2(aspect * (0.5 + 0.38 * wave(t * 1.10)), 0.50 + 0.30 * wave(t * 0.73 + 0.16));
    vec2 c2 = vec2(aspect * (0.5 + 0.40 * wave(t * 0.61 + 0.33)), 0.45 + 0.35 * wave(t * 0.97 + 0.25));
    vec2 c3 = vec2(aspect * (0.5 + 0.30 * wave(t * 0.83 + 0.64)), 0.55 + 0.28 * wave(t * 1.31 + 0.48));

    float g1 = light(p, c1, 0.75);
    float g2 = light(p, c2, 0.65);
    float g3 = light(p, c3, 0.55);

    // Cool hues that sit well on the dark blue tile; each light drifts between two of them.
    vec3 violet = vec3(0.50, 0.30, 1.00);
    vec3 cyan = vec3(0.15, 0.75, 1.00);
    vec3 magenta = vec3(0.90, 0.25, 0.85);
    float shift = 0.5 + 0.5 * wave(t * 0.08);
    vec3 glowColour = g1 * mix(violet, cyan, shift) + g2 * mix(cyan, violet, shift) + g3 * mix(magenta, violet, shift);
    float glow = g1 + g2 + g3;

    // A gentle breathing of the whole glow, a few seconds per breath.
    float breath = 0.85 + 0.15 * wave(time * 0.15);
    float glowAlpha = min(glow * 0.14 * breath, 0.25);

    // Darker toward the edges: 0 in the middle, up to 0.4 in the corners.
    vec2 q = (vTexCoord - 0.5) * vec2(1.2, 1.08);
    float rim = smoothstep(0.0625, 0.5625, dot(q, q)) * 0.4;

    float alpha = glowAlpha + rim * (1.0 - glowAlpha);
    vec3 colour = glowColour / max(glow, 0.0001) * (glowAlpha / max(alpha, 0.0001));
    gl_FragColor = vec4(colour, alpha * vColor.a);
}
