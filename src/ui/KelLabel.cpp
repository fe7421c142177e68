/*
 * Builds labels ready for use and squeezes or narrows them to fit. The three factories follow one
 * path: allocate, init, set the font, then the layout options and the text, and return an
 * autoreleased label, or null with the half-made one deleted. A new text or a new limit runs
 * setScaleForMaxWidth, which applies the shared maxWidth_, while removeOrphans looks for a
 * narrower wrapping width by laying the text out repeatedly.
 */
#include "ui/KelLabel.h"

#include <new>

#include "engine/assets/FileUtils.h"

KelLabel* KelLabel::createWithTTF(const std::string& text, const std::string& fontFilePath,
                                  int fontSize, const engine::Size& dimensions,
                                  engine::TextHAlignment horizontalAlignment,
                                  engine::TextVAlignment verticalAlignment) {
    KelLabel* label = new (std::nothrow) KelLabel();
    if (label == nullptr) {
        return nullptr;
    }
    if (!engine::FileUtils::getInstance()->isFileExist(fontFilePath) || !label->init()) {
        // Not yet autoreleased, so the factory still owns the label and has to delete it.
        delete label;
        return nullptr;
    }
    engine::TTFConfig config(fontFilePath, static_cast<float>(fontSize));
    if (!label->setTTFConfig(config)) {
        delete label;
        return nullptr;
    }
    label->setAlignment(horizontalAlignment, label->getVerticalAlignment());
    label->setAlignment(label->getHorizontalAlignment(), verticalAlignment);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    label->autorelease();
    return label;
}

KelLabel* KelLabel::createWithTTF(const engine::TTFConfig& ttfConfig, const std::string& text,
                                  engine::TextHAlignment horizontalAlignment, int maxLineWidth) {
    if (!engine::FileUtils::getInstance()->isFileExist(ttfConfig.fontFilePath)) {
        return nullptr;
    }
    KelLabel* label = new (std::nothrow) KelLabel();
    // Deleting null is harmless, so one branch covers a failed allocation as well as a failed init
    // or font.
    if (label == nullptr || !label->init() || !label->setTTFConfig(ttfConfig)) {
        delete label;
        return nullptr;
    }
    label->setHorizontalAlignment(horizontalAlignment);
    label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    label->setString(text);
    label->autorelease();
    return label;
}

KelLabel* KelLabel::createWithSystemFont(const std::string& text, const std::string& fontName,
                                         int fontSize, const engine::Size& dimensions,
                                         engine::TextHAlignment horizontalAlignment,
                                         engine::TextVAlignment verticalAlignment) {
    KelLabel* label = new (std::nothrow) KelLabel();
    if (label == nullptr || !label->init() || !label->setSystemFontName(fontName)) {
        delete label;
        return nullptr;
    }
    label->setAlignment(horizontalAlignment, verticalAlignment);
    label->setSystemFontSize(static_cast<float>(fontSize));
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    label->autorelease();
    return label;
}

bool KelLabel::init() {
    if (!engine::Label::init()) {
        return false;
    }
    maxWidth_ = -1;
    return true;
}

void KelLabel::setString(const std::string& text) {
    engine::Label::setString(text);
    setScaleForMaxWidth();
}

void KelLabel::setMaxWidth(float width) {
    // The fraction is dropped: 199.9 becomes a limit of 199.
    maxWidth_ = static_cast<int>(width);
    setScaleForMaxWidth();
}

void KelLabel::setScaleForMaxWidth() {
    if (maxWidth_ < 0) {
        return;
    }
    const float width = getContentSize().width;
    // 300 wide with a limit of 200 gives 0.667; 150 wide gives 1. The division runs only when the
    // width exceeds a limit of at least 0, so the divisor cannot be zero.
    setScaleX(width > static_cast<float>(maxWidth_) ? static_cast<float>(maxWidth_) / width : 1.0f);
}

void KelLabel::removeOrphans() {
    const float h0 = getContentSize().height;
    const float w0 = getContentSize().width;
    if (h0 < 4.0f || w0 < 4.0f) {
        return;
    }
    const float heightDimension = getHeight();
    setDimensions(w0 - 1.0f, heightDimension);
    if (getContentSize().height != h0) {
        // Already as narrow as its lines allow.
        setDimensions(w0 + 4.0f, heightDimension);
        return;
    }
    // Halving search that relies on a narrower label never being lower. The sought width stays
    // within one step of width: from 200, it tries 100, then 50 or 150, then moves by 25 and so
    // on.
    float step = w0 * 0.5f;
    float width = w0 - step;
    while (true) {
        if (step <= 1.0f) {
            // The sought width is now at most 1 away, so adding 1 lands on the side that keeps the
            // line count.
            setDimensions(width + 1.0f, heightDimension);
            return;
        }
        step *= 0.5f;
        setDimensions(width, heightDimension);
        if (getContentSize().height == h0) {
            width -= step;
        } else {
            width += step;
        }
    }
}
