#pragma once
// Parsing a content file's XML from memory with every complaint of the parser kept, with its
// line, instead of printed: the callers report them in the compiler's form, FILE:LINE: message,
// once each. No network access, no external entities. Main thread (the error channel is the
// thread's own while a parse runs).
//
// Content formats have no use for a DTD, so a document whose DOCTYPE declares an entity is
// refused at the declaration, before the entity can be used: a few kilobytes of nested entities
// would otherwise expand into gigabytes on every read of an attribute that names them.

#include <cstddef>
#include <string>
#include <vector>

typedef struct _xmlDoc xmlDoc;

namespace zel {

struct XmlProblem {
    int line = 0;          // 1-based; 0 when the parser knew none
    bool warning = false;  // a warning rather than an error
    std::string message;   // the parser's text, without its line feed
};

// The document the bytes hold, or null when they hold none even after recovery. With recover,
// the parser repairs what it can (a damaged element is dropped or cut short, the rest kept);
// either way problems receives each complaint in order, one per distinct line and text. The
// caller frees the document with xmlFreeDoc. A declared entity gives null (recover or not) with
// the problem "the document declares the entity 'NAME'; content documents may not".
xmlDoc* parseXml(const char* bytes, size_t size, const std::string& name, bool recover,
                 std::vector<XmlProblem>& problems);

// "name:line: error: message" (or "warning"); without the line when it is 0.
std::string formatProblem(const std::string& name, const XmlProblem& problem);

}  // namespace zel
