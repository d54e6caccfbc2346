/*
 * Takes changed content files into the running program without a restart. Once a watcher runs, the
 * App's frame asks it for changed paths, and the name and folder of each path choose how it is
 * taken in. New content is tested first, then swapped in place, given to the live emitters or used
 * to build the root again. The outcome is counted and logged, and the last refusal stays on the
 * stage as a red message until some reload succeeds. A path that concerns nothing on show is
 * passed over silently.
 */
#include "zel/app/LiveReload.h"

#include <libxml/tree.h>

#include <sys/stat.h>

#include <regex>
#include <sstream>
#include <vector>

#include "zel/app/App.h"
#include "zel/content/Localization.h"
#include "zel/core/ContentPath.h"
#include "zel/core/File.h"
#include "zel/core/FileWatcher.h"
#include "zel/core/Log.h"
#include "zel/core/XmlParse.h"
#include "zel/core/XmlTree.h"
#include "zel/display/TextField.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"
#include "zel/render/Renderer.h"
#include "zel/render/ShaderTrial.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"
#include "zel/scene/SceneDocuments.h"

namespace zel {

namespace {

// The length test comes first, because for a text shorter than the ending the unsigned subtraction
// would wrap round.
bool endsWith(const std::string& text, const char* end) {
    const std::string e = end;
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned.
bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// The first problem of an XML file as FILE:LINE: error: TEXT, or empty when it parses; with
// element, also when it has no such element.
std::string xmlProblem(const std::string& path, uint64_t cap, const char* element = nullptr) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, false, bytes, cap)) return path + ": error: cannot be read";
    std::vector<XmlProblem> problems;
    xmlDoc* doc =
        parseXml(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, false, problems);
    std::string problem;
    // Warnings do not refuse a file; the first real error ends the search.
    for (const XmlProblem& p : problems) {
        if (!p.warning) {
            problem = formatProblem(path, p);
            break;
        }
    }
    if (doc && problem.empty() && element) {
        bool found = false;
        const xmlNode* top = reinterpret_cast<xmlNode*>(doc);
        for (xmlNode* node = xmlDocGetRootElement(doc); node && !found;
             node = nextInDocument(node, top, node->type == XML_ELEMENT_NODE)) {
            found = isElement(node, element);
        }
        if (!found) problem = path + ": error: no " + element + " element";
    }
    // A document can come back together with errors, so it is freed here on the one path that both
    // outcomes share.
    if (doc) xmlFreeDoc(doc);
    return problem;
}

// Walks the whole subtree, parents first, and goes on below a matching emitter too. The pointers
// in out are borrowed from the tree and hold only while it keeps those objects.
void collectEmitters(DisplayObject* object, const std::string& source,
                     std::vector<particles::Emitter*>& out) {
    if (auto* emitter = dynamic_cast<particles::Emitter*>(object)) {
        if (emitter->definition.source == source) out.push_back(emitter);
    }
    for (DisplayObject* child : object->children) collectEmitters(child, source, out);
}

}  // namespace

LiveReload& LiveReload::instance() {
    static LiveReload reload;
    return reload;
}

// Both are defined here, where FileWatcher is a complete type, which a unique_ptr needs to delete
// what it owns.
LiveReload::LiveReload() = default;
LiveReload::~LiveReload() = default;

// The folder tests and the stat() in apply() take paths from the working directory, so root should
// name that directory; the runner passes ".". After a failure the watcher object is kept for
// another try.
bool LiveReload::start(const std::string& root) {
    if (!m_watcher) m_watcher = std::make_unique<FileWatcher>();
    if (!m_watcher->start(root)) {
        Log::print("Live reload is off: %s", m_watcher->error().c_str());
        return false;
    }
    Log::print("Live reload: watching %s", root.c_str());
    return true;
}

void LiveReload::stop() {
    if (m_watcher) m_watcher->stop();
}

bool LiveReload::active() const { return m_watcher && m_watcher->running(); }

void LiveReload::setLevelHandler(LevelHandler handler) { m_levelHandler = std::move(handler); }

