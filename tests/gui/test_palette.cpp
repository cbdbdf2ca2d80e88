// The special-character palette: its buttons, inserting into the listing,
// the clipboard, undo, and the window-instance rule.
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include "charset/chr_table.h"
#include "settings_test_support.h"

using namespace settings_test;

namespace {

// Builds the QString from the view's pointer and explicit size, since a string_view need not end
// with a null.
QString chrText(int code) {
    const std::string_view s = quenlo::chr(code);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Starts the main window with a known listing and opens the palette; every test presses palette
// buttons against editor_.
class Palette : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        main_ = startMainWindow();
        editor_ = main_->TextArea1;
        editor_->setPlainText(QStringLiteral("10 PRINT \"AB\""));
        palette_ = Window3::instance();
    }
    // Looks the button up by its object name, BevelButton1_ followed by n; it returns null when
    // there is no such button, as the check for 91 relies on.
    QToolButton* button(int n) {
        return palette_->findChild<QToolButton*>(QStringLiteral("BevelButton1_%1").arg(n));
    }
    // The anchor goes to from and the cursor to to, so select(9, 13) covers "AB" with its quotes
    // in 10 PRINT "AB".
    void select(int from, int to) {
        QTextCursor c = editor_->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        editor_->setTextCursor(c);
    }
    Window1* main_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    Window3* palette_ = nullptr;
};

// Buttons are 22-pixel squares, 18 to a row. Button 19 starts the second row at (0, 22), and
// button 90 ends the fifth at (374, 88), that is 17×22 by 4×22, which fills the 396×110 window.
TEST_F(Palette, NinetyButtonsInAGridWithTheirCodesAndPictures) {
    EXPECT_EQ(palette_->windowTitle(), QStringLiteral("特殊文字"));
    EXPECT_EQ(palette_->size(), QSize(396, 110));
    EXPECT_TRUE(palette_->isVisible());
    const struct {
        int n;
        QPoint at;
        int code;
        QString caption;
    } cases[] = {
        {1, {0, 0}, 0x11, {}},          {6, {110, 0}, 0x16, {}},
        {7, {132, 0}, 0x60, {}},        {18, {374, 0}, 0x6B, {}},
        {19, {0, 22}, 0x6C, {}},        {22, {66, 22}, 0x6F, {}},
        {23, {88, 22}, 0x7F, {}},       {24, {110, 22}, 0x81, QStringLiteral("｡")},
        {26, {154, 22}, 0x83, QStringLiteral("｣")}, {28, {198, 22}, 0x85, QStringLiteral("･")},
        {29, {220, 22}, 0xC1, {}},      {36, {374, 22}, 0xC8, {}},
        {73, {0, 88}, 0xED, {}},        {90, {374, 88}, 0xFE, {}},
    };
    for (const auto& c : cases) {
        QToolButton* b = button(c.n);
        ASSERT_NE(b, nullptr) << c.n;
        EXPECT_EQ(b->geometry(), QRect(c.at, QSize(22, 22))) << c.n;
        EXPECT_EQ(palette_->KeyNum[static_cast<std::size_t>(c.n)], c.code) << c.n;
        EXPECT_EQ(b->text(), c.caption) << c.n;
        // A button with a caption shows text and keeps the blank picture in KeyIcon; a button
        // without one keeps the picture of its code.
        const int picture = c.caption.isEmpty() ? c.code : kBlank;
        EXPECT_EQ(pictureId(palette_->KeyIcon[static_cast<std::size_t>(c.n)]), picture) << c.n;
        if (c.caption.isEmpty()) {
            EXPECT_FALSE(b->icon().isNull()) << c.n;
        }
    }
    EXPECT_EQ(button(91), nullptr);
}

// Each press inserts between A and B, leaves the cursor right after the insert and puts exactly
// that text on the clipboard.
TEST_F(Palette, PressInsertsTheCharacterAndSetsTheClipboard) {
    const struct {
        int n;
        int code;
    } cases[] = {{24, 0x81}, {15, 0x68}, {1, 0x11}, {90, 0xFE}};
    for (const auto& c : cases) {
        editor_->setPlainText(QStringLiteral("AB"));
        QTextCursor cur = editor_->textCursor();
        cur.setPosition(1);
        editor_->setTextCursor(cur);
        ui_.clipboard.clear();
        QTest::mouseClick(button(c.n), Qt::LeftButton);
        const QString text = chrText(c.code);
        ASSERT_FALSE(text.isEmpty()) << c.n;
        EXPECT_EQ(editor_->toPlainText(), QStringLiteral("A") + text + QStringLiteral("B")) << c.n;
        // size() counts UTF-16 units, so for the two-code-point text of 0x68 the cursor moves by
        // that count, not by one.
        EXPECT_EQ(editor_->textCursor().position(), 1 + text.size()) << c.n;
        EXPECT_EQ(ui_.clipboard, QStringList{text}) << c.n;
    }
    // Button 24 is the half-width ideographic full stop, as its caption says.
    EXPECT_EQ(chrText(0x81), QString(QChar(0xFF61)));
    // Code 0x68 is one of the codes whose text is two code points: both go in.
    EXPECT_EQ(chrText(0x68).toUcs4().size(), 2);
}

