#pragma once
// The two MZ80 character sets: the Japanese machines' and the European
// MZ-80K's, which hold lower-case letters where the Japanese ones hold
// half-width kana.
#include <optional>
#include <string_view>

namespace quenlo {

enum class CharSet { Japanese, European };

// What a person chooses: one of the sets, or the set a tape's text reads in.
enum class CharSetChoice { Automatic, Japanese, European };

// "ja", "eu"; and "auto", "ja", "eu" for a choice (the preferences file and
// mz80tape's --charset use these words).
std::string_view charset_word(CharSet set);
std::string_view charset_choice_word(CharSetChoice choice);
std::optional<CharSetChoice> parse_charset_choice(std::string_view word);

// The set a choice stands for when nothing is read: automatic writes Japanese.
CharSet charset_for_writing(CharSetChoice choice);

}  // namespace quenlo
