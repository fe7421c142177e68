// Pictures made on the CPU (labels) are painted straight into a texture's own storage, so they
// are held once, and repainting one of the same size allocates nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "alloc/AllocationCounter.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"

namespace {

struct Painting {
    int calls = 0;
    bool cleared = true;  // every byte was 0 when handed over
    uint8_t alpha = 255;  // what the painter writes into every pixel's alpha
};

void paintGrey(uint8_t* rgba, int width, int height, void* context) {
    auto* painting = static_cast<Painting*>(context);
    ++painting->calls;
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    for (std::size_t i = 0; i < bytes; ++i) {
        painting->cleared = painting->cleared && rgba[i] == 0;
        rgba[i] = (i % 4 == 3) ? painting->alpha : 128;
    }
}

}  // namespace

TEST(TexturePainting, PaintsClearedPixelsInPlaceAndRefusesSizesNoTextureHolds) {
    engine::Texture2D* texture = engine::Texture2D::create();
    ASSERT_NE(texture, nullptr);
    texture->retain();

    Painting first;
    first.alpha = 200;
    const uint64_t version = texture->getVersion();
    ASSERT_TRUE(texture->paintPixels(6, 4, &paintGrey, &first));
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.cleared);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    EXPECT_GT(texture->getVersion(), version);  // back ends upload it again
    EXPECT_TRUE(texture->hasAlpha());
    EXPECT_EQ(texture->getPixel(5, 3), 128u | 128u << 8 | 128u << 16 | 200u << 24);

    // The same size again: the old picture is cleared away, nothing is allocated, and the
    // pixels are where they were.
    const uint8_t* storage = texture->getPixels();
    Painting again;
    std::size_t allocations = morvek_test::countAllocations(
        [&] { EXPECT_TRUE(texture->paintPixels(6, 4, &paintGrey, &again)); });
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(again.cleared);
    EXPECT_EQ(texture->getPixels(), storage);
    EXPECT_FALSE(texture->hasAlpha());
    // Smaller still fits.
    allocations = morvek_test::countAllocations(
        [&] { EXPECT_TRUE(texture->paintPixels(3, 2, &paintGrey, &again)); });
    EXPECT_EQ(allocations, 0u);

    struct Refused {
        const char* what;
        int width, height;
        engine::Texture2D::Painter paint;
    };
    const int tooLarge = engine::Image::MAX_DIMENSION + 1;
    const Refused refused[] = {
        {"no width", 0, 4, &paintGrey},
        {"negative height", 4, -1, &paintGrey},
        {"wider than any texture", tooLarge, 1, &paintGrey},
        {"no painter", 4, 4, nullptr},
    };
    for (const Refused& r : refused) {
        Painting none;
        const uint64_t before = texture->getVersion();
        EXPECT_FALSE(texture->paintPixels(r.width, r.height, r.paint, &none)) << r.what;
        EXPECT_EQ(none.calls, 0) << r.what;
        EXPECT_EQ(texture->getVersion(), before) << r.what;
        EXPECT_EQ(texture->getPixelsWide(), 3) << r.what;
        EXPECT_EQ(texture->getPixelsHigh(), 2) << r.what;
    }
    texture->release();
}

namespace {
void collectRows(const uint8_t* rows, int firstRow, int rowCount, void* context) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    EXPECT_EQ(firstRow, 0);
    out->assign(rows, rows + static_cast<std::size_t>(rowCount) * 6 * 4);
}
}  // namespace

TEST(TexturePainting, OnceABackEndHoldsTheCopyPicturesArePaintedOnlyWhenAskedFor) {
    engine::Texture2D* texture = engine::Texture2D::create();
    texture->retain();
    Painting painting;
    painting.alpha = 255;
    ASSERT_TRUE(texture->paintPixels(6, 4, &paintGrey, &painting));
    EXPECT_EQ(painting.calls, 1) << "painted at once while no back end has let go";

    // A back end that keeps no CPU copy of its own (SDL's) leaves painted pixels alone.
    EXPECT_FALSE(texture->releasePixels());
    EXPECT_TRUE(texture->hasPixelsInMemory());
    // One that does (GL) lets them go: they can be painted again.
    ASSERT_TRUE(texture->releaseRemakeablePixels());
    EXPECT_FALSE(texture->hasPixelsInMemory());
    EXPECT_TRUE(texture->mayHavePixels());

    const uint64_t version = texture->getVersion();
    painting.alpha = 90;
    ASSERT_TRUE(texture->paintPixels(6, 4, &paintGrey, &painting));
    EXPECT_EQ(painting.calls, 1) << "a new picture waits until it is asked for";
    EXPECT_GT(texture->getVersion(), version);
    EXPECT_FALSE(texture->hasPixelsInMemory());

    std::vector<uint8_t> uploaded;
    ASSERT_TRUE(texture->readPixelsInBands(64, &collectRows, &uploaded));
    EXPECT_EQ(painting.calls, 2);
    ASSERT_EQ(uploaded.size(), 6u * 4u * 4u);
    EXPECT_EQ(uploaded[3], 90);
    EXPECT_FALSE(texture->hasPixelsInMemory()) << "painted straight into the upload";
    EXPECT_TRUE(texture->hasAlpha());

    // The picture's owner goes away: the texture paints it into memory and stands alone.
    texture->keepPaintedPixels();
    EXPECT_EQ(painting.calls, 3);
    ASSERT_TRUE(texture->hasPixelsInMemory());
    EXPECT_EQ(texture->getPixel(0, 0) >> 24, 90u);
    EXPECT_FALSE(texture->releaseRemakeablePixels()) << "nothing could make them again";
    EXPECT_TRUE(texture->hasPixelsInMemory());
    texture->release();
}
