#pragma once
// The cassette reader: finds the files on a recording, sample by sample, and
// repairs a damaged copy of a block from the other copy.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tape/cassette.h"

namespace quenlo {

// Which reading of a block's data was kept.
enum class CopyUsed {
    First,   // the first copy's checksum holds
    Second,  // the first copy is damaged, the second one holds
    Merged,  // both are damaged; taken byte by byte from either, the checksum holds
    None,    // no reading holds the checksum
};

// A place where a block could not be read: the byte offset in the block's data
// (the data's length and the next byte are the two checksum bytes) and the
// time in the recording. `offset` is unknown when both copies read alike but
// the checksum fails.
struct Damage {
    BlockKind block = BlockKind::Header;
    std::optional<std::size_t> offset;
    double seconds = 0;
    friend bool operator==(const Damage&, const Damage&) = default;
};

struct FoundFile {
    TapeFile file;           // as read; damaged bytes as well as they could be read
    double seconds = 0;      // where the header block's tape mark starts
    CopyUsed header_copy = CopyUsed::None;
    CopyUsed body_copy = CopyUsed::None;
    bool header_found = true;  // false: a body block with no header block before it
    bool body_found = true;    // false: the recording has no body block for this header
    std::vector<Damage> damage;

    // Both blocks found and their checksums hold.
    bool intact() const {
        return header_found && body_found && header_copy != CopyUsed::None &&
               body_copy != CopyUsed::None;
    }
};

// Takes a recording as mono samples (any scale, either polarity) stretch by
// stretch; keeps only the block being read, so its memory does not grow with
// the length of the recording.
class CassetteDecoder {
public:
    // `rate`: samples per second of what `feed` gets (22050 to 192000 work).
    explicit CassetteDecoder(double rate);
    ~CassetteDecoder();
    CassetteDecoder(const CassetteDecoder&) = delete;
    CassetteDecoder& operator=(const CassetteDecoder&) = delete;

    void feed(std::span<const float> samples);
    // The recording given as its half waves instead of its samples (edges
    // found by other means, or a signal described pulse by pulse): the length
    // of each, in samples at `rate`, the first one high and the sides
    // alternating from there on, across calls too. A decoder takes either
    // samples or half waves, not both.
    void feed_half_waves(std::span<const float> lengths);
    // The recording has ended: a block being read is finished as it stands.
    void finish();
    // The files found so far, in recording order; each is handed out once.
    std::vector<FoundFile> take_files();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// All files of a recording held in memory.
std::vector<FoundFile> decode_cassette(std::span<const float> samples, double rate);

}  // namespace quenlo
