#pragma once
// The European MZ-80K character set: every code whose character differs from
// the Japanese table, one entry per line. Codes not listed here show the
// Japanese character. The machines sold in Europe put lower-case letters
// (in the order of their keyboard matrix), umlauts, circle pieces, fill
// patterns and a face's eye and nose where the Japanese ones have half-width
// kana, and checkerboards and steep lines where those have kanji.
#include <string_view>

namespace quenlo {

struct EuropeanCode {
    int code;
    std::string_view text;  // empty: the code shows no character
};

// 0x7C keeps the Japanese 円: what the European machine draws there is not
// known.
inline constexpr EuropeanCode kEuropeanCodes[] = {
    {0x70, "\u2593"},        // ▓ full checkerboard (the Japanese C6 glyph)
    {0x71, "\U0001FB8D"},    // 🮍 right-half checkerboard
    {0x72, "\u25E7"},        // ◧ left-half checkerboard (the Japanese FC glyph)
    {0x73, "\U0001FB8E"},    // 🮎 upper-half checkerboard
    {0x74, "\U0001FB8F"},    // 🮏 lower-half checkerboard
    {0x75, "\U0001FB9C"},    // 🮜 upper-left triangular checkerboard
    {0x76, "\U0001FB9D"},    // 🮝 upper-right triangular checkerboard
    {0x77, "\U0001FB9F"},    // 🮟 lower-left triangular checkerboard
    {0x78, "\U0001FB9E"},    // 🮞 lower-right triangular checkerboard
    {0x79, "\U0001FBD4"},    // 🯔 steep line upper-left corner to lower centre
    {0x7A, "\U0001FBD5"},    // 🯕 steep line upper centre to lower-right corner
    {0x7B, "\u00B0"},        // ° small ring at top left (degree sign)
    {0x7D, "\U0001FBD6"},    // 🯖 steep line upper-right corner to lower centre
    {0x7E, "\U0001FBD7"},    // 🯗 steep line upper centre to lower-left corner
    {0x81, "\u254B"},        // ╋ thin cross, full-cell vertical + horizontal line (┼)
    {0x82, "\U0001CC31"},    // 𜰱 big circle, row 1 col 2 (top arc, left half)
    {0x83, "\U0001CC35"},    // 𜰵 small circle: upper-left quarter arc (one cell)
    {0x84, "\U0001CC39"},    // 𜰹 small circle: lower-left quarter arc (one cell)
    {0x85, "\U0001CC3D"},    // 𜰽 big circle, row 4 col 2 (bottom arc, left half)
    {0x86, "\U0001CC38"},    // 𜰸 big circle, row 3 col 1 (left side, lower)
    {0x87, "\U0001CC32"},    // 𜰲 big circle, row 1 col 3 (top arc, right half)
    {0x88, "\U0001CC36"},    // 𜰶 small circle: upper-right quarter arc (one cell)
    {0x89, "\U0001CC3A"},    // 𜰺 small circle: lower-right quarter arc (one cell)
    {0x8A, "\U0001CC3E"},    // 𜰾 big circle, row 4 col 3 (bottom arc, right half)
    {0x8B, "\U0001F443"},    // 👃 nose: two vertical strokes ending in a rounded bulb (face part)
    {0x8C, "\U0001CC33"},    // 𜰳 big circle, row 1 col 4 (top-right corner arc)
    {0x8D, "\U0001CC37"},    // 𜰷 big circle, row 2 col 4 (right side, upper)
    {0x8E, "\U0001CC3B"},    // 𜰻 big circle, row 3 col 4 (right side, lower)
    {0x8F, "\U0001CC3F"},    // 𜰿 big circle, row 4 col 4 (bottom-right corner arc)
    {0x90, "\U0001F441\uFE0E"}, // 👁 eye: ellipse with a square iris (face part)
    {0x91, "\U0001CC42"},    // 𜱂 orthogonal cross-hatch: lines at rows 1,5 and columns 1,5 (#-lattice)
    {0x92, "e"},             // e lower-case letter e
    {0x93, "\U0001FB99"},    // 🮙 diagonal fill, lines upper-right to lower-left (////), period 4
    {0x94, "\U0001FB98"},    // 🮘 diagonal fill, lines upper-left to lower-right (\\\\), period 4
    {0x95, "\U0001CC43"},    // 𜱃 diagonal cross-hatch (union of 93 and 94)
    {0x96, "t"},             // t lower-case letter t
    {0x97, "g"},             // g lower-case letter g
    {0x98, "h"},             // h lower-case letter h
    {0x99, "\U0001CC30"},    // 𜰰 big circle, row 1 col 1 (top-left corner arc)
    {0x9A, "b"},             // b lower-case letter b
    {0x9B, "x"},             // x lower-case letter x
    {0x9C, "d"},             // d lower-case letter d
    {0x9D, "r"},             // r lower-case letter r
    {0x9E, "p"},             // p lower-case letter p
    {0x9F, "c"},             // c lower-case letter c
    {0xA0, "q"},             // q lower-case letter q
    {0xA1, "a"},             // a lower-case letter a
    {0xA2, "z"},             // z lower-case letter z
    {0xA3, "w"},             // w lower-case letter w
    {0xA4, "s"},             // s lower-case letter s
    {0xA5, "u"},             // u lower-case letter u
    {0xA6, "i"},             // i lower-case letter i
    {0xA7, "\U0001CC40"},    // 𜱀 sparse horizontal fill: full-width lines at rows 1 and 5
    {0xA8, "\u00D6"},        // Ö capital O with diaeresis Ö
    {0xA9, "k"},             // k lower-case letter k
    {0xAA, "f"},             // f lower-case letter f
    {0xAB, "v"},             // v lower-case letter v
    {0xAC, "\U0001CC41"},    // 𜱁 sparse vertical fill: full-height lines at columns 1 and 5
    {0xAD, "\u00FC"},        // ü small u with diaeresis ü
    {0xAE, "\u00DF"},        // ß sharp s ß
    {0xAF, "j"},             // j lower-case letter j
    {0xB0, "n"},             // n lower-case letter n
    {0xB1, "\U0001CC34"},    // 𜰴 big circle, row 2 col 1 (left side, upper)
    {0xB2, "\u00DC"},        // Ü capital U with diaeresis Ü
    {0xB3, "m"},             // m lower-case letter m
    {0xB4, "\U0001FBD0"},    // 🯐 shallow line from middle of right edge to lower-left corner
    {0xB5, "\U0001FBD1"},    // 🯑 shallow line from upper-right corner to middle of left edge
    {0xB6, "\U0001FBD2"},    // 🯒 shallow line from upper-left corner to middle of right edge
    {0xB7, "o"},             // o lower-case letter o
    {0xB8, "l"},             // l lower-case letter l
    {0xB9, "\u00C4"},        // Ä capital A with diaeresis Ä
    {0xBA, "\u00F6"},        // ö small o with diaeresis ö
    {0xBB, "\u00E4"},        // ä small a with diaeresis ä
    {0xBC, "\U0001FBD3"},    // 🯓 shallow line from middle of left edge to lower-right corner
    {0xBD, "y"},             // y lower-case letter y
    {0xBE, "\u00A5"},        // ¥ yen sign ¥
    {0xBF, "\U0001CC3C"},    // 𜰼 big circle, row 4 col 1 (bottom-left corner arc)
    {0xC6, "\u2192"},        // → right arrow →
    {0xC7, "\u2595"},        // ▕ right one-eighth vertical bar (column 8)
    {0xCA, "\U0001FB87"},    // 🮇 right one-quarter block (columns 7-8)
    {0xD6, "\U0001FB88"},    // 🮈 right three-eighths block (columns 6-8)
    {0xD7, "\U0001FB82"},    // 🮂 upper one-quarter block (rows 1-2)
    {0xD8, "\u2580"},        // ▀ upper half block (rows 1-4)
    {0xF9, "\U0001FB75"},    // 🭵 vertical one-eighth bar at column 7
    {0xFB, "\u00A3"},        // £ pound sign £
    {0xFC, "\u2193"},        // ↓ down arrow ↓
};

}  // namespace quenlo
