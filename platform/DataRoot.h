#pragma once
// Where the game's data is. The data root is a folder holding the game's own files: the
// localisation table (lockit.xml) and the scene library (assets/flash/LIBRARY); a folder that
// merely has an assets/ is not one. Looked for in this order:
//   1. the folder named with --data (when given, the only place looked at),
//   2. the folder in ZEL_BRICKS_DATA (when set, the only place looked at),
//   3. the installed data folder beside the executable: the install's BINDIR and DATADIR give the
//      way from the executable's folder to DATADIR/zel-bricks, so a moved install tree still
//      finds its data,
//   4. the build tree's data folder, staged beside the executables (bin/../share/zel-bricks).
// A named folder that is not a data root is a mistake to report, not a reason to take another.

#include <string>
#include <vector>

namespace zel::platform {

// The environment variable that names the data root.
constexpr const char* DataRootVariable = "ZEL_BRICKS_DATA";

struct DataRootSearch {
    std::string root;                 // the chosen folder; empty when none was found
    std::string source;               // how it was found: "--data", "ZEL_BRICKS_DATA", ...
    std::vector<std::string> looked;  // every place looked at, with why it was not taken
};

// "" when `dir` holds the game's own files, else why not ("no lockit.xml", ...).
std::string whyNotDataRoot(const std::string& dir);

// The installed data root for an executable in exeDir, from the install directories as absolute
// paths (bindir the executables' folder, datadir the read-only data's): exeDir followed by the
// way from bindir to datadir/zel-bricks. Lexical only; the result is normalised.
std::string installedDataRoot(const std::string& exeDir, const std::string& bindir,
                              const std::string& datadir);

// The search above for an executable in exeDir. option: the --data folder ("" when not given);
// environment: ZEL_BRICKS_DATA's value (null when unset).
DataRootSearch findDataRoot(const std::string& option, const char* environment,
                            const std::string& exeDir);
// The same for this process (its executable, its environment).
DataRootSearch findDataRoot(const std::string& option);

// The message when no data root was found: the places looked at, one a line.
std::string describeMissingDataRoot(const DataRootSearch& search);

// Finds the data root and makes it the working directory. False when none was found or it
// could not be entered (the directory stays as it was).
[[nodiscard]] bool enterDataRoot(const std::string& option = "");

}  // namespace zel::platform
