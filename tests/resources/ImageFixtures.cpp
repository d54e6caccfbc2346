/*
 * Builds test inputs for image loading and inspects what comes out. Pixel buffers are encoded as
 * PNG, JPEG or PVR bytes and written to disk, usually below a temporary directory that is deleted
 * with its owner. After loading, a texture can be drawn into an offscreen target and read back as
 * RGBA bytes. The waiting helpers poll image state, with or without driving the manager, and a
 * recorder takes over the global log sinks so that tests can search the messages.
 */
#include "tests/resources/ImageFixtures.h"

#include <GLES2/gl2.h>
#include <jpeglib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "zel/core/Log.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

namespace restest {

TempDir::TempDir() {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zel-resources-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made ? made : "/tmp";
}

TempDir::~TempDir() {
    // The constructor falls back to "/tmp" itself when mkdtemp fails. That shared directory must
    // not be wiped, so only a directory created here is removed.
    if (m_path != "/tmp") {
        // The error_code overload reports failure through its argument, which keeps filesystem
        // errors from being thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

bool writePng(const std::string& path, const PngLayout& layout) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp so that a libpng error jumping back there does not skip the vector's
    // construction or destructor.
    std::vector<png_bytep> rows(size_t(layout.height));
    // libpng reports errors by jumping back to this point, where the call returns nonzero. The
    // cleanup then runs and the caller gets false; a partly written file may remain.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth,
                 layout.colorType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty()) {
        png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    }
    // Per-entry palette alpha takes precedence; the single transparent colour is used only when
    // paletteAlpha is empty.
    if (!layout.paletteAlpha.empty()) {
        png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()),
                     nullptr);
    } else if (layout.transparentColor) {
        png_color_16 color = layout.transparent;
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    png_write_info(png, info);
    // The stride comes from the data, so packed low-bit rows need no special case: 9 bytes over 3
    // rows gives 3 bytes per row. The height must be nonzero, and all rows must have equal length.
    const size_t rowBytes = layout.rows.size() / size_t(layout.height);
    for (int y = 0; y < layout.height; ++y) {
        rows[size_t(y)] = const_cast<png_bytep>(layout.rows.data()) + size_t(y) * rowBytes;
    }
    // Takes the whole image at once because Adam7 output goes over the rows in several passes.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

// Gives each position a predictable colour that tests can recompute: (2, 1) yields 87, 71, 139.
// Values wrap at 256, so x = 7 gives red 287 - 256 = 31.
void rgbAt(int x, int y, uint8_t out[3]) {
    out[0] = uint8_t(40 * x + 7);
    out[1] = uint8_t(60 * y + 11);
    out[2] = uint8_t(13 * (x + y) + 100);
}

// Sets only the size and rows, so the default bit depth and colour type of PngLayout must describe
// three 8-bit channels.
bool writeRgbPng(const std::string& path, int width, int height) {
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.rows.resize(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) rgbAt(x, y, &layout.rows[(size_t(y) * width + x) * 3]);
    }
    return writePng(path, layout);
}

