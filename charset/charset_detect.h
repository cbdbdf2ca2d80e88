#pragma once
// Which character set a tape's text was written in, read from the text of
// its strings, comments, DATA lists and names.
#include <cstdint>
#include <span>

#include "charset/charset.h"

namespace quenlo {

// What the text of a tape tells for each set; the higher count wins, and a
// tape that tells nothing (no codes 80..BF in its text) is Japanese.
struct CharSetEvidence {
    int european = 0;  // English-like letter pairs, capitals followed by letters
    int japanese = 0;  // voiced kana marks, kana beside kana that no Latin text mixes
    CharSet verdict() const {
        return european > japanese ? CharSet::European : CharSet::Japanese;
    }
    friend bool operator==(const CharSetEvidence&, const CharSetEvidence&) = default;
};

// Adds what one piece of MZ80 text (the codes of one string, comment, DATA
// list or name) tells.
void weigh_text(std::span<const std::uint8_t> text, CharSetEvidence& evidence);

// The evidence of a whole tape image: the names of its headers and the text
// parts of the line records of its BASIC bodies. Reads no further than the
// file goes, whatever it holds.
CharSetEvidence tape_charset_evidence(std::span<const std::uint8_t> file);

// The set to read a tape image in: the one chosen, or for the automatic
// choice the one its text reads in.
CharSet charset_for_reading(CharSetChoice choice, std::span<const std::uint8_t> file);

}  // namespace quenlo
