#pragma once
// Whether the current GL context offers an extension. Main thread, with a current context.

namespace zel {

// True when `name` is one of the words of GL_EXTENSIONS (a whole word: one extension's name
// inside a longer one does not count); false without a context.
bool hasGlExtension(const char* name);

}  // namespace zel
