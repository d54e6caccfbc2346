// Pictures decode, fonts load, shaders compile on the headless GL context, sound and music files
// are what their names say.

#include <GLES2/gl2.h>

#include <regex>
#include <sstream>

#include "tools/zel-run/CheckParts.h"
#include "zel/core/File.h"
#include "zel/render/ShaderTrial.h"
#include "zel/render/TTFFont.h"
#include "zel/resources/Image.h"

namespace zelrun {

namespace {

// A missing file, reported where it is named.
bool reportMissing(CheckContext& context, const std::string& path, const Use& from,
                   const char* what) {
    // True means the error has been reported and the caller must stop; false means the file is
    // there to be opened.
    if (fileExists(path)) return false;
    // A use in the game's code has no line to point at, so the error then stands at the missing
    // path itself.
    if (from.file.empty()) {
        context.report.error(path, 0, std::string("missing: the game's ") + what);
    } else {
        context.report.error(from.file, from.line,
                             std::string("the ") + what + " " + path + " is missing");
    }
    return true;
}

}  // namespace

void checkPicture(CheckContext& context, const std::string& path, const Use& from) {
    if (reportMissing(context, path, from, "picture")) return;
    zel::Image image(path, GL_CLAMP_TO_EDGE);
    const bool decoded = image.load();
    image.finish();
    // Both results are tested, as 0 is never the name of a GL texture: a load that succeeds but
    // leaves no texture is an error too.
    if (!decoded || image.texture == 0) {
        context.report.error(path, 0,
                             "the picture does not decode (used by " + describe(from) + ")");
    }
}

void checkFont(CheckContext& context, const std::string& path, const Use& from) {
    if (reportMissing(context, path, from, "font")) return;
    zel::TTFFont font(path, 12.0f);
    if (!font.isLoaded())
        context.report.error(path, 0, "the font does not load (used by " + describe(from) + ")");
}

void checkShader(CheckContext& context, const std::string& path) {
    // The length test comes first because size() - 4 would wrap around for a shorter path. Any
    // other ending is compiled with vertex false.
    const bool vertex = path.size() > 4 && path.compare(path.size() - 4, 4, ".vsh") == 0;
    const std::string source = zel::readFile(path, "rb", false, zel::FileCap::Shader);
    if (source.empty()) {
        context.report.error(path, 0, "empty or unreadable shader");
        return;
    }
    const zel::ShaderTrial trial = zel::compileShaderTrial(source, vertex);
    // The driver's lines read "0:LINE(COLUMN): error: MESSAGE".
    const std::regex located(R"(^\s*\d+:(\d+)\(\d+\): (error|warning): (.*)$)");
    // Going through c_str() ends the log at its first NUL, so nothing behind it is taken for a
    // line.
    std::istringstream lines(trial.log.c_str());
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, located)) continue;
        any = true;
        if (m[2] == "error") {
            context.report.error(path, std::stol(m[1]), m[3]);
        } else {
            context.report.warning(path, std::stol(m[1]), m[3]);
        }
    }
    // With no line in the located form, the whole log goes into one error without a line number.
    if (!trial.compiled && !any) context.report.error(path, 0, "does not compile: " + trial.log);
}

void checkSound(CheckContext& context, const std::string& path, const Use& from) {
    if (reportMissing(context, path, from, "sound")) return;
    const std::string bytes = zel::readFile(path, "rb", false, zel::FileCap::Sound);
    const bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    if (wav) {
        // "RIFF" is at byte 0 and "WAVE" at byte 8, after four size bytes that are not looked at,
        // hence the least length of 12. The samples are not decoded.
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 ||
            bytes.compare(8, 4, "WAVE") != 0) {
            context.report.error(path, 0, "not a WAV file (no RIFF/WAVE header)");
        }
        return;
    }
    const bool id3 = bytes.size() >= 3 && bytes.compare(0, 3, "ID3") == 0;
    // An MPEG frame starts with eleven set bits: FF, then the top three bits of the next byte. FF
    // FB passes, since FB & E0 is E0. The casts matter where char is signed and FF would compare
    // as -1.
    const bool frame = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                       (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
    if (!id3 && !frame)
        context.report.error(path, 0, "not an MP3 file (no ID3 tag or frame header)");
}

}  // namespace zelrun
