// Every character of the MZ80 character table shows in the listing editor
// with a real glyph (with the fonts' fallback), not the missing-glyph box.
#include <QGlyphRun>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTextLayout>

#include "app/QtText.h"
#include "charset/chr_table.h"
#include "settings_test_support.h"

using namespace settings_test;

namespace {

using Fonts = SettingsTest;

// Glyph index 0 is the missing-glyph box in every font.
QStringList missingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList missing;
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            ++glyphs;
            if (index == 0) missing.append(run.rawFont().familyName());
        }
    }
    if (glyphs == 0) missing.append(QStringLiteral("no glyph at all"));
    return missing;
}

TEST_F(Fonts, EveryTableEntryHasARealGlyphInTheListingFont) {
    Window1* main = startMainWindow();
    // The font the listing shows after a file is opened: the settings' "Monaco", 12.
    Window2::existing()->apply_editor_font(main->TextArea1);
    const QFont font = main->TextArea1->font();
    ASSERT_EQ(font.family(), QStringLiteral("Monaco"));

    ASSERT_EQ(toQt(quenlo::chr(0x41)), QStringLiteral("A")) << "the table is filled";
    // Both sets: the European one has characters that only Quenlo's own font draws.
    for (const quenlo::CharSet set : {quenlo::CharSet::Japanese, quenlo::CharSet::European}) {
        for (int code = 0; code < 256; ++code) {
            const QString text = toQt(quenlo::chr(code, set));
            // CR is the listing's line break, not a character that is drawn.
            if (text.isEmpty() || text == QStringLiteral("\r")) continue;
            const QStringList missing = missingGlyphs(text, font);
            EXPECT_TRUE(missing.isEmpty())
                << quenlo::charset_word(set) << " code 0x" << std::hex << code << " \""
                << text.toStdString() << "\" lacks a glyph in: " << missing.join(u',').toStdString();
        }
    }
}

TEST_F(Fonts, TheCheckSeesAMissingGlyph) {
    // A private-use character no installed font draws: the check must fail on it.
    EXPECT_FALSE(missingGlyphs(QString(QChar(0xE000)), QFont(QStringLiteral("Monaco"))).isEmpty());
}

}  // namespace
