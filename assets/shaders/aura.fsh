// The backdrop's glow, drawn over the tiled picture on one stage-sized quad: two soft lights
// drifting slowly across the stage, mirror images of each other, one violet and one cyan, the
// hues trading places over time, and a darker rim toward the stage's edges. Kept faint (each light
// at most a fifth opaque) so the bricks and the text drawn above stay easy to read.
//
// It covers every pixel of every frame, and on a software rasteriser every operation here is
// paid 786,432 times a frame at 1024 x 768: so a few multiplies per light, a rounded triangle
// wave instead of sines, a polynomial fall-off instead of exp, and no division: the aura draws
// with premultiplied blending (GL_ONE, GL_ONE_MINUS_SRC_ALPHA), so the colour goes out as it is.
//
// time: the game time in seconds (it follows the time scale). iResolution: the stage's design
// size, 1024 x 768. vTexCoord runs 0 to 1 over the quad, v = 0 at the top.
precision mediump float;

// The time needs more than mediump (16 bits on llvmpipe, 0.5 s steps at 1,000 s).
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define TIME_PRECISION highp
#else
#define TIME_PRECISION mediump
#endif

uniform TIME_PRECISION float time;
uniform vec2 iResolution;

varying vec2 vTexCoord;
varying vec4 vColor;

// A sine-like wave in [-1, 1] with period 1: a triangle wave with its corners rounded.
float wave(TIME_PRECISION float x) {
    float f = abs(fract(x) - 0.5) * 4.0 - 1.0;
    return f * (1.5 - 0.5 * f * f);
}

void main() {
    // Wrapped so the waves keep their precision on long runs, at 4,000 s: t = 100 there, whole
    // turns of every wave below (100, 77, 30), so the glow runs on without a jump.
    TIME_PRECISION float t = mod(time, 4000.0) * 0.025;
    vec2 drift = vec2(0.30 * wave(t), 0.22 * wave(t * 0.77 + 0.3));
    // Distances in units of the stage height, so the lights stay round.
    vec2 scale = vec2(iResolution.x / iResolution.y, 1.0) * 1.15;
    vec2 d1 = (vTexCoord - 0.5 - drift) * scale;
    vec2 d2 = (vTexCoord - 0.5 + drift) * scale;
    float g1 = max(1.0 - dot(d1, d1), 0.0);
    float g2 = max(1.0 - dot(d2, d2), 0.0);
    g1 *= g1;
    g2 *= g2;

    float shift = 0.5 + 0.5 * wave(t * 0.3);
    vec3 violet = vec3(0.50, 0.30, 1.00);
    vec3 cyan = vec3(0.15, 0.70, 1.00);
    // Each light's colour weighted by its strength; at most 0.4 opaque where both meet.
    vec3 glow = (mix(violet, cyan, shift) * g1 + mix(cyan, violet, shift) * g2) * 0.2;
    float glowAlpha = (g1 + g2) * 0.2;

    // Darker toward the edges: 0 in the middle, up to 0.4 in the corners, under the glow.
    vec2 q = (vTexCoord - 0.5) * vec2(1.2, 1.08);
    float rim = smoothstep(0.0625, 0.5625, dot(q, q)) * 0.4;

    gl_FragColor = vec4(glow, glowAlpha + rim - glowAlpha * rim) * vColor.a;
}
