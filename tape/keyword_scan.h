#pragma once
// The keyword replacement of cmd_change, prepared once per keyword table so
// that a whole listing can be tokenised statement by statement.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/charset.h"
#include "charset/result.h"
#include "tape/keywords.h"

namespace quenlo {

// Replacing keyword after keyword, each in one left-to-right pass, is the
// same as taking every place where a keyword occurs in the original text, in
// the order of the replacements and then from left to right, and keeping the
// places that no earlier kept place overlaps: a produced token matches
// nothing, so a later keyword can only take text that no earlier one took.
// The scanner works that way, in one pass over the text: an automaton of all
// keyword texts reports at each byte the texts that end there. It keeps
// scratch space: use one scanner per thread.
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

    struct Automaton;

private:
    struct Occurrence {
        std::uint32_t rank;  // place of the text in the replacement order
        std::uint32_t at;    // where it starts
    };

    template <typename Unit>
    void append(const Unit* units, std::size_t size, Bytes& out) const;
    // Settles the places in pending_, which overlap each other and no later
    // place, and writes the units from `written` to their end at `w`. Kept
    // out of line: few places need it, and the scan stays short without it.
    template <typename Unit>
    [[gnu::noinline]] char* write_overlapping(const Unit* units, std::size_t& written,
                                              char* w) const;

    const Automaton* automaton_ = nullptr;
    // For a table other than the machine's, the automaton and its tables.
    std::shared_ptr<const void> owned_;

    mutable std::vector<std::uint16_t> units_;
    mutable std::vector<Occurrence> pending_;
    mutable std::vector<std::uint32_t> taken_;  // rank + 1 at the start of a kept place
    mutable std::vector<unsigned char> used_;  // 1: the unit belongs to a kept place
};

// One part of a statement as the tokeniser reads it, in bytes of the
// statement: a string literal from its quote to after its closing quote (or
// the end); a DATA list from DATA to after its first colon outside quotes (or
// the end); a comment from REM to after its first colon (or the end); or code
// up to the next of these.
struct StatementPart {
    enum Kind { Code, String, Data, Comment } kind;
    std::size_t begin;
    std::size_t end;
};

// The part that starts at `pos` (< the statement's size). Comments are found
// only with `comments`; without, REM is code.
StatementPart next_part(std::string_view statement, std::size_t pos, bool comments);

// A character that cannot be stored where it stands, in bytes of the text it
// was found in; `has_code` when it could stand in a string.
struct BadCharacter {
    std::size_t offset;
    std::size_t length;
    bool has_code;
};

// cmd_change of a code part, with π and the escapes, appended to `out`; stops
// before the first character that code cannot hold (what came before it is
// appended).
std::optional<BadCharacter> append_code_checked(std::string_view code, const KeywordScanner& scanner,
                                                Bytes& out, CharSet set = CharSet::Japanese);

// The error of a character that cannot be stored where it stands.
Error character_error(std::string_view character, bool has_code);

// REM_Check of `statement` into `out`, which is cleared first; a tokeniser
// keeps one buffer for all its lines.
void rem_check_into(std::string_view statement, std::string& out);

// chr_encode_checked of the text of a string, comment or DATA list appended
// to `out`, refusing a character without code as DQ_Change does.
Status encode_text_into(std::string_view text, Bytes& out, CharSet set = CharSet::Japanese);

// DQ_Change of one statement part, appended to `out`, with a scanner made once
// for the listing; defined with DQ_Change. Error::line is 0.
Status dq_change_into(std::string_view statement, const KeywordScanner& scanner, Bytes& out,
                      CharSet set = CharSet::Japanese);

}  // namespace quenlo
