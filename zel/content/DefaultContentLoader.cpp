#include "zel/content/DefaultContentLoader.h"

#include <utility>

#include "zel/core/File.h"

DefaultContentLoader::DefaultContentLoader(std::string root) : m_root(std::move(root)) {}

std::string DefaultContentLoader::load(const std::string& path) {
    // What it loads is the localisation table; nothing it is asked for may be larger.
    constexpr uint64_t cap = zel::FileCap::Localization;
    if (m_root.empty()) return zel::readFile(path, "rb", true, cap);
    const bool separated = m_root.back() == '/';
    return zel::readFile(separated ? m_root + path : m_root + "/" + path, "rb", true, cap);
}
