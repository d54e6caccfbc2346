// Textured, tinted window-pixel quads (bitmaps and particles).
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
