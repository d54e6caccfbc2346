#include "zel/resources/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cinttypes>

#include "zel/core/ContentPath.h"
#include "zel/core/Log.h"
#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"
#include "zel/resources/ImageLoader.h"
#include "zel/resources/ImageLoaderJPG.h"
#include "zel/resources/ImageLoaderPNG.h"
#include "zel/resources/ImageLoaderPVR.h"
#include "zel/resources/PictureAtlas.h"
#include "zel/resources/ResourceManager.h"

namespace zel {

namespace {

// The pixel bytes reserved by every image alive (decoding runs on the loading thread).
std::atomic<uint64_t> g_pixelBytes{0};
std::atomic<uint64_t> g_pixelBudget{Image::MaxAllPixelBytes};

size_t extensionStart(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::string::npos;
    if (path.find('/', dot) != std::string::npos) return std::string::npos;
    return dot;
}

}  // namespace

std::string Image::extensionOf(const std::string& path) {
    size_t dot = extensionStart(path);
    if (dot == std::string::npos) return {};
    std::string ext = path.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string Image::normalizedName(const std::string& spelt) {
    const std::string path = normalPath(spelt);
    size_t dot = extensionStart(path);
    if (dot == std::string::npos) return path;
    return path.substr(0, dot) + extensionOf(path);
}

Image::Image(const std::string& spelt, uint32_t wrapMode) : format(GL_RGBA), wrapMode(wrapMode) {
    name = normalizedName(spelt);
    // The loader opens the path in its normal form, the one file the name keys, with the
    // extension as given: Linux file names are case-sensitive.
    const std::string path = normalPath(spelt);
    const std::string ext = extensionOf(path);
    if (ext == ".png") {
        loader = std::make_unique<ImageLoaderPNG>(path, *this);
    } else if (ext == ".jpg" || ext == ".jpeg") {
        loader = std::make_unique<ImageLoaderJPG>(path, *this);
    } else if (ext == ".pvr") {
        loader = std::make_unique<ImageLoaderPVR>(path, *this);
    } else {
        Log::alert("Unsupported format");
        return;
    }
    // A header that does not read is logged by the loader and leaves the size 0 x 0; the load
    // then decodes nothing and the image draws as nothing.
    (void)loader->readHeader();
    ZEL_GL_CHECK(glGenTextures(1, &texture));
}

Image::~Image() {
    releasePixelBytes();
    if (!packed()) Renderer::deleteTexture(texture);  // a page belongs to the atlas
}

uint64_t Image::pixelBytesInUse() { return g_pixelBytes.load(); }
uint64_t Image::pixelBudget() { return g_pixelBudget.load(); }
void Image::setPixelBudget(uint64_t bytes) { g_pixelBudget.store(bytes); }

void Image::releasePixelBytes() {
    g_pixelBytes.fetch_sub(m_reserved);
    m_reserved = 0;
}

bool Image::load() {
    if (!loader) return false;
    // The size the header promised (a PVR file's bytes are its pixels, read already).
    const uint64_t perPixel = format == GL_ALPHA ? 1 : format == GL_RGB ? 3 : 4;
    const uint64_t bytes =
        extensionOf(name) == ".pvr"
            ? uint64_t(pixels.size())
            : uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0)) * perPixel;
    releasePixelBytes();
    const uint64_t budget = pixelBudget();
    uint64_t inUse = g_pixelBytes.load();
    do {
        const uint64_t left = budget - std::min(inUse, budget);
        if (bytes > left) {
            Log::alert("Error: '%s' needs %" PRIu64
                       " bytes of pixels; the pictures loaded leave %" PRIu64 " of the %" PRIu64
                       " all pictures may take",
                       name.c_str(), bytes, left, budget);
            std::vector<uint8_t>().swap(pixels);
            return false;
        }
    } while (!g_pixelBytes.compare_exchange_weak(inUse, inUse + bytes));
    m_reserved = bytes;
    if (loader->decode()) return true;
    releasePixelBytes();
    return false;
}

namespace {

// A texture name without an image samples as opaque black in GL ES, so an image whose file
// could not be used would draw as a black box. It gets one transparent texel instead.
void uploadTransparentTexel(uint32_t texture) {
    static const uint8_t clear[4] = {0, 0, 0, 0};
    Renderer::instance().bindTexture(texture);
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    ZEL_GL_CHECK(
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear));
    Renderer::textureChanged(texture);
}

}  // namespace

void Image::finish() {
    if (pixels.empty() && texture == 0) return;  // unsupported format: nothing to draw with
    if (packed()) {
        // Into the image's place in its atlas page; a refused upload leaves the place clear.
        if (!PictureAtlas::instance().upload(*this)) {
            std::vector<uint8_t>().swap(pixels);
            PictureAtlas::instance().upload(*this);
            releasePixelBytes();
        }
        std::vector<uint8_t>().swap(pixels);
        return;
    }

    // Textures are bound through the renderer, so its cache stays true; the image's texture is
    // left bound.
    if (pixels.empty()) {
        uploadTransparentTexel(texture);
    } else if (extensionOf(name) == ".pvr") {
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) Log::print("Error: glGetError(): %d", int(error));
        if (ImageLoaderPVR::loadTexture(pixels.data(), pixels.size(), &texture)) {
            ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapMode)));
            ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapMode)));
        } else {
            Log::alert("Error loading texture %s", name.c_str());
            uploadTransparentTexel(texture);
        }
    } else {
        Renderer& renderer = Renderer::instance();
        renderer.bindTexture(texture);
        ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapMode)));
        ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapMode)));
        ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        // Rows are packed exactly as the decoders lay them out (a 5-pixel RGB row is 15 bytes).
        renderer.setUnpackAlignment(1);
        // Judged by its own error, unwrapped: a texture the GL has no memory for is reported and
        // the image draws as nothing, not as a success.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels.data());
        Renderer::textureChanged(texture);
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            Log::alert(error == GL_OUT_OF_MEMORY ? "Error: no memory for the %dx%d texture of '%s'"
                                                 : "Error: the %dx%d texture of '%s' was refused",
                       width, height, name.c_str());
            uploadTransparentTexel(texture);
            releasePixelBytes();
        }
    }

    std::vector<uint8_t>().swap(pixels);
}

Image* getImage(const std::string& path, uint32_t wrapMode) {
    ResourceManager& manager = ResourceManager::instance();
    // Looked up under the name the image registers, so "a.PNG" finds "a.png".
    if (Image* image = dynamic_cast<Image*>(manager.find(Image::normalizedName(path))))
        return image;
    Image* image = new Image(path, wrapMode);
    PictureAtlas::instance().place(*image);  // a small picture of a packed folder
    manager.add(image, true);
    return image;
}

}  // namespace zel
