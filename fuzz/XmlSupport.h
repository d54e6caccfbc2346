#pragma once
// For the fuzz targets whose readers parse XML: libxml2's generic error output switched off (it
// would print a line for nearly every input).

#include <libxml/xmlerror.h>

namespace fuzzsupport {

inline void ignoreXmlError(void*, const char*, ...) {}

inline void quietXml() { xmlSetGenericErrorFunc(nullptr, ignoreXmlError); }

}  // namespace fuzzsupport
