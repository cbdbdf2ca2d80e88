/*
 * Splits a tape image into header-and-body records using each header's size field, joins records
 * back into an image, and sums the 1 bits that make a block's checksum.
 */
#include "tape/cassette.h"

#include <bit>

#include "tape/header.h"

namespace quenlo {

std::size_t body_length(std::string_view header) {
    if (header.size() < 0x14) return 0;
    // Little-endian: 34h at 12h and 12h at 13h give 1234h, a 4660-byte body.
    return static_cast<std::uint8_t>(header[0x12]) + 256u * static_cast<std::uint8_t>(header[0x13]);
}

Result<std::vector<TapeFile>> split_tape_image(std::string_view image) {
    std::vector<TapeFile> files;
    std::size_t at = 0;
    while (at < image.size()) {
        // Records count from 1 in errors; an empty image yields an empty list.
        const int record = static_cast<int>(files.size() + 1);
        if (image.size() - at < kHeaderSize) {
            return Error{.kind = ErrorKind::HeaderCut, .record = record, .byte = at};
        }
        const std::string_view header = image.substr(at, kHeaderSize);
        const std::size_t length = body_length(header);
        // Subtracting rather than adding keeps a large length from overflowing at + length.
        if (image.size() - at - kHeaderSize < length) {
            return Error{.kind = ErrorKind::BodyCut, .record = record, .byte = at + kHeaderSize, .number = length};
        }
        files.push_back(TapeFile{Bytes(header), Bytes(image.substr(at + kHeaderSize, length))});
        at += kHeaderSize + length;
    }
    return files;
}

Bytes join_tape_image(std::span<const TapeFile> files) {
    Bytes image;
    for (const TapeFile& f : files) image += f.header + f.body;
    return image;
}

std::uint16_t block_checksum(std::string_view data) {
    unsigned sum = 0;
    // For the bytes FFh and 01h the sum is 8 + 1 = 9.
    for (const char c : data) sum += static_cast<unsigned>(std::popcount(static_cast<unsigned char>(c)));
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

}  // namespace quenlo
