// Draws the pictures that the application loads from its resource folder:
// 85 palette glyphs, the European palette's own glyphs ("eu_XX") and "blank", 78 key pictures and the two JoyPad
// backdrops, each at its own size and at twice that size ("@2x").
//
// Usage: make_pictures OUTPUT_FOLDER [--fonts]
//   --fonts  also list which font drew each palette glyph
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <iostream>

#include "backdrop_art.h"
#include "glyph_art.h"
#include "key_art.h"
#include "settings/joypad.h"
#include "settings/palette_codes.h"

using namespace pictures;

int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Quenlo's own font draws what no installed font has.
    QFontDatabase::addApplicationFont(QStringLiteral(QUENLO_MZ80_FONT_FILE));

    QStringList args = QGuiApplication::arguments().mid(1);
    const bool listFonts = args.removeAll(QStringLiteral("--fonts")) > 0;
    if (args.size() != 1 || args.front().startsWith(QLatin1Char('-'))) {
        std::cerr << "usage: make_pictures OUTPUT_FOLDER [--fonts]\n";
        return 2;
    }
    QDir dir(args.front());
    if (!dir.mkpath(QStringLiteral("."))) {
        std::cerr << "make_pictures: cannot create " << args.front().toStdString() << "\n";
        return 1;
    }

    int written = 0;
    QStringList problems;
    auto save = [&](const QString& name, QSize size, const Paint& paint) {
        if (save_picture(dir, name, size, paint)) {
            ++written;
        } else {
            problems << QStringLiteral("cannot write %1.png").arg(name);
        }
    };

    for (int code : glyph_codes()) {
        const GlyphDrawing glyph = glyph_drawing(code);
        if (!glyph.problem.isEmpty()) {
            problems << glyph.problem;
            continue;
        }
        if (listFonts) std::cout << glyph_file_name(code).toStdString() << "\t" << glyph.font.toStdString() << "\n";
        save(glyph_file_name(code), kGlyphSize, glyph.paint);
    }
    // The European palette: the codes whose character differs there, "eu_XX".
    for (int code : quenlo::palette_codes(quenlo::CharSet::European)) {
        if (!quenlo::differs_between_sets(code)) continue;
        const GlyphDrawing glyph = glyph_drawing(code, quenlo::CharSet::European);
        const QString name = QStringLiteral("eu_%1").arg(code, 2, 16, QLatin1Char('0')).toUpper().replace(
            QStringLiteral("EU_"), QStringLiteral("eu_"));
        if (!glyph.problem.isEmpty()) {
            problems << glyph.problem;
            continue;
        }
        if (listFonts) std::cout << name.toStdString() << "\t" << glyph.font.toStdString() << "\n";
        save(name, kGlyphSize, glyph.paint);
    }
    // Buttons 24..28 of the palette show a caption over this empty picture.
    save(QStringLiteral("blank"), kGlyphSize, [](QPainter&) {});

    for (int pa = 0; pa <= 9; ++pa) {
        for (int pb = 0; pb <= 7; ++pb) {
            if (!quenlo::is_matrix_key(pa, pb)) continue;
            save(key_file_name(pa, pb), kKeySize, [pa, pb](QPainter& p) {
                paint_key(p, QRectF(QPointF(0, 0), QSizeF(kKeySize)), pa, pb, true);
            });
        }
    }

    save(QStringLiteral("keyboad"), kBackdropSize, [](QPainter& p) { paint_backdrop(p, 1); });
    save(QStringLiteral("keyboad2"), kBackdropSize, [](QPainter& p) { paint_backdrop(p, 2); });

    for (const QString& problem : problems) std::cerr << "make_pictures: " << problem.toStdString() << "\n";
    std::cout << written << " pictures written to " << dir.absolutePath().toStdString()
              << " (each also as @2x)\n";
    return problems.isEmpty() ? 0 : 1;
}
