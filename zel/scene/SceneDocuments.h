#pragma once
// The parsed scene documents, kept for the life of the process: a document is read through File
// and parsed the first time its path is asked for, and every later request of that path gets the
// same tree (the loader builds new display objects from it each time). Main thread only.
//
// A document that cannot be opened (File reports it) or does not parse ("error: could not parse
// file %s" through Log::alert) gives null and is not kept, so a later request tries again.

#include <string>

typedef struct _xmlDoc xmlDoc;

namespace zel {

// The parsed document at path (used as given, relative to the working directory), or null.
// The cache owns the document; it is never released.
xmlDoc* sceneDocument(const std::string& path);

// Frees every kept document, so the next request of any path reads its file again. Built display
// objects keep nothing of the trees; a tree handed out before must not be used after. For
// readers that rewrite documents under one path (the fuzz target).
void releaseSceneDocuments();
// Frees the kept document of one path (a live reload, after the file changed): the next
// request reads the file again.
void forgetSceneDocument(const std::string& path);

}  // namespace zel
