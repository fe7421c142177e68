#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

// A picture ready to draw: RGBA8 pixels (rows from the top, straight alpha) kept in memory, plus
// a slot in which a rendering back end keeps its own copy (for example an SDL_Texture). No GPU
// work happens here: back ends compare getVersion() with the version they uploaded and refresh
// lazily, so replacing the pixels is cheap for the scene.
//
// One pixel is one design point: getContentSize() equals the pixel size.
class Texture2D : public Ref {
public:
    enum class Filter {
        Linear,   // smooth scaling (default)
        Nearest,  // crisp pixels
    };

    // Frees the back end's copy. Called with the handle when the texture dies or the handle is
    // replaced.
    using BackendRelease = void (*)(void* handle);

    static Texture2D* create();
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createWithData(const uint8_t* rgba, int width, int height);
    ~Texture2D() override;

    // Takes a copy of the image's pixels. false (texture unchanged) for an empty image.
    bool initWithImage(const Image& image);
    // Takes the image's pixels over (the image is left empty). Same rules.
    bool initWithImage(Image&& image);
    // A texture of a picture file whose size is known (Image::readHeader) and whose pixels are
    // decoded when first asked for: a picture the game never shows is never decoded. `opaque`:
    // the file says it has no transparency. A file that turns out damaged then is said once
    // (AssetWarnings) and the texture has no pixels (back ends draw nothing with it).
    bool initWithFile(const std::string& path, int width, int height, bool opaque);
    // Takes a copy of width × height RGBA8 pixels. false (unchanged) for null data or a size out
    // of range (see Image::isWithinLimits).
    bool initWithData(const uint8_t* rgba, int width, int height);
    // Replaces the pixels, reusing the storage when it is large enough. Same rules as above.
    bool updateData(const uint8_t* rgba, int width, int height);
    // Replaces the pixels with width × height RGBA8 ones, all zero, that `paint` then draws on in
    // place (rows from the top), reusing the storage when it is large enough: a picture made on
    // the CPU needs no canvas of its own besides. Once a back end has let painted pixels go
    // (releaseRemakeablePixels), later pictures are painted only when asked for, straight into
    // the back end's upload. `paint` and `context` must stay valid for as long as the texture
    // may be asked for its pixels, or until keepPaintedPixels(). false (unchanged, `paint` not
    // called) for a size out of range.
    using Painter = void (*)(uint8_t* rgba, int width, int height, void* context);
    bool paintPixels(int width, int height, Painter paint, void* context);
    // Paints the picture into memory if it is not there and forgets the painter, so that the
    // texture stands alone (its painter's owner is going away).
    void keepPaintedPixels();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    bool isValid() const { return width_ > 0 && height_ > 0; }
    // width × height × 4 bytes; read again from the source file when they were let go (null when
    // that fails).
    const uint8_t* getPixels() const;
    // Hands the pixels to `sink` in bands of up to `bandRows` rows (top first) and keeps no
    // copy: from memory when they are held, else from the source file, a JPEG decoded band by
    // band, so that a back end making its own copy never has the whole picture beside it. A
    // picture whose transparency is not known yet is decoded whole, as by getPixels(). false
    // when there are no pixels (a file that fails is said once, as by getPixels(), and not read
    // again); rows already handed over are then to be thrown away.
    bool readPixelsInBands(int bandRows, Image::RowSink sink, void* context) const;
    // The RGBA of one pixel (x from the left, y from the top), packed r | g<<8 | b<<16 | a<<24;
    // 0 outside.
    uint32_t getPixel(int x, int y) const;
    // Whether any pixel is less than fully opaque (decodes a picture that is not read yet, unless
    // its file says it is opaque; true when it cannot be read).
    bool hasAlpha() const;

    // A process-wide unique id (never reused) and a counter bumped on every pixel change.
    uint64_t getId() const { return id_; }
    uint64_t getVersion() const { return version_; }

    // The picture file the pixels were decoded from (set by the texture cache), so that they can
    // be let go once a GPU holds them and read again if ever needed. Cleared by new pixels.
    void setSourceFile(const std::string& path) { sourceFile_ = path; }
    const std::string& getSourceFile() const { return sourceFile_; }
    // Frees the pixels when they can be read again from the source file (a back end calls this
    // once its own copy is made); false (kept) otherwise.
    bool releasePixels();
    // The same for pixels a painter can make again too: for a back end that keeps its own copy
    // and uploads again through readPixelsInBands(). From then on the painter's pictures are
    // painted only when asked for.
    bool releaseRemakeablePixels();
    // Whether the pixels are in memory now.
    bool hasPixelsInMemory() const { return !pixels_.empty(); }
    // Whether there are pixels to be had: in memory, or from a source file not found damaged.
    bool mayHavePixels() const {
        return !pixels_.empty() || (isValid() && painter_ != nullptr) ||
               (isValid() && !sourceFile_.empty() && !sourceFailed_);
    }

    void setFilter(Filter filter) { filter_ = filter; }
    Filter getFilter() const { return filter_; }
    void setAntiAliasTexParameters() { filter_ = Filter::Linear; }
    void setAliasTexParameters() { filter_ = Filter::Nearest; }

    // --- back-end slot ---------------------------------------------------------------------------
    void* getBackendHandle() const { return backendHandle_; }
    // The pixel version the handle holds; compare with getVersion().
    uint64_t getBackendVersion() const { return backendVersion_; }
    // Stores a handle (the previous one is released first, unless it is the same).
    void setBackendHandle(void* handle, uint64_t uploadedVersion, BackendRelease release);
    // Releases and forgets the handle (e.g. when the back end shuts down).
    void releaseBackendHandle();
    // Lets the back end's copy go for a picture that will not be drawn for a long while, when the
    // pixels can be had again (in memory, from a painter, or from the source file): the next draw
    // uploads them anew. false (the copy is kept) when there is none or it could not be made
    // again.
    bool releaseBackendCopy();

protected:
    Texture2D();

private:
    bool storePixels(const uint8_t* rgba, int width, int height);
    // pixels_ now holds a whole picture of this size, no longer read from a file.
    void holdPixels(int width, int height);
    bool scanAlpha() const;
    // Paints the picture into `rgba` (cleared to width × height first).
    void paintInto(std::vector<uint8_t>& rgba) const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;  // empty once released; refilled by getPixels()
    std::string sourceFile_;
    mutable bool hasAlpha_ = false;
    mutable bool alphaKnown_ = true;  // false until a picture read lazily has been decoded
    mutable bool sourceFailed_ = false;
    Painter painter_ = nullptr;  // makes the pixels again, when set
    void* painterContext_ = nullptr;
    bool paintOnDemand_ = false;  // a back end holds its own copy: pictures are not kept
    uint64_t id_ = 0;
    uint64_t version_ = 0;
    Filter filter_ = Filter::Linear;

    void* backendHandle_ = nullptr;
    uint64_t backendVersion_ = 0;
    BackendRelease backendRelease_ = nullptr;
};

}  // namespace engine
