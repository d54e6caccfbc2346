#pragma once
// Shared by the fuzz targets: a scratch file for readers that take a path, and a quiet log (a
// reader that reports every bad input would spend most of the run writing lines).

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// Writes the input to a file of this process under $TMPDIR (or /tmp) with the given extension
// and returns its path; the file is rewritten for every input and removed at exit.
const std::string& writeScratch(const uint8_t* data, size_t size, const char* extension);

// Sends log lines and message boxes nowhere. Set ZEL_FUZZ_VERBOSE=1 to keep them (useful when
// replaying one reproducer).
void quietLog();

}  // namespace fuzzsupport
