#pragma once
// The player's settings, kept between runs in $XDG_CONFIG_HOME/zel-bricks/settings (written
// through a temporary file and a rename, as the high scores are). The file is plain text, one
// "key=value" a line, "#" starting a comment; docs/files.md describes it:
//
//   # zel-bricks settings
//   version=1
//   music=on
//   effects=on
//   fullscreen=off
//   quality=auto
//   language=fr
//   name=Zoë
//
// Keys this version does not know are kept as they are, so a newer game's settings survive an
// older one. A value that does not read (music=maybe) leaves the default. Main thread only.

#include <string>
#include <utility>
#include <vector>

namespace bricks {

class Settings {
  public:
    static constexpr const char* FileName = "settings";
    static constexpr size_t MaxFileBytes = 64 * 1024;

    explicit Settings(std::string folder);
    Settings();  // userConfigFolder()

    // Reads the file; a missing one leaves the defaults. False (said once) when it cannot be read.
    [[nodiscard]] bool load();
    // Writes every setting. False when the folder cannot be written; said once, the game goes on.
    [[nodiscard]] bool save();

    // The text of the file as save writes it, and its reading.
    std::string encode() const;
    void decode(const std::string& text);

    bool music = true;
    bool effects = true;
    bool fullscreen = false;
    // The window configuration asked for at start-up: "auto" (chosen by the renderer), "low"
    // or "high", as the command line's --quality takes it; a --quality there wins for the run.
    std::string quality = "auto";
    std::string language;  // "en", "fr", "de", or "" to follow the environment
    std::string name;      // the last name typed for the high scores

    const std::string& folder() const { return m_folder; }

  private:
    std::string m_folder;
    std::vector<std::pair<std::string, std::string>> m_other;  // unknown keys, in file order
    bool m_toldRead = false;
    bool m_toldWrite = false;
};

}  // namespace bricks