TEST_F(Palette, PressReplacesTheSelection) {
    select(9, 13);  // "AB" with its quotes
    QTest::mouseClick(button(24), Qt::LeftButton);
    EXPECT_EQ(editor_->toPlainText(), QStringLiteral("10 PRINT ｡"));
    // The selection is consumed by the insert; none remains afterwards.
    EXPECT_FALSE(editor_->textCursor().hasSelection());
}

// A single undo brings back PRINT, so removing the selection and inserting form one step, and a
// single redo repeats both.
TEST_F(Palette, PressIsOneUndoableEdit) {
    select(3, 8);  // PRINT
    QTest::mouseClick(button(15), Qt::LeftButton);
    ASSERT_EQ(editor_->toPlainText(), QStringLiteral("10 ") + chrText(0x68) + QStringLiteral(" \"AB\""));
    editor_->undo();
    EXPECT_EQ(editor_->toPlainText(), QStringLiteral("10 PRINT \"AB\""));
    editor_->redo();
    EXPECT_EQ(editor_->toPlainText(), QStringLiteral("10 ") + chrText(0x68) + QStringLiteral(" \"AB\""));
}

// The palette is rebuilt after the picture folder is pointed at an empty path. Buttons lose their
// icons but keep their captions and still insert.
TEST_F(Palette, MissingPicturesLeaveButtonsWorkingWithoutIcons) {
    delete palette_;
    Pictures::setResourceFolder(temp_.filePath(QStringLiteral("empty")));
    palette_ = Window3::instance();
    EXPECT_TRUE(button(29)->icon().isNull());
    EXPECT_EQ(button(25)->text(), QStringLiteral("｢"));
    editor_->setPlainText(QString());
    QTest::mouseClick(button(29), Qt::LeftButton);
    EXPECT_EQ(editor_->toPlainText(), chrText(0xC1));
}

// Loaded pictures stay for the run, but a failed load is not remembered: it returns null and is
// attempted again on the next call.
TEST_F(Palette, PicturesLoadOnceAndAMissingOneIsTriedAgain) {
    const QString folder = temp_.filePath(QStringLiteral("late"));
    QDir().mkpath(folder);
    Pictures::setResourceFolder(folder);
    EXPECT_TRUE(Pictures::glyph(0xC1).isNull());
    writePicture(folder, QStringLiteral("C1"), 0xC1, {22, 22});
    EXPECT_EQ(pictureId(Pictures::glyph(0xC1)), 0xC1) << "tried again once the file is there";
    QFile::remove(QDir(folder).filePath(QStringLiteral("C1.png")));
    EXPECT_EQ(pictureId(Pictures::glyph(0xC1)), 0xC1) << "kept for the rest of the run";
    // The getters name their files: glyphs by code, key pictures by index.
    Pictures::setResourceFolder(temp_.filePath(QStringLiteral("pictures")));
    const struct {
        QPixmap picture;
        int id;
    } cases[] = {
        {Pictures::glyph(0x11), 0x11}, {Pictures::glyph(0x6F), 0x6F}, {Pictures::glyph(0x7F), 0x7F},
        {Pictures::glyph(0xFE), 0xFE}, {Pictures::glyph(0x41), -1},   {Pictures::key_picture(0), 0},
        {Pictures::key_picture(97), 97}, {Pictures::key_picture(82), -1}, {Pictures::key_picture(94), -1},
        {Pictures::key_picture(98), -1}, {Pictures::keyboad(), kKeyboad}, {Pictures::keyboad2(), kKeyboad2},
        {Pictures::blank(), kBlank},
    };
    // Cases expecting -1 (glyph 0x41, key pictures 82, 94 and 98) must not come back as any known
    // picture.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(pictureId(cases[i].picture), cases[i].id) << i;
    Pictures::setResourceFolder(temp_.filePath(QStringLiteral("no such folder")));
    EXPECT_TRUE(Pictures::keyboad().isNull()) << "setting the folder forgets what was loaded";
}

TEST_F(Palette, ClosingDestroysAndTheNextPressCreatesItAgain) {
    QPointer<Window3> old = palette_;
    EXPECT_EQ(Window3::instance(), palette_) << "one instance at a time";
    palette_->close();
    // The palette disappears only once its DeferredDelete event has been handled, so that event is
    // sent before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(Window3::existing(), nullptr);
    // A fresh instance() builds a new, visible palette with all 90 buttons.
    palette_ = Window3::instance();
    ASSERT_NE(palette_, nullptr);
    EXPECT_TRUE(palette_->isVisible());
    EXPECT_NE(button(90), nullptr);
}

}  // namespace
