#pragma once
// Names read from content files (a particle effect, a font face, a bitmap or symbol of a scene
// document, an emitter's picture) become paths below the data root, the working directory. A
// name is taken lexically: nothing is resolved on disk, so a symlink an installer placed inside
// the data root (fonts linked to the system's) is followed as usual when the file is opened.
//
//   normalPath("assets/./png//ball.png")    -> "assets/png/ball.png"
//   containedPath("assets/particles/", "../../../etc/shadow", "menu.xml")   -> "" (and an alert)

#include <string>

namespace zel {

// The lexical normal form of a path: repeated separators and "." pieces dropped, "piece/.."
// taken back. An absolute path keeps its leading '/'; ".." that climbs above the start is kept
// at the front. Used to key caches, so one file is one entry however it is spelt.
std::string normalPath(const std::string& path);

// True when path is relative and its ".." pieces never climb above where it starts.
bool staysInside(const std::string& path);

// The normal form of folder + name, where folder is the program's and name came from the content
// file `from`. A relative folder lies in the data root, and the whole must stay there ("..." may
// climb within it); a program that reads from a folder given absolutely (a tool's --data) keeps
// names inside that folder. An absolute name, or one that climbs out, gives empty after the
// alert "Error: the name '%s' in %s leaves the data root".
std::string containedPath(const std::string& folder, const std::string& name,
                          const std::string& from);

}  // namespace zel
