#pragma once
// The one place content documents (scene documents, particle definitions, the localisation
// table) are parsed. Content formats have no use for a DTD, so a document whose DOCTYPE declares
// an entity is refused before the entity can be used (a few kilobytes of nested entities would
// otherwise expand into gigabytes on every attribute read). Nothing is fetched from the network
// and no external file is loaded. libxml2's own messages go to the log as "NAME:LINE: message",
// never to standard error and never with the lines of the file around them.
//
//   std::string error;
//   xmlDoc* doc = parseXml(bytes.data(), bytes.size(), path, error);
//   if (!doc) Log::alert("error: %s", error.c_str());   // the caller says what failed once

#include <cstddef>
#include <string>

typedef struct _xmlDoc xmlDoc;

namespace zel {

// The parsed document (white space kept), or null with error set to why: libxml2's last message
// without its line feed ("Document is empty" for no bytes), "the document declares the entity
// 'NAME'", or "the document does not parse" when libxml2 left none. The caller frees the
// document with xmlFreeDoc.
xmlDoc* parseXml(const void* bytes, size_t size, const std::string& name, std::string& error);

}  // namespace zel
