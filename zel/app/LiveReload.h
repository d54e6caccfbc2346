#pragma once
// Live reload: while the program runs, content files of the data root that change are read
// again and shown without a restart (a FileWatcher on the data root, polled once a frame by
// App::update):
//   - a level file: the handler the program set plays that level again from its start state
//     (without one, the root is built again, which a one-level run does by starting it);
//   - a scene document or lockit.xml: the root is built again (App::rebuildRoot), so every
//     screen shows the new document and texts;
//   - a particle definition: every emitter made from it takes the new one and starts again;
//   - a shader: every program is compiled again at its next use;
//   - a picture in use: its texture is replaced in place, so whatever shows it shows the new
//     one.
// A change that does not load (a document or table that does not parse, a definition without
// Emitter, a shader that does not compile, a picture that does not decode, a level that cannot
// be read) keeps the old content running; its message, FILE:LINE: error: TEXT, goes to the log
// and stays on screen, over everything, until a change loads. Main thread only.
//
//   LiveReload::instance().start(".");   // then App::update does the rest

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zel {

class DisplayObject;
class FileWatcher;
class TextField;

class LiveReload {
  public:
    static LiveReload& instance();

    // Watches root (the data root, the working directory). False, with a log line, when the
    // system cannot watch files.
    [[nodiscard]] bool start(const std::string& root = ".");
    void stop();
    bool active() const;

    // Applies the changes the watcher gathered since the last call.
    void update();
    // Applies the change of one file, named from the data root, as update does; true when the
    // new content was taken (false: it did not load and the old stays, or the file is not
    // content that is reloaded). Tests call it directly.
    [[nodiscard]] bool apply(const std::string& path);

    // The program's answer to a changed level file: true when it took it (the level it plays was
    // started again, or it plays another one). Without a handler, or when it returns false, the
    // root is built again.
    using LevelHandler = std::function<bool(const std::string& path)>;
    void setLevelHandler(LevelHandler handler);
    // The font of the on-screen message.
    static constexpr const char* MessageFont = "assets/fonts/Neuropol-Regular.ttf";

    int reloads() const { return m_reloads; }                 // changes taken so far
    int failures() const { return m_failures; }               // changes refused so far
    const std::string& message() const { return m_message; }  // shown now; empty when none

    ~LiveReload();

  private:
    LiveReload();
    [[nodiscard]] bool applyPicture(const std::string& path);
    [[nodiscard]] bool applyShader(const std::string& path);
    [[nodiscard]] bool applyDefinition(const std::string& path);
    [[nodiscard]] bool applyDocument(const std::string& path);
    [[nodiscard]] bool applyLocalization(const std::string& path);
    [[nodiscard]] bool applyLevel(const std::string& path);
    bool refuse(const std::string& message);
    void taken(const std::string& path, const std::string& what);
    void showMessage();

    std::unique_ptr<FileWatcher> m_watcher;
    LevelHandler m_levelHandler;
    std::string m_message;
    DisplayObject* m_overlay = nullptr;  // on the stage while a message shows
    TextField* m_text = nullptr;
    int m_reloads = 0;
    int m_failures = 0;
};

}  // namespace zel
