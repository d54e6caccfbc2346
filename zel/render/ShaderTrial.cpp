/*
 * Compiles one shader by itself, links no program, and hands back the status and log by value.
 */
#include "zel/render/ShaderTrial.h"

#include <GLES2/gl2.h>

namespace zel {

ShaderTrial compileShaderTrial(const std::string& source, bool vertex) {
    const GLuint shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0, length = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    ShaderTrial trial;
    trial.compiled = compiled != 0;
    // GL's length includes the closing null, so the buffer has room for it; a length of zero
    // leaves the log empty.
    trial.log.assign(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, trial.log.data());
    glDeleteShader(shader);
    return trial;
}

}  // namespace zel
