#pragma once
// The keyword replacement of cmd_change, prepared once per keyword table so
// that a whole listing can be tokenised statement by statement.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "charset/result.h"
#include "tape/keywords.h"

namespace quenlo {

// Replacing keyword after keyword, each in one left-to-right pass, is the
// same as taking every place where a keyword occurs in the original text, in
// the order of the replacements and then from left to right, and keeping the
// places that no earlier kept place overlaps: a produced token matches
// nothing, so a later keyword can only take text that no earlier one took.
// The scanner works that way, in one pass over the text. It keeps scratch
// space: use one scanner per thread.
class KeywordScanner {
public:
    // A unit of text being tokenised is a byte (< kTokenFlag) or a byte that
    // must not take part in any match (kTokenFlag | byte), such as the π code.
    static constexpr std::uint16_t kTokenFlag = 0x100;

    explicit KeywordScanner(const KeywordTable& cmd);

    // cmd_change of `code`, appended to `out`.
    void append_code(std::string_view code, Bytes& out) const;

    // The same for text already split into units.
    void append_units(const std::vector<std::uint16_t>& units, Bytes& out) const;

    // Scratch space for callers that build units.
    std::vector<std::uint16_t>& units() const { return units_; }

    // Letters compare without regard to case.
    static constexpr unsigned char fold(unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }

private:
    struct Pattern {
        std::string text;  // folded
        char token = 0;
    };
    struct Occurrence {
        std::uint32_t rank;  // place of the pattern in the replacement order
        std::uint32_t at;
    };

    std::vector<Pattern> patterns_;  // in the order they are replaced
    // Ranks of the patterns by the folded first byte, in replacement order.
    std::array<std::vector<std::uint32_t>, 256> by_first_;

    mutable std::vector<std::uint16_t> units_;
    mutable std::vector<Occurrence> found_;
    mutable std::vector<std::uint32_t> taken_;  // rank + 1 at the start of a kept place
    mutable std::vector<bool> used_;
};

// chr_encode_checked of the text of a string, comment or DATA list appended
// to `out`, refusing a character without code as DQ_Change does.
Status encode_text_into(std::string_view text, Bytes& out);

// DQ_Change of one statement part, appended to `out`, with a scanner made once
// for the listing; defined with DQ_Change. Error::line is 0.
Status dq_change_into(std::string_view statement, const KeywordScanner& scanner, Bytes& out);

}  // namespace quenlo
