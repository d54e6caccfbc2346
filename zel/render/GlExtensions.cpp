/*
 * Searches the current context's space-separated GL_EXTENSIONS string for one whole word.
 */
#include "zel/render/GlExtensions.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "zel/render/GlCheck.h"

namespace zel {

bool hasGlExtension(const char* name) {
    const GLubyte* text = nullptr;
    ZEL_GL_CHECK(text = glGetString(GL_EXTENSIONS));
    const char* const extensions = reinterpret_cast<const char*>(text);
    const size_t length = std::strlen(name);
    if (!extensions || length == 0) return false;
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        // A hit inside a longer name fails one of these tests, and the search resumes one
        // character on, so the exact word is still found further along.
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace zel
