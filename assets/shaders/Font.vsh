// Glyph quads: Position (2 to 4 components) transformed by MVP straight to clip space.
attribute vec4 Position;
attribute vec2 TexCoordinate;

uniform mat4 MVP;

varying vec2 vTexCoord;

void main() {
    vTexCoord = TexCoordinate;
    gl_Position = MVP * Position;
}
