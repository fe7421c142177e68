/*
 * Keeps a picture's pixels in memory and numbers each change, so a back end can tell when its own
 * copy is stale. The factories return autoreleased textures, and the pixels enter through
 * storePixels(), which checks the input, copies it, rescans the alpha and raises the version. The
 * back-end slot is separate: new pixels leave the handle in place, and its recorded version falls
 * behind until the back end refreshes it.
 */
#include "engine/assets/Texture2D.h"

#include <atomic>
#include <new>

#include "engine/assets/Image.h"

namespace engine {

namespace {
// Counting starts at 1, so no texture gets id 0 from here; the atomic add keeps ids distinct
// across threads.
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
    // The texture was not autoreleased yet, so it is deleted directly; deleting null after a
    // failed allocation does nothing.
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
    // Both sides are widened before multiplying, so the product is not computed in int. A 3 × 2
    // picture takes 24 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // assign() keeps the capacity, so a label re-rasterising at the same size allocates nothing.
    _pixels.assign(rgba, rgba + bytes);
    _width = width;
    _height = height;
    _hasAlpha = false;
    // Alpha is the fourth byte of each pixel: a 2 × 1 picture is tested at bytes 3 and 7.
    for (std::size_t i = 3; i < bytes; i += 4) {
        if (_pixels[i] != 255) {
            _hasAlpha = true;
            break;
        }
    }
    ++_version;
    return true;
}

uint32_t Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Texture2D::setBackendHandle(void* handle, uint64_t uploadedVersion, BackendRelease release) {
    // Storing the same handle again, as after a refresh in place, must not free it; only its
    // version and release function change.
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
