// The drawn backdrops of the JoyPad window fit the window: every key cap and
// pad button lies under its hot spot, the tiny spot at row 8, bit 2 shows no
// key, the layout label and button stand on plain background, and the two
// layouts differ only inside the pad buttons whose row changes.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

#include <set>
#include <vector>

#include "settings/Window4.h"

namespace {

const QString kResources = QStringLiteral(QUENLO_SOURCE_DIR "/resources/");

// Pad hot spots whose row differs between layout 1 and layout 2.
const std::set<int> kRelabelled{4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};

QRect inWindow(const QWidget* control, const QWidget* window) {
    return {control->mapTo(window, QPoint(0, 0)), control->size()};
}

// How many pixels of `area` have exactly `colour`.
int count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

class Backdrops : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"keyboad.png", "keyboad2.png"}) {
            QImage image(kResources + QLatin1String(name));
            ASSERT_FALSE(image.isNull()) << name;
            ASSERT_EQ(image.size(), QSize(700, 557)) << name;
            layouts_.push_back(image.convertToFormat(QImage::Format_RGB32));
        }
        pad_ = Window4::instanceHidden();
    }
    void TearDown() override { delete Window4::existing(); }

    // The plain background above the pad, and the keyboard's panel between
    // the keys (below the space bar).
    static QRgb background(const QImage& image) { return image.pixel(0, 0); }
    static QRgb panel(const QImage& image) { return image.pixel(300, 550); }

    std::vector<QImage> layouts_;
    Window4* pad_ = nullptr;
};

TEST_F(Backdrops, EveryKeyCapLiesUnderItsHotSpot) {
    for (std::size_t layout = 0; layout < layouts_.size(); ++layout) {
        const QImage& image = layouts_[layout];
        for (int bit = 0; bit < 8; ++bit) {
            for (int row = 0; row < 10; ++row) {
                const QWidget* spot = pad_->KeyCanvas.at(bit).at(row);
                if (spot == nullptr) continue;  // row 9, bit 4
                SCOPED_TRACE(testing::Message() << "layout " << layout + 1 << ", row " << row << ", bit " << bit);
                const QRect r = inWindow(spot, pad_);
                if (row == 8 && bit == 2) {
                    EXPECT_EQ(count(image, r, panel(image)), r.width() * r.height()) << "no key there";
                } else {
                    // Inside its rounded corners the cap covers the whole spot.
                    EXPECT_EQ(count(image, r.adjusted(3, 3, -3, -3), panel(image)), 0);
                }
            }
        }
    }
}

TEST_F(Backdrops, EveryPadButtonLiesUnderItsHotSpot) {
    for (std::size_t layout = 0; layout < layouts_.size(); ++layout) {
        const QImage& image = layouts_[layout];
        for (int g = 0; g < 16; ++g) {
            SCOPED_TRACE(testing::Message() << "layout " << layout + 1 << ", pad spot " << g);
            const QRect r = inWindow(pad_->Canvas1.at(g), pad_);
            // The middle of the spot is button, not the background around the pad.
            const QRect middle = r.adjusted(r.width() * 3 / 10, r.height() * 3 / 10,
                                            -r.width() * 3 / 10, -r.height() * 3 / 10);
            EXPECT_EQ(count(image, middle, background(image)), 0);
        }
    }
}

TEST_F(Backdrops, LayoutLabelAndButtonStandOnPlainBackground) {
    for (std::size_t layout = 0; layout < layouts_.size(); ++layout) {
        const QImage& image = layouts_[layout];
        for (const QWidget* control : {static_cast<const QWidget*>(pad_->Label1),
                                       static_cast<const QWidget*>(pad_->PushButton1)}) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect r = inWindow(control, pad_);
            EXPECT_EQ(count(image, r, background(image)), r.width() * r.height());
        }
    }
}

TEST_F(Backdrops, LayoutsDifferOnlyInTheRelabelledPadButtons) {
    const QImage& one = layouts_[0];
    const QImage& two = layouts_[1];
    std::vector<int> changed(16, 0);
    int outside = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) == two.pixel(x, y)) continue;
            bool inside = false;
            for (int g = 0; g < 16; ++g) {
                if (inWindow(pad_->Canvas1.at(g), pad_).contains(x, y)) {
                    ++changed[g];
                    inside = true;
                }
            }
            if (!inside) ++outside;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels that differ outside every pad hot spot";
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(testing::Message() << "pad spot " << g);
        if (kRelabelled.count(g)) {
            EXPECT_GT(changed[g], 0) << "its row differs between the layouts, its label must too";
        } else {
            EXPECT_EQ(changed[g], 0) << "it selects the same row in both layouts";
        }
    }
}

}  // namespace
