#pragma once
// The cassette writer: the files of a tape image as the square-wave signal
// the machine records, as 16-bit samples.
#include <cstdint>
#include <functional>
#include <span>

#include "charset/result.h"
#include "tape/cassette.h"

namespace quenlo {

struct CassetteFormat {
    int rate = 44100;             // samples per second: 44100 or 48000
    bool invert = false;          // low phase first, for a chain that inverts
    double leader_seconds = 1.0;  // silence before the first file
};

// Each pulse as square-wave samples: the high phase, then the low phase.
struct PulseShape {
    int short_high, short_low, long_high, long_low;
};
// The widths for 44100 and 48000 samples per second; nullptr for any other rate.
const PulseShape* pulse_shape(int rate);

inline constexpr std::int16_t kCassetteLevel = 24576;  // ±¾ of full scale

// Receives the recording stretch by stretch; returns false to stop writing.
using SampleSink = std::function<bool(std::span<const std::int16_t>)>;

enum class Writing { Done, Stopped };

// Writes the leader, then each file: its header block and body block, each
// with gap, tape mark, sync, both copies with their checksums, and a second
// of silence after each block. Refuses a rate other than 44100 and 48000, a
// header that is not 128 bytes and a body whose length differs from the one
// its header gives.
Result<Writing> write_cassette(std::span<const TapeFile> files, const CassetteFormat& format,
                               const SampleSink& sink);

// How many samples write_cassette gives for the same files and format.
Result<std::uint64_t> cassette_length(std::span<const TapeFile> files, const CassetteFormat& format);

}  // namespace quenlo