// Compresses in memory one scanline at a time. The pixels must hold width * height * components
// tightly packed bytes, and any component count other than 1 is declared as RGB.
std::vector<uint8_t> jpegBytes(int width, int height, int components,
                               const std::vector<uint8_t>& pixels, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and zero size, libjpeg allocates the output itself and may replace it as
    // it grows. The final pointer and size are valid only after jpeg_finish_compress, and the
    // caller must free the buffer.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set first; quality is then applied on
    // top of them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) +
                       size_t(cinfo.next_scanline) * size_t(width) * size_t(components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

bool writeJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& pixels, int quality) {
    return writeBytes(path, jpegBytes(width, height, components, pixels, quality));
}

// Lays out a 52-byte header, metadataSize zero bytes and then the data. Header fields not written
// below stay zero.
std::vector<uint8_t> pvrFile(uint64_t pixelFormat, uint32_t width, uint32_t height,
                             const std::vector<uint8_t>& data, uint32_t metadataSize) {
    std::vector<uint8_t> bytes(52 + metadataSize, 0);
    // Stores the low byte first whatever the host's byte order: 0x03525650 becomes 50 56 52 03.
    auto put32 = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
    };
    put32(0, 0x03525650);
    // The 64-bit format is split into two words, low half first.
    put32(8, uint32_t(pixelFormat));
    put32(12, uint32_t(pixelFormat >> 32));
    put32(24, height);
    put32(28, width);
    put32(32, 1);  // depth
    put32(36, 1);  // surfaces
    put32(40, 1);  // faces
    put32(44, 1);  // MIP levels
    put32(48, metadataSize);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A failed open leaves the stream in a failed state, so the write does nothing and the result is
// false.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be opened
// gives an empty vector, just like an empty file.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {

// Builds the program on first use and caches its name for the whole process, so later calls need a
// GL context in which that name is still valid.
GLuint passThroughProgram() {
    static GLuint program = 0;
    if (program) return program;
    const char* vs =
        "attribute vec2 p; varying vec2 uv;\n"
        "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs =
        "precision highp float; varying vec2 uv; uniform sampler2D t;\n"
        "void main() { gl_FragColor = texture2D(t, uv); }\n";
    auto compile = [](GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    // Attribute locations take effect at link time, so this must come before glLinkProgram. The
    // quad in readTexture relies on slot 0.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    return program;
}

}  // namespace

// Draws the texture over a target of the given size and reads that back, which also works for
// formats that cannot be attached to a framebuffer. Returns width * height * 4 bytes starting with
// the row at v = 0, or an empty vector on failure.
std::vector<uint8_t> readTexture(uint32_t texture, int width, int height) {
    // Keep every piece of GL state this changes, so the code under test sees no difference.
    GLint previousFbo = 0, previousProgram = 0, previousTexture = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint arrays[3] = {};
    for (GLuint i = 0; i < 3; ++i)
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &arrays[i]);

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    std::vector<uint8_t> out;
    GLuint target = 0;  // an RGBA8 texture: renderable here and exact to the byte
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        // Grey fill makes the result defined even where the draw leaves pixels untouched.
        glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        GLuint program = passThroughProgram();
        glUseProgram(program);
        // The sampler reads unit 0, so that unit must be the active one for the bind below to
        // reach it.
        glUniform1i(glGetUniformLocation(program, "t"), 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        for (GLuint i = 1; i < 3; ++i) glDisableVertexAttribArray(i);
        // Corners run from -1 to 1, which the vertex shader maps to uv 0 to 1. This is client
        // memory, so no GL_ARRAY_BUFFER may be bound, and it must live until the draw call.
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        out.resize(size_t(width) * size_t(height) * 4);
        // Rows are read without padding, matching the size given to out.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        // An error still pending from before this call also empties the result.
        if (glGetError() != GL_NO_ERROR) out.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &target);

    glUseProgram(GLuint(previousProgram));
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Both switches were only turned off above, so they need action only if they had been on.
    if (blend) glEnable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    for (GLuint i = 0; i < 3; ++i) {
        if (arrays[i])
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    return out;
}

namespace {

// Polls about once a millisecond for up to ten seconds. The condition is tested first, so work
// already done returns true without an update, and a null manager means waiting only.
template <typename Done>
bool waitFor(Done done, zel::ResourceManager* manager) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (manager) manager->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

// Runs update() on the calling thread until every image is ready. An empty list succeeds at once.
bool finishAll(zel::ResourceManager& manager, const std::vector<zel::Image*>& images) {
    return waitFor(
        [&] {
            for (zel::Image* image : images) {
                if (!image->isReady()) return false;
            }
            return true;
        },
        &manager);
}

// Never calls update(), so it returns true only if loading advances elsewhere. The comparison
// relies on enum order: states after Loaded count as well.
bool waitLoaded(const std::vector<zel::Image*>& images) {
    return waitFor(
        [&] {
            for (zel::Image* image : images) {
                if (image->state.load() < zel::Resource::Loaded) return false;
            }
            return true;
        },
        nullptr);
}

// The sinks capture this and are global, so the recorder must stay at its address while installed,
// and a second recorder takes over from the first. The mutex lets messages arrive from other
// threads while a test reads.
LogRecorder::LogRecorder() {
    zel::Log::setLineSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    });
    zel::Log::setBoxSink([this](const std::string&, const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boxes.push_back(text);
    });
}

LogRecorder::~LogRecorder() {
    // Clears the sinks instead of restoring earlier ones, so no callback is left pointing at the
    // destroyed object.
    zel::Log::setLineSink(nullptr);
    zel::Log::setBoxSink(nullptr);
}

// Returns a copy, so callers can iterate without the lock while logging continues.
std::vector<std::string> LogRecorder::lines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogRecorder::boxes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes;
}

// Matches any part of a line. It must not lock m_mutex itself, because lines() does and the mutex
// is not recursive.
bool LogRecorder::sawLine(const std::string& part) {
    for (const std::string& line : lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Unlike sawLine, this needs the whole text to be equal; the first string passed to the box sink
// is not recorded.
bool LogRecorder::sawBox(const std::string& text) {
    for (const std::string& box : boxes()) {
        if (box == text) return true;
    }
    return false;
}

}  // namespace restest
