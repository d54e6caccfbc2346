// The backdrop's glow, drawn over the tiled picture on one stage-sized quad: three soft lights
// drifting slowly on their own paths, their colours shifting between violet, teal and amber, and
// a darker rim toward the stage's edges. Kept faint (at most about a quarter opaque, mostly far
// less) so the bricks and the text drawn above stay easy to read.
//
// time: the game time in seconds (it follows the time scale). iResolution: the stage's design
// size, 1024 x 768. vTexCoord runs 0 to 1 over the quad, v = 0 at the top.
precision mediump float;

uniform float time;
uniform vec2 iResolution;

varying vec2 vTexCoord;
varying vec4 vColor;

// A soft round light of the given radius (in stage heights) at centre.
float light(vec2 p, vec2 centre, float radius) {
    vec2 d = (p - centre) / radius;
    return exp(-dot(d, d));
}

void main() {
    // Stage pixels, then units of the stage height so the lights stay round.
    vec2 p = vTexCoord * iResolution / iResolution.y;
    float aspect = iResolution.x / iResolution.y;
    // Wrapped so that the sines keep their precision on long runs; 2 pi x 100.
    float t = mod(time, 628.3185) * 0.12;

    vec2 c1 = vec2(aspect * (0.5 + 0.38 * sin(t * 1.10)), 0.50 + 0.30 * sin(t * 0.73 + 1.0));
    vec2 c2 = vec2(aspect * (0.5 + 0.40 * sin(t * 0.61 + 2.1)), 0.45 + 0.35 * cos(t * 0.97));
    vec2 c3 = vec2(aspect * (0.5 + 0.30 * cos(t * 0.83 + 4.0)), 0.55 + 0.28 * sin(t * 1.31 + 3.0));

    float g1 = light(p, c1, 0.42);
    float g2 = light(p, c2, 0.36);
    float g3 = light(p, c3, 0.30);

    // Cool hues that sit well on the dark blue tile; each light drifts between two of them.
    vec3 violet = vec3(0.50, 0.30, 1.00);
    vec3 cyan = vec3(0.15, 0.75, 1.00);
    vec3 magenta = vec3(0.90, 0.25, 0.85);
    float shift = 0.5 + 0.5 * sin(t * 0.5);
    vec3 glowColour = g1 * mix(violet, cyan, shift) + g2 * mix(cyan, violet, shift) + g3 * mix(magenta, violet, shift);
    float glow = g1 + g2 + g3;

    // A gentle breathing of the whole glow, a few seconds per breath.
    float breath = 0.85 + 0.15 * sin(time * 0.9);
    float glowAlpha = clamp(glow * 0.14 * breath, 0.0, 0.25);

    // Darker toward the edges: 0 in the middle, up to 0.4 in the corners.
    vec2 q = vTexCoord - 0.5;
    float rim = smoothstep(0.25, 0.75, length(q * vec2(1.0, 0.9)) * 1.2) * 0.4;

    float alpha = glowAlpha + rim * (1.0 - glowAlpha);
    vec3 colour = alpha > 0.0 ? glowColour / max(glow, 0.0001) * (glowAlpha / alpha) : vec3(0.0);
    gl_FragColor = vec4(colour, alpha * vColor.a);
}
