// The texture on unit 0 times the vertex colour.
precision mediump float;

uniform sampler2D Texture;

varying vec2 vTexCoord;
varying vec4 vColor;

void main() {
    gl_FragColor = texture2D(Texture, vTexCoord) * vColor;
}
