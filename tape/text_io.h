#pragma once
// Plain-text exchange of listings.
#include <string>
#include <string_view>

#include "charset/charset.h"

namespace quenlo {

// The document name an imported file gives: its name up to the first "."
// ("prog.bas.txt" → "prog", ".hidden" → "", "README" → "README").
std::string name_from_file_name(std::string_view file_name);

// The text "アスキーで保存.." writes: the texts of codes 0x11..0x16, 0x60..0x6F
// and 0x7E..0xFE as "{XX}" escapes (upper-case hex), letters compared without
// regard to case; everything else as it stands.
std::string aki_escape(std::string_view listing);
// The same with the texts of the set's table.
std::string aki_escape(std::string_view listing, CharSet set);

// Whether a file handed to the application is a tape image rather than a text
// listing: its name (or path) ends in ".mzt", ".mzf" or ".m12", letters in any
// case. Nothing else about the file is looked at.
bool is_tape_file_name(std::string_view file_name);

}  // namespace quenlo
