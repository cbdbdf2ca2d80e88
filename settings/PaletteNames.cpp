/*
 * Maps a palette character code to a translated name, and builds a palette button's text from its
 * two-digit hex code, the character of the chosen set and that name. The names sit in a fixed
 * table of code and source-text pairs. palette_glyph_name searches that table and translates the
 * text it finds at call time. palette_description combines the result with the character that
 * quenlo::chr gives for the code.
 */
#include "settings/PaletteNames.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

#include "app/QtText.h"
#include "charset/chr_table.h"

namespace {

// One table entry: a character code and its untranslated Japanese name.
struct GlyphName {
    // Codes in the table run from 0x11 to 0xFE in ascending order.
    int code;
    // QT_TRANSLATE_NOOP leaves this as the Japanese source text and only marks it for the
    // translation tools under the context PaletteNames; the translation is looked up in
    // palette_glyph_name.
    const char* name;
};

// One line per palette character. Six graphic symbols have no Unicode
// counterpart; the listing shows them as "&h" escapes.
constexpr std::array<GlyphName, 90> kNames{{
    {0x11, QT_TRANSLATE_NOOP("PaletteNames", "カーソル下")},
    {0x12, QT_TRANSLATE_NOOP("PaletteNames", "カーソル上")},
    {0x13, QT_TRANSLATE_NOOP("PaletteNames", "カーソル右")},
    {0x14, QT_TRANSLATE_NOOP("PaletteNames", "カーソル左")},
    {0x15, QT_TRANSLATE_NOOP("PaletteNames", "ホーム")},
    {0x16, QT_TRANSLATE_NOOP("PaletteNames", "画面消去")},
    {0x60, QT_TRANSLATE_NOOP("PaletteNames", "ベル記号")},
    {0x61, QT_TRANSLATE_NOOP("PaletteNames", "斜体の H")},
    {0x62, QT_TRANSLATE_NOOP("PaletteNames", "ヴァイ文字 gen の形の記号")},
    {0x63, QT_TRANSLATE_NOOP("PaletteNames", "横線付き上矢印")},
    {0x64, QT_TRANSLATE_NOOP("PaletteNames", "縦線付き左矢印")},
    {0x65, QT_TRANSLATE_NOOP("PaletteNames", "縦線付き右矢印")},
    {0x66, QT_TRANSLATE_NOOP("PaletteNames", "横線付き下矢印")},
    {0x67, QT_TRANSLATE_NOOP("PaletteNames", "黒い笑顔")},
    {0x68, QT_TRANSLATE_NOOP("PaletteNames", "白い笑顔")},
    {0x69, QT_TRANSLATE_NOOP("PaletteNames", "スンダ数字 3 の形の記号")},
    {0x6A, QT_TRANSLATE_NOOP("PaletteNames", "左半直積")},
    {0x6B, QT_TRANSLATE_NOOP("PaletteNames", "右半直積")},
    {0x6C, QT_TRANSLATE_NOOP("PaletteNames", "右下向き黒矢印")},
    {0x6D, QT_TRANSLATE_NOOP("PaletteNames", "左下向き黒矢印")},
    {0x6E, QT_TRANSLATE_NOOP("PaletteNames", "左右の鋲")},
    {0x6F, QT_TRANSLATE_NOOP("PaletteNames", "上下の鋲")},
    {0x7F, QT_TRANSLATE_NOOP("PaletteNames", "棒に向かう下矢印")},
    {0x81, QT_TRANSLATE_NOOP("PaletteNames", "半角句点")},
    {0x82, QT_TRANSLATE_NOOP("PaletteNames", "半角始め鉤括弧")},
    {0x83, QT_TRANSLATE_NOOP("PaletteNames", "半角終わり鉤括弧")},
    {0x84, QT_TRANSLATE_NOOP("PaletteNames", "半角読点")},
    {0x85, QT_TRANSLATE_NOOP("PaletteNames", "半角中点")},
    {0xC1, QT_TRANSLATE_NOOP("PaletteNames", "右半分ブロック")},
    {0xC2, QT_TRANSLATE_NOOP("PaletteNames", "下半分ブロック")},
    {0xC3, QT_TRANSLATE_NOOP("PaletteNames", "上線")},
    {0xC4, QT_TRANSLATE_NOOP("PaletteNames", "下線")},
    {0xC5, QT_TRANSLATE_NOOP("PaletteNames", "左 1/8 ブロック")},
    {0xC6, QT_TRANSLATE_NOOP("PaletteNames", "濃い網掛け")},
    {0xC7, QT_TRANSLATE_NOOP("PaletteNames", "Unicode にない図形")},
    {0xC8, QT_TRANSLATE_NOOP("PaletteNames", "左 7/8 ブロック")},
    {0xC9, QT_TRANSLATE_NOOP("PaletteNames", "左上の黒三角")},
    {0xCA, QT_TRANSLATE_NOOP("PaletteNames", "Unicode にない図形")},
    {0xCB, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 縦と右")},
    {0xCC, QT_TRANSLATE_NOOP("PaletteNames", "反転した中黒")},
    {0xCD, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 上と右")},
    {0xCE, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 下と左")},
    {0xCF, QT_TRANSLATE_NOOP("PaletteNames", "下 1/4 ブロック")},
    {0xD0, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 下と右")},
    {0xD1, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 上と横")},
    {0xD2, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 下と横")},
    {0xD3, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 縦と左")},
    {0xD4, QT_TRANSLATE_NOOP("PaletteNames", "左 1/4 ブロック")},
    {0xD5, QT_TRANSLATE_NOOP("PaletteNames", "左 3/8 ブロック")},
    {0xD6, QT_TRANSLATE_NOOP("PaletteNames", "Unicode にない図形")},
    {0xD7, QT_TRANSLATE_NOOP("PaletteNames", "Unicode にない図形")},
    {0xD8, QT_TRANSLATE_NOOP("PaletteNames", "Unicode にない図形")},
    {0xD9, QT_TRANSLATE_NOOP("PaletteNames", "下 3/8 ブロック")},
    {0xDA, QT_TRANSLATE_NOOP("PaletteNames", "右角括弧の下の角")},
    {0xDB, QT_TRANSLATE_NOOP("PaletteNames", "円弧 下と右")},
    {0xDC, QT_TRANSLATE_NOOP("PaletteNames", "円弧 下と左")},
    {0xDD, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 上と左")},
    {0xDE, QT_TRANSLATE_NOOP("PaletteNames", "右上と左下の四分ブロック")},
    {0xDF, QT_TRANSLATE_NOOP("PaletteNames", "左上と右下の四分ブロック")},
    {0xE0, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 横")},
    {0xE1, QT_TRANSLATE_NOOP("PaletteNames", "スペード")},
    {0xE2, QT_TRANSLATE_NOOP("PaletteNames", "右丸括弧の延長")},
    {0xE3, QT_TRANSLATE_NOOP("PaletteNames", "走査線 3")},
    {0xE4, QT_TRANSLATE_NOOP("PaletteNames", "走査線 1")},
    {0xE5, QT_TRANSLATE_NOOP("PaletteNames", "全角マクロン")},
    {0xE6, QT_TRANSLATE_NOOP("PaletteNames", "走査線 9")},
    {0xE7, QT_TRANSLATE_NOOP("PaletteNames", "半角縦線")},
    {0xE8, QT_TRANSLATE_NOOP("PaletteNames", "積分記号の延長")},
    {0xE9, QT_TRANSLATE_NOOP("PaletteNames", "左下の黒三角")},
    {0xEA, QT_TRANSLATE_NOOP("PaletteNames", "円弧 上と右")},
    {0xEB, QT_TRANSLATE_NOOP("PaletteNames", "円弧 上と左")},
    {0xEC, QT_TRANSLATE_NOOP("PaletteNames", "左角括弧の下の角")},
    {0xED, QT_TRANSLATE_NOOP("PaletteNames", "左上から右下への斜線")},
    {0xEE, QT_TRANSLATE_NOOP("PaletteNames", "右上から左下への斜線")},
    {0xEF, QT_TRANSLATE_NOOP("PaletteNames", "左角括弧の上の角")},
    {0xF0, QT_TRANSLATE_NOOP("PaletteNames", "右角括弧の上の角")},
    {0xF1, QT_TRANSLATE_NOOP("PaletteNames", "黒丸")},
    {0xF2, QT_TRANSLATE_NOOP("PaletteNames", "全角下線")},
    {0xF3, QT_TRANSLATE_NOOP("PaletteNames", "ハート")},
    {0xF4, QT_TRANSLATE_NOOP("PaletteNames", "左角括弧の延長")},
    {0xF5, QT_TRANSLATE_NOOP("PaletteNames", "右下の黒三角")},
    {0xF6, QT_TRANSLATE_NOOP("PaletteNames", "斜め十字")},
    {0xF7, QT_TRANSLATE_NOOP("PaletteNames", "大きな白丸")},
    {0xF8, QT_TRANSLATE_NOOP("PaletteNames", "クラブ")},
    {0xF9, QT_TRANSLATE_NOOP("PaletteNames", "Unicode にない図形")},
    {0xFA, QT_TRANSLATE_NOOP("PaletteNames", "ダイヤ")},
    {0xFB, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 十字")},
    {0xFC, QT_TRANSLATE_NOOP("PaletteNames", "左半分が黒い四角")},
    {0xFD, QT_TRANSLATE_NOOP("PaletteNames", "太線罫線 縦")},
    {0xFE, QT_TRANSLATE_NOOP("PaletteNames", "右上の黒三角")},
}};

}  // namespace

QString palette_glyph_name(int code) {
    // Linear search over the table, where the first entry whose code matches wins; a code outside
    // it, such as 0x41, finds nothing.
    const auto* found = std::find_if(kNames.begin(), kNames.end(), [code](const GlyphName& g) { return g.code == code; });
    if (found == kNames.end()) return {};
    // The context must be the same string as in the QT_TRANSLATE_NOOP markers, or no translation
    // is found and the Japanese source text comes back unchanged.
    return QCoreApplication::translate("PaletteNames", found->name);
}

// Delegates to the two-argument form with quenlo::CharSet::Japanese.
QString palette_description(int code) { return palette_description(code, quenlo::CharSet::Japanese); }

QString palette_description(int code, quenlo::CharSet set) {
    // Base 16, padded to width 2 with '0' and upper-cased, so 0x11 gives "11", 0xC1 gives "C1" and
    // 0x5 gives "05".
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    // The character drawn for code in the chosen set, compared below with what the one-argument
    // chr gives for the same code.
    const std::string_view character = quenlo::chr(code, set);
    // The names are those of the Japanese characters; a code the European
    // set draws otherwise is described by its character alone.
    if (character != quenlo::chr(code)) return QStringLiteral("%1 %2").arg(hex, toQt(character));
    // Hex, character and name are separated by single spaces; for a code outside the table the
    // name is empty, so the text ends in a space after the character.
    return QStringLiteral("%1 %2 %3").arg(hex, toQt(character), palette_glyph_name(code));
}
