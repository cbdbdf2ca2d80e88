#pragma once
// The two halves of normalised_origins, shared by the Japanese normalisation
// (normalise.cpp, which knows the kana and full-width forms) and the European
// one (normalise_eu.cpp, which knows where a line's text parts are).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenlo::detail {

// The origins of a piece of a line, `offset` bytes into it, as the Japanese
// normalisation treats it.
void japanese_origins(std::string_view piece, std::size_t offset, std::vector<std::uint32_t>& at);

// The same for the text of a string, comment or DATA list of the European set.
void european_text_origins(std::string_view piece, std::size_t offset, std::vector<std::uint32_t>& at);

}  // namespace quenlo::detail
