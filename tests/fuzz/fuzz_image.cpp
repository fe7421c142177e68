// The image loader on any bytes: decoding either fails with a reason and leaves the image empty,
// or gives a picture within the size limits whose pixels survive a PNG round trip exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/assets/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    const bool decoded = image.initWithImageData(data, size);
    if (decoded != image.isValid() ||
        decoded != (image.getFailure() == engine::Image::Failure::None) ||
        decoded != image.getFailureText().empty()) {
        std::abort();
    }
    if (!decoded) {
        if (!image.getData().empty() || image.getWidth() != 0 || image.getHeight() != 0) {
            std::abort();  // a failure must leave nothing half made
        }
        return 0;
    }
    if (!engine::Image::isWithinLimits(static_cast<uint64_t>(image.getWidth()),
                                       static_cast<uint64_t>(image.getHeight())) ||
        image.getData().size() != static_cast<size_t>(image.getWidth()) * image.getHeight() * 4) {
        std::abort();
    }
    // Small pictures only: encoding a large one would slow the run down without finding more.
    if (image.getData().size() <= 64 * 1024) {
        const std::vector<uint8_t> png = image.encodePNG();
        engine::Image again;
        if (png.empty() || !again.initWithImageData(png.data(), png.size()) ||
            again.getWidth() != image.getWidth() || again.getHeight() != image.getHeight() ||
            again.getData() != image.getData()) {
            std::abort();
        }
    }
    return 0;
}
