/*
 * Reads an XML file for the checks and turns places in it into the lines the report prints.
 * readCheckedXml keeps the file's text in context.sources under its path, and lineOf looks it up
 * by the same path, so a file has to be read before its elements can be traced to exact lines.
 */
#include <sys/stat.h>

#include <vector>

#include "tools/zel-run/CheckParts.h"
#include "zel/core/File.h"
#include "zel/core/XmlParse.h"

namespace zelrun {

xmlDoc* readCheckedXml(CheckContext& context, const std::string& path, bool recover) {
    std::vector<uint8_t> bytes;
    if (!zel::readWholeFile(path, false, bytes, zel::FileCap::Document)) {
        context.report.error(path, 0, "cannot be read (missing, not a regular file, or too large)");
        return nullptr;
    }
    // Cleared first because a path read twice would otherwise append its lines to the earlier
    // ones.
    std::vector<std::string>& lines = context.sources[path];
    lines.clear();
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(b));
        }
    }
    // What follows the last newline is a line too: "a\nb" gives two entries and an empty file
    // gives one empty entry.
    lines.push_back(line);
    std::vector<zel::XmlProblem> problems;
    xmlDoc* doc = zel::parseXml(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path,
                                recover, problems);
    for (const zel::XmlProblem& p : problems) {
        if (p.warning) {
            context.report.warning(path, p.line, p.message);
        } else {
            context.report.error(path, p.line, p.message);
        }
    }
    return doc;
}

// False leaves value untouched; an attribute present but empty gives true. xmlGetProp returns a
// copy that has to be freed here.
bool attribute(xmlNode* element, const char* name, std::string& value) {
    xmlChar* raw = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!raw) return false;
    value = reinterpret_cast<const char*>(raw);
    xmlFree(raw);
    return true;
}

long lineOf(CheckContext& context, const std::string& path, const xmlNode* element,
            const char* attributeName) {
    const long end = xmlGetLineNo(element);
    const auto found = context.sources.find(path);
    if (end <= 0 || !element->name || found == context.sources.end()) return end;
    const std::vector<std::string>& lines = found->second;
    const std::string open = "<" + std::string(reinterpret_cast<const char*>(element->name));
    long start = end;
    while (start > 1 && static_cast<size_t>(start) <= lines.size() &&
           lines[size_t(start - 1)].find(open) == std::string::npos) {
        --start;
    }
    if (static_cast<size_t>(start) > lines.size() ||
        lines[size_t(start - 1)].find(open) == std::string::npos) {
        return end;
    }
    if (attributeName) {
        const std::string spelt = std::string(attributeName) + "=";
        for (long l = start; l <= end && static_cast<size_t>(l) <= lines.size(); ++l) {
            const std::string& text = lines[size_t(l - 1)];
            for (size_t at = text.find(spelt); at != std::string::npos;
                 at = text.find(spelt, at + 1)) {
                // The name must start the line or follow a blank, so a search for x= passes over
                // max=.
                if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t') return l;
            }
        }
    }
    return start;
}

std::string describe(const Use& use) {
    if (use.file.empty()) return "the game";
    return use.line > 0 ? use.file + ":" + std::to_string(use.line) : use.file;
}

// stat follows links, so a link to a regular file counts and a folder does not.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zelrun
