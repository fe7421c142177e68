#include "engine/assets/Texture2D.h"

#include <atomic>
#include <new>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/Image.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}  // namespace

Texture2D* Texture2D::create() {
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr) {
        texture->autorelease();
    }
    return texture;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr && texture->initWithImage(image)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

Texture2D* Texture2D::createWithData(const uint8_t* rgba, int width, int height) {
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr && texture->initWithData(rgba, width, height)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

Texture2D::Texture2D() : _id(nextTextureId.fetch_add(1)) {}

Texture2D::~Texture2D() {
    releaseBackendHandle();
}

bool Texture2D::initWithImage(const Image& image) {
    if (!image.isValid()) {
        return false;
    }
    return storePixels(image.getData().data(), image.getWidth(), image.getHeight());
}

bool Texture2D::initWithImage(Image&& image) {
    if (!image.isValid() || !Image::isWithinLimits(static_cast<uint64_t>(image.getWidth()),
                                                   static_cast<uint64_t>(image.getHeight()))) {
        return false;
    }
    const int width = image.getWidth();
    const int height = image.getHeight();
    std::vector<uint8_t> pixels;
    pixels.swap(image.getMutableData());
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        image.getMutableData().swap(pixels);
        return false;
    }
    _pixels.swap(pixels);
    _width = width;
    _height = height;
    _sourceFile.clear();
    _hasAlpha = scanAlpha();
    _alphaKnown = true;
    ++_version;
    return true;
}

bool Texture2D::initWithFile(const std::string& path, int width, int height, bool opaque) {
    if (path.empty() || width <= 0 || height <= 0 ||
        !Image::isWithinLimits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        return false;
    }
    std::vector<uint8_t>().swap(_pixels);
    _width = width;
    _height = height;
    _sourceFile = path;
    _sourceFailed = false;
    _hasAlpha = !opaque;
    _alphaKnown = opaque;
    ++_version;
    return true;
}

bool Texture2D::hasAlpha() const {
    if (!_alphaKnown) {
        // Decoding sets it; a picture that cannot be read counts as transparent.
        if (getPixels() == nullptr) {
            return true;
        }
    }
    return _hasAlpha;
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height) {
    return storePixels(rgba, width, height);
}

bool Texture2D::updateData(const uint8_t* rgba, int width, int height) {
    return storePixels(rgba, width, height);
}

bool Texture2D::storePixels(const uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0 ||
        !Image::isWithinLimits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // assign() keeps the capacity, so a label re-rasterising at the same size allocates nothing.
    _pixels.assign(rgba, rgba + bytes);
    _width = width;
    _height = height;
    _sourceFile.clear();
    _hasAlpha = scanAlpha();
    _alphaKnown = true;
    ++_version;
    return true;
}

bool Texture2D::scanAlpha() const {
    for (std::size_t i = 3; i < _pixels.size(); i += 4) {
        if (_pixels[i] != 255) {
            return true;
        }
    }
    return false;
}

const uint8_t* Texture2D::getPixels() const {
    if (_pixels.empty() && isValid() && !_sourceFile.empty() && !_sourceFailed) {
        Image image;
        if (!image.initWithImageFile(_sourceFile)) {
            AssetWarnings::getInstance()->report(_sourceFile, image.getFailureText());
            _sourceFailed = true;
            return nullptr;
        }
        if (image.getWidth() != _width || image.getHeight() != _height) {
            AssetWarnings::getInstance()->report(_sourceFile, "changed size while the game ran");
            _sourceFailed = true;
            return nullptr;
        }
        _pixels.swap(image.getMutableData());
        if (!_alphaKnown) {
            _hasAlpha = scanAlpha();
            _alphaKnown = true;
        }
    }
    return _pixels.empty() ? nullptr : _pixels.data();
}

bool Texture2D::releasePixels() {
    if (_sourceFile.empty() || _pixels.empty()) {
        return false;
    }
    std::vector<uint8_t>().swap(_pixels);
    return true;
}

uint32_t Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const uint8_t* pixels = getPixels();
    if (pixels == nullptr) {
        return 0;
    }
    const uint8_t* p = pixels + (static_cast<std::size_t>(y) * _width + x) * 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Texture2D::setBackendHandle(void* handle, uint64_t uploadedVersion, BackendRelease release) {
    if (handle != _backendHandle) {
        releaseBackendHandle();
    }
    _backendHandle = handle;
    _backendVersion = uploadedVersion;
    _backendRelease = release;
}

void Texture2D::releaseBackendHandle() {
    if (_backendHandle != nullptr && _backendRelease != nullptr) {
        _backendRelease(_backendHandle);
    }
    _backendHandle = nullptr;
    _backendRelease = nullptr;
    _backendVersion = 0;
}

}  // namespace engine