// App::update() calls this after input and before stage.update(), so the tree is changed while no
// update traversal is walking it. One refused path does not stop the ones after it.
void LiveReload::update() {
    if (!active()) return;
    // A change that cannot be taken was refused with its message; the old content stays.
    for (const std::string& path : m_watcher->changes()) (void)apply(path);
}

// The order of the tests matters: a file assets/particles/a.xml is taken as a scene document, and
// only a name without a dot, such as assets/particles/a, reaches the emitter definitions. False
// means either refused or of no concern here; only a refusal leaves a message.
bool LiveReload::apply(const std::string& spelt) {
    const std::string path = normalPath(spelt);
    const std::string name =
        path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (startsWith(name, ".") || endsWith(name, "~")) return false;  // an editor's own files
    // Gone already: an editor's or a tool's temporary file renamed into place, or a file
    // removed, whose old content simply stays.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (path == "lockit.xml") return applyLocalization(path);
    if (endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".jpeg") ||
        endsWith(path, ".pvr")) {
        return applyPicture(path);
    }
    if (endsWith(path, ".vsh") || endsWith(path, ".fsh")) return applyShader(path);
    if (startsWith(path, "assets/") && startsWith(name, "level_") && endsWith(name, ".txt"))
        return applyLevel(path);
    if (endsWith(path, ".xml") && startsWith(path, "assets/")) return applyDocument(path);
    if (startsWith(path, "assets/particles/") && name.find('.') == std::string::npos)
        return applyDefinition(path);
    return false;
}

// Returns false in every case, so a handler can report and leave in one statement. The message is
// stored before showMessage(), which reads it from the member.
bool LiveReload::refuse(const std::string& message) {
    ++m_failures;
    m_message = message;
    Log::print("%s (the old content stays)", message.c_str());
    showMessage();
    return false;
}

// A success takes down the message whichever file it was about.
void LiveReload::taken(const std::string& path, const std::string& what) {
    ++m_reloads;
    Log::print("Reloaded %s: %s", path.c_str(), what.c_str());
    if (!m_message.empty()) {
        m_message.clear();
        showMessage();
    }
}

void LiveReload::showMessage() {
    DisplayObject& stage = App::instance().stage;
    if (m_message.empty()) {
        // A removed object is deleted at the end of the frame, so both pointers are dropped here
        // and the next message builds a new overlay. The text goes with it as its child.
        if (m_overlay && m_overlay->parent) m_overlay->parent->removeChild(m_overlay);
        m_overlay = nullptr;
        m_text = nullptr;
        return;
    }
    if (!m_overlay) {
        m_overlay = new DisplayObject();
        m_overlay->name = "live_reload_message";
        m_text = new TextField(MessageFont, 18.0f, 0.0f);
        m_text->multiline = true;
        m_text->width = 1000.0f;
        m_text->height = 120.0f;
        m_text->setPosition(12.0f, 12.0f);
        m_text->color = Color{1.0f, 0.15f, 0.1f, 1.0f};
        m_text->addShadow(TextShadow(45.0f, 2.0f, 1.0f, Color{0.0f, 0.0f, 0.0f, 1.0f}));
        m_overlay->addChild(m_text);
    }
    m_text->text = m_message + " (the old content stays)";
    // Last on the stage: drawn over everything.
    if (m_overlay->parent) m_overlay->parent->detachChild(m_overlay);
    // The same overlay goes back on, which is why it was detached and not removed: removal would
    // hand it over for deletion.
    stage.addChild(m_overlay);
}

bool LiveReload::applyPicture(const std::string& path) {
    auto* image =
        dynamic_cast<Image*>(ResourceManager::instance().find(Image::normalizedName(path)));
    if (!image) return false;             // not shown by anything: it is read when first asked for
    if (!image->isReady()) return false;  // its first load is still running
    // The new picture is loaded into a separate object, so the live image keeps its texture until
    // decoding and finish() have both worked.
    Image fresh(path, image->wrapMode);
    if (!fresh.load()) return refuse(path + ": error: the picture does not decode");
    fresh.finish();
    if (fresh.texture == 0) return refuse(path + ": error: the picture does not decode");
    // In place: every bitmap and emitter holding the image draws the new texture.
    // A picture of the atlas leaves its place (its page stays) and draws from a texture of its
    // own from now on.
    if (!image->packed()) Renderer::deleteTexture(image->texture);
    image->atlasPage = -1;
    image->region = Image::Region{};
    image->texture = fresh.texture;
    image->width = fresh.width;
    image->height = fresh.height;
    image->format = fresh.format;
    // The live image owns the texture now; clearing the handle leaves fresh nothing to release
    // when it goes out of scope.
    fresh.texture = 0;
    taken(path, "the texture is replaced");
    return true;
}

