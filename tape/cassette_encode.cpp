/*
 * Turns tape files into a two-level 16-bit signal at 44100 or 48000 samples per second, or only
 * counts its samples. write_cassette and cassette_length both check the files and format first,
 * then run the same lay_out over a SignalWriter, one with a sink and one without. lay_out writes
 * leader silence, then each file's header and body blocks: a gap, a tape mark, a sync pulse, two
 * copies of the data and its checksum split by short pulses, and a second of silence. A sink
 * returning false stops the writing.
 */
#include "tape/cassette_encode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tape/header.h"

namespace quenlo {

namespace {

constexpr PulseShape k44100{11, 12, 21, 22};
constexpr PulseShape k48000{12, 13, 23, 24};

Status check(std::span<const TapeFile> files, const CassetteFormat& format) {
    if (pulse_shape(format.rate) == nullptr) {
        // The number field is unsigned, so a negative rate is reported as 0.
        return Error{.kind = ErrorKind::UnsupportedRate, .number = static_cast<std::uint64_t>(std::max(format.rate, 0))};
    }
    // Written as a negated range so that a NaN leader length fails too.
    if (!(format.leader_seconds >= 0 && format.leader_seconds <= 3600)) return Error{.kind = ErrorKind::LeaderTooLong};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int record = static_cast<int>(i + 1);
        if (files[i].header.size() != kHeaderSize) {
            return Error{.kind = ErrorKind::HeaderCut, .record = record, .byte = 0};
        }
        // The body must be exactly as long as its header announces, the same length
        // split_tape_image would read back.
        if (files[i].body.size() != body_length(files[i].header)) {
            return Error{.kind = ErrorKind::BodyLengthDiffers, .record = record, .number = body_length(files[i].header)};
        }
    }
    return ok_status();
}

// Lays the signal out pulse by pulse into a buffer that goes to the sink
// whenever it is full; without a sink it only counts the samples.
class SignalWriter {
public:
    SignalWriter(const CassetteFormat& format, const SampleSink* sink)
        : shape_(*pulse_shape(format.rate)), rate_(format.rate), sink_(sink) {
        // invert swaps the polarity: high_ becomes the negative level and low_ its opposite.
        high_ = format.invert ? static_cast<std::int16_t>(-kCassetteLevel) : kCassetteLevel;
        low_ = static_cast<std::int16_t>(-high_);
        if (sink_ != nullptr) buffer_.resize(1 << 15);
    }

    bool stopped() const { return stopped_; }
    std::uint64_t samples() const { return total_; }

    void silence(double seconds) { run(0, static_cast<std::uint64_t>(std::llround(seconds * rate_))); }

    void pulses(bool is_long, int count) {
        const int high = is_long ? shape_.long_high : shape_.short_high;
        const int low = is_long ? shape_.long_low : shape_.short_low;
        for (int i = 0; i < count && !stopped_; ++i) {
            run(high_, static_cast<std::uint64_t>(high));
            run(low_, static_cast<std::uint64_t>(low));
        }
    }

    // A start pulse, then the bits from the most significant.
    void byte(std::uint8_t value) {
        pulses(true, 1);
        for (int bit = 7; bit >= 0; --bit) pulses(((value >> bit) & 1) != 0, 1);
    }

    void copy(std::string_view data, std::uint16_t checksum) {
        for (const char c : data) {
            byte(static_cast<std::uint8_t>(c));
            if (stopped_) return;
        }
        byte(static_cast<std::uint8_t>(checksum >> 8));
        byte(static_cast<std::uint8_t>(checksum & 0xFF));
        // With the start pulse per byte and this end pulse, a copy of n bytes is 9 * (n + 2) + 1
        // pulses; for a 128-byte header, 1171.
        pulses(true, 1);  // end
    }

    void block(BlockKind kind, std::string_view data) {
        const BlockLayout& layout = layout_of(kind);
        const std::uint16_t checksum = block_checksum(data);
        pulses(false, layout.gap_shorts);
        pulses(true, layout.mark_longs);
        pulses(false, layout.mark_shorts);
        pulses(true, 1);  // sync
        copy(data, checksum);
        pulses(false, kCopySeparatorShorts);
        copy(data, checksum);
        silence(1.0);  // the motor stops and starts again
    }

    void flush() {
        if (sink_ != nullptr && used_ > 0 && !stopped_) {
            // A false return stops all later output; used_ is reset either way, so run keeps
            // counting into total_ without storing.
            stopped_ = !(*sink_)(std::span<const std::int16_t>(buffer_.data(), used_));
        }
        used_ = 0;
    }

private:
    void run(std::int16_t level, std::uint64_t count) {
        total_ += count;
        if (sink_ == nullptr) return;
        while (count > 0 && !stopped_) {
            const std::size_t n = static_cast<std::size_t>(
                std::min<std::uint64_t>(count, buffer_.size() - used_));
            std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(used_), n, level);
            used_ += n;
            count -= n;
            // A full buffer goes out at once, so a run longer than the buffer reaches the sink in
            // several pieces.
            if (used_ == buffer_.size()) flush();
        }
    }

    PulseShape shape_;
    int rate_;
    const SampleSink* sink_;
    std::int16_t high_ = 0, low_ = 0;
    std::vector<std::int16_t> buffer_;
    std::size_t used_ = 0;
    std::uint64_t total_ = 0;
    bool stopped_ = false;
};

void lay_out(std::span<const TapeFile> files, const CassetteFormat& format, SignalWriter& out) {
    out.silence(format.leader_seconds);
    for (const TapeFile& file : files) {
        out.block(BlockKind::Header, file.header);
        out.block(BlockKind::Body, file.body);
        // Checked once per file: after a stop inside the header block the body block still runs,
        // but its pulses and silence add nothing to the sink.
        if (out.stopped()) return;
    }
    out.flush();
}

}  // namespace

const PulseShape* pulse_shape(int rate) {
    if (rate == 44100) return &k44100;
    if (rate == 48000) return &k48000;
    return nullptr;
}

Result<Writing> write_cassette(std::span<const TapeFile> files, const CassetteFormat& format,
                               const SampleSink& sink) {
    // Validation comes before any sample reaches the sink, so a bad file or format yields an error
    // and no output.
    if (Status ok = check(files, format); !ok) return ok.error();
    SignalWriter out(format, &sink);
    lay_out(files, format, out);
    return out.stopped() ? Writing::Stopped : Writing::Done;
}

Result<std::uint64_t> cassette_length(std::span<const TapeFile> files, const CassetteFormat& format) {
    if (Status ok = check(files, format); !ok) return ok.error();
    SignalWriter out(format, nullptr);
    // The same layout without a sink, so the count is what write_cassette produces when the sink
    // never stops it.
    lay_out(files, format, out);
    return out.samples();
}

}  // namespace quenlo
