// Alpha-only glyph atlas on unit 0. "color" is a straight (not premultiplied) RGBA colour; the
// output is premultiplied, for the blend pair GL_ONE, GL_ONE_MINUS_SRC_ALPHA: the colour with
// its alpha applied, times the glyph coverage.
precision mediump float;

uniform sampler2D Texture;
uniform vec4 color;

varying vec2 vTexCoord;

void main() {
    float coverage = texture2D(Texture, vTexCoord).a;
    gl_FragColor = vec4(color.rgb * color.a, color.a) * coverage;
}
