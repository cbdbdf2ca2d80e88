#pragma once
// The command line's wording of library errors, and the facts both wordings
// (the command line's and the windows') share.
#include <optional>
#include <string>
#include <string_view>

#include "charset/result.h"

namespace quenlo {

// One English sentence for mz80tape, without the file name, the listing line
// or a closing full stop ("BASIC line 30: the character "€" has no MZ80 code").
std::string english_message(const Error& error);

// "U+3000" for a character that shows nothing where a message quotes it
// (control characters, the ideographic space, zero-width spaces, variation
// selectors, the byte order mark); nothing for a character that shows itself.
std::optional<std::string> code_point_name(std::string_view character);

// The system's text for an error number ("No such file or directory").
std::string os_reason(int os_error);

}  // namespace quenlo
