#pragma once
// Plain-text exchange of listings.
#include <string>
#include <string_view>

#include "charset/charset.h"
#include "charset/result.h"

namespace quenlo {

// The document name an imported file gives: its name up to the first "."
// ("prog.bas.txt" → "prog", ".hidden" → "", "README" → "README").
std::string name_from_file_name(std::string_view file_name);

// The text "アスキーで保存.." writes, pure ASCII for channels that carry
// nothing else: every character outside ASCII 20..7E (CR, LF and TAB kept as
// they are) as "{XX}", the upper-case hex escape of its MZ80 code, π and ↑
// included; "_" as {C4} and the six lower-case "&hc7" texts as their codes
// too. An upper-case "&HC7" is a hex constant in code and stays; in a DATA
// list, where the tokeniser takes it for the character, any letter case is
// escaped. A character that gets a code only from the tokeniser's
// normalisation (hiragana, full-width letters) is written as what it becomes;
// a leading byte-order mark is dropped. Refuses, naming the listing line and
// the character, one that has no MZ80 code at all.
Result<std::string> aki_escape(std::string_view listing);
// The same with the texts of the set's table; under the European set the
// lower-case letters, codes of their own, are escaped too.
Result<std::string> aki_escape(std::string_view listing, CharSet set);

// The escapes read back: "{XX}" (two hex digits, either case) becomes the
// text of code XX, for every code that has one other than the line break;
// everything else stands. The tokeniser reads listings through this, so that
// building what aki_escape wrote gives the tape the listing gives.
std::string unescape_codes(std::string_view text);
std::string unescape_codes(std::string_view text, CharSet set);

// The text of the escape that starts `text` as unescape_codes reads it;
// empty when `text` starts with none. No escape stands for a line break.
std::string_view escaped_text(std::string_view text, CharSet set);

// Whether a file handed to the application is a tape image rather than a text
// listing: its name (or path) ends in ".mzt", ".mzf" or ".m12", letters in any
// case. Nothing else about the file is looked at.
bool is_tape_file_name(std::string_view file_name);

}  // namespace quenlo
