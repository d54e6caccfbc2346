#pragma once
// Content from the file system through readFile, relative to a root folder: the working directory
// (the data root, where the game runs) unless another is given. A file that cannot be opened is
// reported by readFile ("Error opening file '%s'") and loads as empty bytes.
//
//   DefaultContentLoader files;             // reads ./lockit.xml
//   zel::setContentLoader(&files);

#include <string>

#include "zel/content/ContentLoaderInterface.h"

class DefaultContentLoader : public zel::ContentLoaderInterface {
  public:
    // root: the folder paths are relative to; empty means the working directory.
    explicit DefaultContentLoader(std::string root = "");
    [[nodiscard]] std::string load(const std::string& path) override;

    const std::string& root() const { return m_root; }

  private:
    std::string m_root;
};
