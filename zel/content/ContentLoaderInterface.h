#pragma once
// Where content files come from. The localisation reads "lockit.xml" through one of these, so a
// platform can supply its files from wherever it keeps them (the file system, an archive,
// memory). Main thread only.

#include <string>

namespace zel {

class ContentLoaderInterface {
  public:
    virtual ~ContentLoaderInterface() = default;
    // The bytes of the file at path (relative to the content root); empty when it cannot be read.
    // Reporting the failure is the loader's job.
    [[nodiscard]] virtual std::string load(const std::string& path) = 0;
};

}  // namespace zel
