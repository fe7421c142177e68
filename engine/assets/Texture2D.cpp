/*
 * Keeps a picture's RGBA pixels and produces them again when needed. The pixels come from one of
 * three sources: a buffer that was copied or taken over, a picture file decoded on first use, or a
 * painter callback. The init, update and paint methods choose the source and bump version_, which
 * tells a back end that its copy is stale. getPixels() and readPixelsInBands() then deliver from
 * memory, painter or file, in that order. The release methods drop a copy only when some source
 * can still supply it, and holdPixels() resets the file and painter state whenever a complete
 * buffer moves in.
 */
#include "engine/assets/Texture2D.h"

#include <atomic>
#include <new>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/Image.h"
#include "engine/base/HeapTrim.h"

namespace engine {

namespace {
// Starts at 1, so the first texture gets id 1 and the header's default of 0 matches no constructed
// texture.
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
    // A texture whose init failed was never handed to autorelease, so it is deleted directly here;
    // deleting null does nothing when the allocation itself failed.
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

Texture2D::Texture2D() : id_(nextTextureId.fetch_add(1)) {}

// Runs the back end's release callback, so whatever that callback relies on must outlive the
// texture.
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
    // Swapping moves the buffer without copying; pixels_ stays untouched until the byte count is
    // confirmed, and on a mismatch the buffer is swapped back so that the image keeps its data.
    pixels.swap(image.getMutableData());
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        image.getMutableData().swap(pixels);
        return false;
    }
    pixels_.swap(pixels);
    holdPixels(width, height);
    return true;
}

bool Texture2D::initWithFile(const std::string& path, int width, int height, bool opaque) {
    if (path.empty() || width <= 0 || height <= 0 ||
        !Image::isWithinLimits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        return false;
    }
    // Swapping with an empty vector returns the storage, which clear() would keep; empty pixels_
    // is also what makes getPixels() go to the file.
    std::vector<uint8_t>().swap(pixels_);
    width_ = width;
    height_ = height;
    sourceFile_ = path;
    painter_ = nullptr;
    painterContext_ = nullptr;
    paintOnDemand_ = false;
    sourceFailed_ = false;
    hasAlpha_ = !opaque;
    // An opaque file settles the alpha question now. Otherwise hasAlpha_ is provisional until the
    // first decode scans the pixels.
    alphaKnown_ = opaque;
    ++version_;
    return true;
}

bool Texture2D::hasAlpha() const {
    if (!alphaKnown_) {
        // Decoding sets it; a picture that cannot be read counts as transparent.
        if (getPixels() == nullptr) {
            return true;
        }
    }
    return hasAlpha_;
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
    pixels_.assign(rgba, rgba + bytes);
    // Must follow the assign, because holdPixels() scans pixels_ for alpha.
    holdPixels(width, height);
    return true;
}

