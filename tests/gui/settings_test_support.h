#pragma once
// Shared set-up of the settings-side GUI tests: a preferences file and a
// picture folder of their own, and fresh windows for every test.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/UiSeam.h"
#include "app/Window1.h"
#include "settings/Pictures.h"
#include "settings/Preferences.h"
#include "settings/Window2.h"
#include "settings/Window3.h"
#include "settings/Window4.h"
#include "settings/Window6.h"

namespace settings_test {

// Every test picture is one flat colour; the red channel names it, so a test
// can tell which picture a control shows.
inline constexpr int kKeyboad = 200;
inline constexpr int kKeyboad2 = 201;
inline constexpr int kBlank = 202;

inline void writePicture(const QString& folder, const QString& name, int id, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(id, 90, 40));
    ASSERT_TRUE(image.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG")) << name.toStdString();
}

// The red channel of a picture's top-left pixel, -1 for no picture.
inline int pictureId(const QPixmap& pixmap) {
    if (pixmap.isNull()) return -1;
    return qRed(pixmap.toImage().pixel(0, 0));
}

// A picture folder: key pictures "P<row><bit>" carry their index, the glyphs
// their code, the backdrops and the blank face the ids above.
inline void writePictures(const QString& folder) {
    for (int index = 0; index < 98; ++index) {
        const int row = index / 10, bit = index % 10;
        if (bit > 7 || (row == 8 && bit == 2) || (row == 9 && bit == 4)) continue;
        writePicture(folder, QStringLiteral("P%1").arg(index, 2, 10, QLatin1Char('0')), index, {25, 25});
    }
    auto hex = [](int code) { return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(); };
    for (int code = 0x11; code <= 0x16; ++code) writePicture(folder, hex(code), code, {16, 16});
    for (int code = 0x60; code <= 0x6F; ++code) writePicture(folder, QStringLiteral("h") + hex(code), code, {16, 16});
    writePicture(folder, QStringLiteral("h7F"), 0x7F, {16, 16});
    for (int code = 0xC1; code <= 0xFE; ++code) writePicture(folder, hex(code), code, {16, 16});
    writePicture(folder, QStringLiteral("blank"), kBlank, {16, 16});
    writePicture(folder, QStringLiteral("keyboad"), kKeyboad, {700, 557});
    writePicture(folder, QStringLiteral("keyboad2"), kKeyboad2, {700, 557});
}

// Records what reaches the user; answers nothing, since these windows ask nothing.
class RecordingUi final : public UiSeam {
public:
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    void message(const QString& text) override { messages.append(text); }
    SaveChoice askSave(const QString&) override { return SaveChoice::Discard; }
    std::optional<QFont> chooseFont(const QFont&) override { return font; }
    void openUrl(const QUrl&) override {}
    void setClipboardText(const QString& text) override { clipboard.append(text); }
    QStringList messages;
    QStringList clipboard;
    std::optional<QFont> font;  // the font dialog's answer; nothing = cancelled
};

// Destroys the windows this side owns, so the next accessor call creates them
// afresh. The main window is left alone unless asked: other tests share it.
inline void dropSettingsWindows() {
    delete Window3::existing();
    delete Window4::existing();
    delete Window6::existing();
    delete Window2::existing();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        prefsFile_ = temp_.filePath(QStringLiteral("Quenlo.prefs"));
        setPrefsPath(prefsFile_);
        QDir().mkpath(temp_.filePath(QStringLiteral("pictures")));
        writePictures(temp_.filePath(QStringLiteral("pictures")));
        Pictures::setResourceFolder(temp_.filePath(QStringLiteral("pictures")));
        setUi(&ui_);
        dropSettingsWindows();
    }
    void TearDown() override {
        dropSettingsWindows();
        setUi(previousUi_);
        Pictures::setResourceFolder(QString());
        setPrefsPath(QString());
    }
    // The main window as start-up makes it: a fresh one, whose opening steps
    // load the preferences.
    Window1* startMainWindow() {
        delete Window1::existing();
        dropSettingsWindows();
        return Window1::instance();
    }
    void writePrefs(const QByteArray& bytes) {
        QFile f(prefsFile_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readPrefs() const {
        QFile f(prefsFile_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    QTemporaryDir temp_;
    QString prefsFile_;
    RecordingUi ui_;
    UiSeam* previousUi_ = &ui();
};

// Clicks the window where a person would: the control under `point` (window
// coordinates) gets the press.
inline QWidget* clickAt(QWidget* window, QPoint point) {
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, point));
    return target;
}

}  // namespace settings_test