bool LiveReload::applyShader(const std::string& path) {
    const std::string source = readFile(path, "rb", false, FileCap::Shader);
    if (source.empty()) return refuse(path + ": error: empty or unreadable shader");
    // Only this one source is compiled for the trial, as a vertex shader when the name ends in
    // .vsh. The renderer's programs are not touched unless it passes.
    const ShaderTrial trial = compileShaderTrial(source, endsWith(path, ".vsh"));
    if (!trial.compiled) {
        // The driver's first line, "0:LINE(COLUMN): error: TEXT", as FILE:LINE: error: TEXT.
        std::smatch m;
        const std::string first = trial.log.substr(0, trial.log.find('\n'));
        // For example "0:12(5): error: bad token" in a.fsh becomes "a.fsh:12: error: bad token",
        // without the column. A log line of another shape is quoted whole below.
        if (std::regex_match(first, m, std::regex(R"(^\s*\d+:(\d+)\(\d+\): (.*)$)"))) {
            return refuse(path + ":" + m[1].str() + ": " + m[2].str());
        }
        return refuse(path + ": error: does not compile: " + first);
    }
    Renderer::instance().reloadShaders();
    taken(path, "the programs are compiled again");
    return true;
}

bool LiveReload::applyDefinition(const std::string& path) {
    const std::string problem = xmlProblem(path, FileCap::Document, "Emitter");
    if (!problem.empty()) return refuse(problem);
    // Forgotten before loading, so that the load reads the changed file and not the remembered
    // definition.
    particles::forgetEmitterDefinition(path);
    const particles::EmitterDefinition definition = particles::loadEmitterDefinition(path);
    std::vector<particles::Emitter*> emitters;
    // Emitters are gathered first and restarted afterwards, so a restart cannot disturb the walk.
    // Finding none still counts as a reload, logged with 0.
    collectEmitters(&App::instance().stage, definition.source, emitters);
    for (particles::Emitter* emitter : emitters) emitter->restart(definition);
    taken(path, std::to_string(emitters.size()) + " emitter(s) started again");
    return true;
}

bool LiveReload::applyDocument(const std::string& path) {
    const std::string problem = xmlProblem(path, FileCap::Document);
    if (!problem.empty()) return refuse(problem);
    // The root factory loads scenes again, so the old document must be forgotten before the
    // rebuild. The whole root is replaced, whichever screen uses the file.
    forgetSceneDocument(path);
    if (!App::instance().rebuildRoot())
        return refuse(path + ": error: the screens do not build from it");
    taken(path, "the screens are built again");
    return true;
}

bool LiveReload::applyLocalization(const std::string& path) {
    const std::string problem = xmlProblem(path, FileCap::Localization);
    if (!problem.empty()) return refuse(problem);
    // The document parses (checked above); rows it cannot use were logged, the rest is taken.
    (void)reloadLocalization();
    // The table is read again before this, because scene texts take their words from it.
    if (!App::instance().rebuildRoot())
        return refuse(path + ": error: the screens do not build again");
    taken(path, "the texts are read again");
    return true;
}

// Opening the file only tests that it can be read; its content is left to whatever restarts the
// level.
bool LiveReload::applyLevel(const std::string& path) {
    File file(path, false);
    if (!file.open("rb", false)) return refuse(path + ": error: the level cannot be read");
    file.close();
    // The handler goes first, since it can restart just the level; without one, or when it
    // declines, the whole root is built again.
    if (m_levelHandler && m_levelHandler(path)) {
        taken(path, "the level starts again");
        return true;
    }
    if (!App::instance().rebuildRoot()) return refuse(path + ": error: nothing plays it again");
    taken(path, "the level starts again");
    return true;
}

}  // namespace zel
