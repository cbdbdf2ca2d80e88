#pragma once
// Finding the first byte of a kind in a text, sixteen bytes at a time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quenlo {

// Sixteen bytes, compared all at once (GCC and Clang vector extensions).
using ByteBlock = unsigned char __attribute__((vector_size(16)));

// The first position at or after `pos` whose byte may be of the kind and
// that `confirm(position)` accepts, or the size of the text. `in_block(b,
// next)` marks the bytes that may be of the kind in a block `b` (0xFF,
// others 0), `next` holding the byte after each; `is_one` tells it for one
// byte. The candidates are confirmed in text order.
template <class InBlock, class IsOne, class Confirm>
std::size_t find_byte(std::string_view text, std::size_t pos, InBlock in_block, IsOne is_one,
                      Confirm confirm) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOneBitEach = 0x0101010101010101u;
        for (; pos + 17 <= n; pos += 16) {
            ByteBlock b;
            ByteBlock next;
            std::memcpy(&b, s + pos, 16);
            std::memcpy(&next, s + pos + 1, 16);
            const ByteBlock marks = in_block(b, next);
            std::uint64_t half[2];
            std::memcpy(half, &marks, 16);
            for (std::size_t h = 0; h < 2; ++h) {
                for (std::uint64_t bits = half[h] & kOneBitEach; bits != 0; bits &= bits - 1) {
                    const std::size_t at = pos + 8 * h + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
                    if (confirm(at)) return at;
                }
            }
        }
    }
    for (; pos < n; ++pos) {
        if (is_one(s[pos]) && confirm(pos)) return pos;
    }
    return n;
}

}  // namespace quenlo
