/*
 * Maps between the character sets, a person's choice among them, and the words "ja", "eu" and
 * "auto" that name them. Any word other than those three parses to no choice.
 */
#include "charset/charset.h"

namespace quenlo {

std::string_view charset_word(CharSet set) { return set == CharSet::European ? "eu" : "ja"; }

std::string_view charset_choice_word(CharSetChoice choice) {
    switch (choice) {
        case CharSetChoice::Japanese: return "ja";
        case CharSetChoice::European: return "eu";
        case CharSetChoice::Automatic: break;
    }
    // Automatic, and any value outside the enum, leave the switch and name "auto".
    return "auto";
}

std::optional<CharSetChoice> parse_charset_choice(std::string_view word) {
    if (word == "auto") return CharSetChoice::Automatic;
    if (word == "ja") return CharSetChoice::Japanese;
    if (word == "eu") return CharSetChoice::European;
    return std::nullopt;
}

CharSet charset_for_writing(CharSetChoice choice) {
    return choice == CharSetChoice::European ? CharSet::European : CharSet::Japanese;
}

}  // namespace quenlo
