/*
 * Lists the palette's character codes in button order. The fixed ranges come first for both sets:
 * 6 + 16 + 1 + 5 + 62 = 90 codes. For the European set, a scan of 70 to BF then appends the
 * graphics that set has there.
 */
#include "settings/palette_codes.h"

#include "charset/chr_table.h"

namespace quenlo {

std::vector<int> palette_codes(CharSet set) {
    std::vector<int> codes;
    for (int c = 0x11; c <= 0x16; ++c) codes.push_back(c);
    for (int c = 0x60; c <= 0x6F; ++c) codes.push_back(c);
    codes.push_back(0x7F);
    for (int c = 0x81; c <= 0x85; ++c) codes.push_back(c);
    for (int c = 0xC1; c <= 0xFE; ++c) codes.push_back(c);
    if (set == CharSet::European) {
        // The graphics of 70..BF: what is neither a letter nor in the rows above.
        for (int c = 0x70; c <= 0xBF; ++c) {
            // 81 to 85 are already in the list, and a code that looks the same in both sets is not
            // added again.
            if ((c >= 0x81 && c <= 0x85) || !differs_between_sets(c)) continue;
            const std::string_view text = chr(c, CharSet::European);
            // Text of one or two bytes counts as a letter, except the degree and yen signs. Longer
            // UTF-8 text is treated as a graphic.
            const bool letter = text.size() <= 2 && text != "\u00B0" && text != "\u00A5";
            if (!letter) codes.push_back(c);
        }
    }
    return codes;
}

bool differs_between_sets(int code) {
    return chr(code, CharSet::Japanese) != chr(code, CharSet::European);
}

}  // namespace quenlo
