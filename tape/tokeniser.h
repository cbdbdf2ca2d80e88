#pragma once
// The tokeniser: a listing to a BASIC body, and the bytes of a tape image.
#include <string_view>

#include "charset/result.h"
#include "tape/header.h"
#include "tape/keywords.h"

namespace quenlo {

inline constexpr std::size_t kMaxBodySize = 65535;

// The listing (UTF-8; CR, LF or CR LF line ends; a leading byte-order mark is
// ignored) as line records closed by 00 00. The keyword table is not changed.
// Refuses, naming the listing line and the character, what it cannot store
// faithfully; then no body is returned.
Result<Bytes> make_body(std::string_view listing, const KeywordTable& cmd,
                        CharSet set = CharSet::Japanese);

// Header and body of a one-record tape image; the header's length field is the
// body length, its name written in the set. Refuses a body longer than 65535
// bytes.
Result<Bytes> make_tape(Header header, std::string_view body, CharSet set = CharSet::Japanese);

}  // namespace quenlo
