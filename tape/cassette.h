#pragma once
// What the cassette writer and reader share: the files of a tape image, the
// layout of a block on tape and its checksum.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "charset/result.h"

namespace quenlo {

// One file as the machine saves it: the 128-byte header block, then the body
// block whose length the header's size field (12h–13h) gives.
struct TapeFile {
    Bytes header;  // 128 bytes
    Bytes body;
    friend bool operator==(const TapeFile&, const TapeFile&) = default;
};

// The body length the header announces (little-endian at 12h–13h).
std::size_t body_length(std::string_view header);

// The records of a tape image, each body as long as its header says. Refuses
// an image that ends inside a header or a body: the machine would load a
// different number of bytes than the image holds.
Result<std::vector<TapeFile>> split_tape_image(std::string_view image);

// The files back to back, as a tape image.
Bytes join_tape_image(std::span<const TapeFile> files);

// The number of 1 bits in the data bytes, modulo 65536; on tape high byte first.
std::uint16_t block_checksum(std::string_view data);

// The two kinds of block and their tape marks.
enum class BlockKind { Header, Body };

struct BlockLayout {
    int gap_shorts;  // short pulses before the mark
    int mark_longs;  // the mark: exactly this many long pulses ...
    int mark_shorts; // ... then this many short ones
};

inline constexpr BlockLayout kHeaderLayout{22000, 40, 40};
inline constexpr BlockLayout kBodyLayout{11000, 20, 20};
inline constexpr int kCopySeparatorShorts = 256;  // between the two copies

inline constexpr const BlockLayout& layout_of(BlockKind kind) {
    return kind == BlockKind::Header ? kHeaderLayout : kBodyLayout;
}

// Pulses of one copy of `n` data bytes: a start pulse and 8 bits for each
// data and checksum byte, then the end pulse.
inline constexpr std::size_t copy_pulses(std::size_t n) { return 9 * (n + 2) + 1; }

}  // namespace quenlo
