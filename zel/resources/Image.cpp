#include "zel/resources/Image.h"

#include <GLES2/gl2.h>

#include <cctype>

#include "zel/core/ContentPath.h"
#include "zel/core/Log.h"
#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"
#include "zel/resources/ImageLoader.h"
#include "zel/resources/ImageLoaderJPG.h"
#include "zel/resources/ImageLoaderPNG.h"
#include "zel/resources/ImageLoaderPVR.h"
#include "zel/resources/ResourceManager.h"

namespace zel {

namespace {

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
    loader->readHeader();
    ZEL_GL_CHECK(glGenTextures(1, &texture));
}

Image::~Image() { Renderer::deleteTexture(texture); }

bool Image::load() { return loader ? loader->decode() : false; }

namespace {

// A texture name without an image samples as opaque black in GL ES, so an image whose file
// could not be used would draw as a black box. It gets one transparent texel instead.
void uploadTransparentTexel(uint32_t texture) {
    static const uint8_t clear[4] = {0, 0, 0, 0};
    Renderer::instance().bindTexture(texture);
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    ZEL_GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear));
}

}  // namespace

void Image::finish() {
    if (pixels.empty() && texture == 0) return;  // unsupported format: nothing to draw with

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
        ZEL_GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format,
                                  GL_UNSIGNED_BYTE, pixels.data()));
    }

    std::vector<uint8_t>().swap(pixels);
}

Image* getImage(const std::string& path, uint32_t wrapMode) {
    ResourceManager& manager = ResourceManager::instance();
    // Looked up under the name the image registers, so "a.PNG" finds "a.png".
    if (Image* image = dynamic_cast<Image*>(manager.find(Image::normalizedName(path)))) return image;
    Image* image = new Image(path, wrapMode);
    manager.add(image, true);
    return image;
}

}  // namespace zel