bool Texture2D::paintPixels(int width, int height, Painter paint, void* context) {
    if (paint == nullptr || width <= 0 || height <= 0 ||
        !Image::isWithinLimits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        return false;
    }
    // After releaseRemakeablePixels() a repaint only records the size and painter and bumps the
    // version; the painter runs when getPixels() or readPixelsInBands() asks. Alpha is unknown
    // until then.
    if (paintOnDemand_) {
        std::vector<uint8_t>().swap(pixels_);
        width_ = width;
        height_ = height;
        sourceFile_.clear();
        painter_ = paint;
        painterContext_ = context;
        alphaKnown_ = false;
        ++version_;
        return true;
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    paint(pixels_.data(), width, height, context);
    holdPixels(width, height);
    // Set after holdPixels(), which clears the painter; in the other order the texture would lose
    // its means of making these pixels again.
    painter_ = paint;
    painterContext_ = context;
    return true;
}

// Needs a painter to be set, which the callers check. Zeroing first means a painter starts from
// full transparency, with nothing left from the previous picture.
void Texture2D::paintInto(std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    painter_(rgba.data(), width_, height_, painterContext_);
}

void Texture2D::keepPaintedPixels() {
    if (painter_ == nullptr) {
        return;
    }
    // Paints if the pixels were let go, and has to run while painter_ is still set.
    getPixels();
    painter_ = nullptr;
    painterContext_ = nullptr;
    paintOnDemand_ = false;
}

void Texture2D::holdPixels(int width, int height) {
    width_ = width;
    height_ = height;
    sourceFile_.clear();
    painter_ = nullptr;
    painterContext_ = nullptr;
    paintOnDemand_ = false;
    hasAlpha_ = scanAlpha();
    alphaKnown_ = true;
    ++version_;
}

namespace {
bool anyTranslucent(const std::vector<uint8_t>& rgba) {
    // Alpha is the fourth byte of each pixel, so the scan reads indices 3, 7, 11 and so on. It
    // stops at the first value below 255, while an opaque picture is read to its end.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool Texture2D::scanAlpha() const {
    return anyTranslucent(pixels_);
}

// Although const, this fills the mutable pixels_ and alpha fields, so calls on one texture must
// not overlap between threads. The returned pointer holds only until the pixels are replaced or
// released.
const uint8_t* Texture2D::getPixels() const {
    if (pixels_.empty() && isValid() && painter_ != nullptr) {
        paintInto(pixels_);
        hasAlpha_ = scanAlpha();
        alphaKnown_ = true;
    }
    if (pixels_.empty() && isValid() && !sourceFile_.empty() && !sourceFailed_) {
        Image image;
        if (!image.initWithImageFile(sourceFile_)) {
            AssetWarnings::getInstance()->report(sourceFile_, image.getFailureText());
            // Remembered so that later calls return null without opening the file or reporting
            // again.
            sourceFailed_ = true;
            return nullptr;
        }
        // Callers size their reads by width_ and height_, so a buffer of another size must not be
        // accepted.
        if (image.getWidth() != width_ || image.getHeight() != height_) {
            AssetWarnings::getInstance()->report(sourceFile_, "changed size while the game ran");
            sourceFailed_ = true;
            return nullptr;
        }
        pixels_.swap(image.getMutableData());
        if (!alphaKnown_) {
            hasAlpha_ = scanAlpha();
            alphaKnown_ = true;
        }
    }
    return pixels_.empty() ? nullptr : pixels_.data();
}

namespace {
// Passes bands on only while the file still has the size the texture was made with.
struct BandCheck {
    Image::RowSink sink;
    void* context;
    const int* width;  // as the decoder reads them from the file, before any row
    const int* height;
    int expectedWidth;
    int expectedHeight;
    bool changedSize;
};

void checkBand(const uint8_t* rows, int firstRow, int rowCount, void* context) {
    auto* check = static_cast<BandCheck*>(context);
    // The pointers lead to locals of readPixelsInBands() that the decoder fills before the first
    // row. On a mismatch the rows are dropped, since the sink expects the texture's own
    // dimensions.
    if (*check->width != check->expectedWidth || *check->height != check->expectedHeight) {
        check->changedSize = true;
        return;
    }
    check->sink(rows, firstRow, rowCount, check->context);
}
}  // namespace

bool Texture2D::readPixelsInBands(int bandRows, Image::RowSink sink, void* context) const {
    if (sink == nullptr || !isValid()) {
        return false;
    }
    if (pixels_.empty() && painter_ != nullptr) {
        // One canvas for every painted picture on its way to a back end, kept at the largest
        // size painted so far, so a repaint allocates nothing.
        static std::vector<uint8_t> canvas;
        // The canvas is shared by all textures, so the sink must finish with the rows before it
        // returns: the next painted picture overwrites them. The picture arrives as one band of
        // height_ rows, whatever bandRows says.
        paintInto(canvas);
        hasAlpha_ = anyTranslucent(canvas);
        alphaKnown_ = true;
        sink(canvas.data(), 0, height_, context);
        return true;
    }
    // Unknown alpha forces a whole decode through getPixels(), because the band path below never
    // scans for transparency. That decode leaves the pixels in memory.
    if (!pixels_.empty() || !alphaKnown_) {
        const uint8_t* pixels = getPixels();
        if (pixels == nullptr) {
            return false;
        }
        sink(pixels, 0, height_, context);
        return true;
    }
    if (sourceFile_.empty() || sourceFailed_) {
        return false;
    }
    int width = 0;
    int height = 0;
    BandCheck check{sink, context, &width, &height, width_, height_, false};
    Image image;
    if (!image.readFileInBands(sourceFile_, bandRows, &checkBand, &check, width, height)) {
        AssetWarnings::getInstance()->report(sourceFile_, image.getFailureText());
        sourceFailed_ = true;
        return false;
    }
    // Compares the size again after decoding, which also covers a file that delivered no band to
    // checkBand().
    if (check.changedSize || width != width_ || height != height_) {
        AssetWarnings::getInstance()->report(sourceFile_, "changed size while the game ran");
        sourceFailed_ = true;
        return false;
    }
    return true;
}

bool Texture2D::releaseRemakeablePixels() {
    // Without a painter, or with nothing in memory, the file rule of releasePixels() decides.
    if (painter_ == nullptr || pixels_.empty()) {
        return releasePixels();
    }
    // Capacity rather than size, since a reused buffer can be larger than the current picture; it
    // must be read before the swap empties the vector.
    const std::size_t bytes = pixels_.capacity();
    std::vector<uint8_t>().swap(pixels_);
    paintOnDemand_ = true;
    HeapTrim::noteFreed(bytes);
    return true;
}

bool Texture2D::releasePixels() {
    if (sourceFile_.empty() || pixels_.empty()) {
        return false;
    }
    const std::size_t bytes = pixels_.capacity();
    std::vector<uint8_t>().swap(pixels_);
    HeapTrim::noteFreed(bytes);
    return true;
}

uint32_t Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* pixels = getPixels();
    if (pixels == nullptr) {
        return 0;
    }
    // Widening y first keeps the product out of int range limits. With width 4, pixel (2, 1)
    // starts at byte (1 * 4 + 2) * 4 = 24; opaque red there packs to 0xFF0000FF.
    const uint8_t* p = pixels + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Texture2D::setBackendHandle(void* handle, uint64_t uploadedVersion, BackendRelease release) {
    // The old handle is freed with its own callback before that is overwritten. Passing the same
    // handle again, as after a refresh in place, only updates the version and callback.
    if (handle != backendHandle_) {
        releaseBackendHandle();
    }
    backendHandle_ = handle;
    backendVersion_ = uploadedVersion;
    backendRelease_ = release;
}

void Texture2D::releaseBackendHandle() {
    if (backendHandle_ != nullptr && backendRelease_ != nullptr) {
        backendRelease_(backendHandle_);
    }
    // Clearing the handle makes a second call do nothing, so the destructor can follow an explicit
    // release without freeing twice.
    backendHandle_ = nullptr;
    backendRelease_ = nullptr;
    backendVersion_ = 0;
}

bool Texture2D::releaseBackendCopy() {
    if (backendHandle_ == nullptr || !mayHavePixels()) {
        return false;
    }
    releaseBackendHandle();
    // The driver's copy is as large as the picture; let the allocator hand it back.
    HeapTrim::noteFreed(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    return true;
}

}  // namespace engine
