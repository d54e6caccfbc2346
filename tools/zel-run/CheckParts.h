#pragma once
// The pieces of zel-run --check (ContentCheck.h), one per kind of content file, sharing what
// one file tells about others: the pictures, fonts, keys and particle definitions that scene
// documents name are gathered while the documents are read and checked afterwards. Files are
// named relative to the data root, the working directory. Main thread, with a GL context (fonts
// and shaders need it).

#include <libxml/tree.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/zel-run/CheckReport.h"

namespace zelrun {

// Where a file is named: FILE:LINE of the naming element, or the game's code (line 0).
struct Use {
    std::string file;
    long line = 0;
};

struct CheckContext {
    explicit CheckContext(CheckReport& r) : report(r) {}
    CheckReport& report;
    std::map<std::string, Use> pictures;  // path -> first use
    std::map<std::string, Use> fonts;
    std::map<std::string, Use> definitions;  // particle definitions, path -> first use
    std::set<std::string> firedOnce;         // definitions the game fires as one burst
    std::set<std::string> documents;         // scene documents read (each once)
    std::set<std::string> lockitKeys;        // the rows' keys, once the table is read
    bool lockitRead = false;
    std::map<std::string, std::vector<std::string>> sources;  // the lines of each XML file read
};

// A level file: its cells, rows and columns against the field.
void checkLevel(CheckContext& context, const std::string& path);
// lockit.xml: parse problems, rows without a key, keys given twice. Fills lockitKeys.
void checkLockit(CheckContext& context);
// A scene document of the library (file as the loader takes it) and every symbol it places;
// a screen must give a display tree (a symbol without keyframe is only a warning).
void checkSceneDocument(CheckContext& context, const std::string& library, const std::string& file,
                        const Use& from, bool screen);
// A particle definition file.
void checkParticleDefinition(CheckContext& context, const std::string& path, const Use& from);
// A picture decodes; a font loads; a shader compiles; a sound or music file is one.
void checkPicture(CheckContext& context, const std::string& path, const Use& from);
void checkFont(CheckContext& context, const std::string& path, const Use& from);
void checkShader(CheckContext& context, const std::string& path);
void checkSound(CheckContext& context, const std::string& path, const Use& from);

// Reading XML for the pieces: the file's bytes parsed, parse problems reported as errors of
// path; null when it gives no document (reported). With recover, what the parser can repair is
// kept, as the game keeps the rows of a damaged localisation table. Free with xmlFreeDoc.
xmlDoc* readCheckedXml(CheckContext& context, const std::string& path, bool recover = false);
// The attribute's text, and whether it is there.
bool attribute(xmlNode* element, const char* name, std::string& value);
// The line of an element's start (the parser knows the line its start tag ends on), or, with an
// attribute name, the line of that attribute within the tag.
long lineOf(CheckContext& context, const std::string& path, const xmlNode* element,
            const char* attributeName = nullptr);
// "FILE:LINE" of a use, for messages ("the game" for a use in code).
std::string describe(const Use& use);
bool fileExists(const std::string& path);

}  // namespace zelrun
