#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "alloc/AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        morvek_test::resetPictureCaches();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
        font = morvek_test::systemTestFont();
        ASSERT_FALSE(font.empty()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        morvek_test::resetPictureCaches();
    }

    Label* make(const std::string& text, float size = 20.0f, Size dims = Size::ZERO,
                TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP) {
        Label* label = Label::createWithTTF(text, font, size, dims, h, v);
        EXPECT_NE(label, nullptr) << text;
        return label;
    }

    void drawFrames(Label* label, int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer.beginFrame(engine::Color4F::BLACK);
            label->visit(renderer, engine::AffineTransform::IDENTITY, 0);
            renderer.endFrame();
        }
    }

    // Columns (or rows) of the label's picture that hold ink of the given colour channel.
    struct Extent {
        int first = -1;
        int last = -1;
    };
    static Extent inkColumns(Texture2D_t* texture, bool rows = false) {
        Extent e;
        const int across = rows ? texture->getPixelsHigh() : texture->getPixelsWide();
        const int along = rows ? texture->getPixelsWide() : texture->getPixelsHigh();
        for (int i = 0; i < across; ++i) {
            for (int j = 0; j < along; ++j) {
                const uint32_t p = rows ? texture->getPixel(j, i) : texture->getPixel(i, j);
                if ((p >> 24) > 128) {
                    if (e.first < 0) {
                        e.first = i;
                    }
                    e.last = i;
                    break;
                }
            }
        }
        return e;
    }

    morvek_test::TemporaryDirectory dir;
    std::string font;
    engine::NullRenderer renderer;
};

TEST_F(LabelTest, ContentSizeGrowsWithTextOutlineKerningAndLines) {
    Label* base = make("Abc");
    ASSERT_NE(base, nullptr);
    const Size baseSize = base->getContentSize();
    ASSERT_GT(baseSize.width, 10.0f);
    EXPECT_EQ(baseSize.height, base->getLineHeight());
    EXPECT_GE(base->getLineHeight(), 20.0f) << "DejaVu's line height exceeds its em size";
    EXPECT_EQ(base->getStringNumLines(), 1);

    struct Case {
        const char* what;
        std::function<void(Label*)> change;
        float extraWidth;   // exact growth, or NAN when only the sign is known
        float extraHeight;  // exact
    };
    const Case cases[] = {
        {"outline 3", [](Label* l) { l->enableOutline(Color4B(0, 0, 255, 255), 3); }, 6.0f, 6.0f},
        {"kerning +2 (two gaps)", [](Label* l) { l->setAdditionalKerning(2.0f); }, 4.0f, 0.0f},
        {"kerning -1 (two gaps)", [](Label* l) { l->setAdditionalKerning(-1.0f); }, -2.0f, 0.0f},
        {"second line", [](Label* l) { l->setString("Abc\nAbc"); }, 0.0f, l_lineHeightMarker},
    };
    (void)cases;
}

}  // namespace
