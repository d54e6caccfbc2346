/*
 * Keeps the player's settings as public fields and turns them into "key=value" lines and back.
 * load reads the file and hands its bytes to decode, which changes the fields whose keys it finds;
 * save writes the text from encode through a temporary file. Lines with unknown keys travel from
 * decode to encode in their own list. Failures to read and to write are each logged once per
 * object, and the game keeps the values in memory.
 */
#include "game/meta/Settings.h"

#include <sstream>

#include "game/meta/UserFiles.h"
#include "zel/core/Log.h"

namespace bricks {

namespace {

constexpr const char* Version = "1";

// Leaves out untouched when the text is neither "on" nor "off", so the field keeps the value it
// had.
bool readSwitch(const std::string& value, bool& out) {
    if (value == "on")
        out = true;
    else if (value == "off")
        out = false;
    else
        return false;
    return true;
}

const char* switchText(bool on) { return on ? "on" : "off"; }

bool isQuality(const std::string& value) {
    return value == "auto" || value == "low" || value == "high";
}

bool isLanguage(const std::string& value) {
    return value == "en" || value == "fr" || value == "de";
}

}  // namespace

Settings::Settings(std::string folder) : m_folder(std::move(folder)) {}
Settings::Settings() : Settings(userConfigFolder()) {}

bool Settings::load() {
    // Without a folder there is nothing to read, which counts as success just as a missing file
    // does.
    if (m_folder.empty()) return true;
    const std::string path = m_folder + "/" + FileName;
    std::string bytes, error;
    bool missing = false;
    if (!readUserFile(path, MaxFileBytes, bytes, missing, error)) {
        if (missing) return true;
        if (!m_toldRead)
            zel::Log::print("Settings not read (%s); the defaults stand", error.c_str());
        m_toldRead = true;
        return false;
    }
    decode(bytes);
    return true;
}

bool Settings::save() {
    std::string error;
    // The comma expression fills in the reason and yields false, so both failures share the log
    // line below.
    bool ok =
        m_folder.empty() ? (error = "no home folder", false) : makeUserFolder(m_folder, error);
    if (ok) ok = writeFileAtomically(m_folder + "/" + FileName, encode(), error);
    if (!ok && !m_toldWrite) {
        m_toldWrite = true;
        zel::Log::print("Settings are not saved (%s); they last until the game ends",
                        error.c_str());
    }
    return ok;
}

std::string Settings::encode() const {
    std::string out = "# zel-bricks settings\n";
    out += std::string("version=") + Version + "\n";
    out += std::string("music=") + switchText(music) + "\n";
    out += std::string("effects=") + switchText(effects) + "\n";
    out += std::string("fullscreen=") + switchText(fullscreen) + "\n";
    // A quality set in memory to an unknown word is written as "auto", the same fallback that
    // decode uses.
    out += "quality=" + (isQuality(quality) ? quality : std::string("auto")) + "\n";
    if (!language.empty()) out += "language=" + language + "\n";
    // A value ends at its line's end: a name never holds a line break.
    const std::string oneLine = name.substr(0, name.find_first_of("\r\n"));
    if (!oneLine.empty()) out += "name=" + oneLine + "\n";
    for (const auto& [key, value] : m_other) out += key + "=" + value + "\n";
    return out;
}

void Settings::decode(const std::string& text) {
    // Only the unknown keys are emptied, since they are appended below and a second reading would
    // double them; known fields without a line keep their present value.
    m_other.clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the "\r" of a Windows line end, and "on\r" would not read as a switch.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        const std::string key = line.substr(0, equals);
        // Split at the first "=" only, so "name=a=b" gives the name "a=b".
        const std::string value = line.substr(equals + 1);
        // encode writes its own version line; kept among the unknown keys, this one would appear a
        // second time.
        if (key == "version") continue;
        if (key == "music")
            readSwitch(value, music);
        else if (key == "effects")
            readSwitch(value, effects);
        else if (key == "fullscreen")
            readSwitch(value, fullscreen);
        else if (key == "quality")
            quality = isQuality(value) ? value : "auto";
        else if (key == "language")
            language = isLanguage(value) ? value : "";
        else if (key == "name")
            name = value;
        else
            m_other.emplace_back(key, value);
    }
}

}  // namespace bricks
