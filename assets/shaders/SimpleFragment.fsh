// The default material: nothing is sampled, the fragment is the vertex colour.
precision mediump float;

varying vec2 vTexCoord;
varying vec4 vColor;

void main() {
    gl_FragColor = vColor;
}
