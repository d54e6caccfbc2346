// Window-pixel vertices: Position in pixels (origin top-left), mapped to clip space by the
// renderer's Projection. Hands the texture coordinate and the vertex colour on as vTexCoord and
// vColor for the fragment shaders that pair with it.
attribute vec4 Position;
attribute vec2 TexCoordinate;
attribute vec4 SourceColor;

uniform mat4 Projection;

varying vec2 vTexCoord;
varying vec4 vColor;

void main() {
    vTexCoord = TexCoordinate;
    vColor = SourceColor;
    gl_Position = Projection * Position;
}
