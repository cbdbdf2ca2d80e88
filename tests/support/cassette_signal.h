#pragma once
// Recordings for the cassette tests and benchmarks: tape images written by the
// cassette writer, then played back as a worn cassette deck would: off speed
// and drifting, with hum, hiss, a falling level and dropouts.
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tape/cassette.h"
#include "tape/cassette_encode.h"
#include "tape/header.h"

namespace quenlo::testing {

inline TapeFile tape_file(const std::string& name, int type, const Bytes& body) {
    Header h;
    h.FileType = type;
    h.name = name;
    h.length = static_cast<std::uint16_t>(body.size());
    h.LoadH = 0x00;
    h.LoadL = 0x12;
    return TapeFile{make_header(h), body};
}

// Bytes 0, 1, 2 … with every bit pattern in turn.
inline Bytes counting_body(std::size_t n, unsigned seed = 0) {
    Bytes body(n, '\0');
    for (std::size_t i = 0; i < n; ++i) body[i] = static_cast<char>((i * 37 + seed) & 0xFF);
    return body;
}

inline std::vector<std::int16_t> record(const std::vector<TapeFile>& files, const CassetteFormat& format) {
    std::vector<std::int16_t> samples;
    const auto written = write_cassette(files, format, [&](std::span<const std::int16_t> s) {
        samples.insert(samples.end(), s.begin(), s.end());
        return true;
    });
    if (!written) samples.clear();  // the tests then find no file
    return samples;
}

// Where a byte of a block copy starts, in samples from the start of the
// recording written with `format` (the cassette writer's own layout, counted
// here pulse by pulse).
inline std::size_t byte_sample(const std::vector<TapeFile>& files, const CassetteFormat& format,
                               std::size_t file, BlockKind kind, int copy, std::size_t byte) {
    const PulseShape& p = *pulse_shape(format.rate);
    const std::size_t s = static_cast<std::size_t>(p.short_high + p.short_low);
    const std::size_t l = static_cast<std::size_t>(p.long_high + p.long_low);
    const auto byte_len = [&](unsigned char v) {
        return l + static_cast<std::size_t>(std::popcount(v)) * l + (8 - static_cast<std::size_t>(std::popcount(v))) * s;
    };
    const auto copy_len = [&](const Bytes& data) {
        std::size_t n = 0;
        for (unsigned char c : data) n += byte_len(c);
        const std::uint16_t sum = block_checksum(data);
        return n + byte_len(static_cast<unsigned char>(sum >> 8)) +
               byte_len(static_cast<unsigned char>(sum & 0xFF)) + l;
    };
    const auto block_head = [&](BlockKind k) {
        const BlockLayout& b = layout_of(k);
        return static_cast<std::size_t>(b.gap_shorts + b.mark_shorts) * s +
               static_cast<std::size_t>(b.mark_longs + 1) * l;
    };
    const auto block_len = [&](BlockKind k, const Bytes& data) {
        return block_head(k) + 2 * copy_len(data) + kCopySeparatorShorts * s +
               static_cast<std::size_t>(format.rate);
    };
    std::size_t at = static_cast<std::size_t>(std::llround(format.leader_seconds * format.rate));
    for (std::size_t f = 0; f < file; ++f) {
        at += block_len(BlockKind::Header, files[f].header) + block_len(BlockKind::Body, files[f].body);
    }
    if (kind == BlockKind::Body) at += block_len(BlockKind::Header, files[file].header);
    const Bytes& data = kind == BlockKind::Header ? files[file].header : files[file].body;
    at += block_head(kind);
    if (copy == 2) at += copy_len(data) + kCopySeparatorShorts * s;
    // Past the data come the two checksum bytes, then the end pulse.
    const std::uint16_t sum = block_checksum(data);
    const Bytes framed = data + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF);
    for (std::size_t i = 0; i < byte && i < framed.size(); ++i) at += byte_len(static_cast<unsigned char>(framed[i]));
    return at;
}

// How the recording is played back.
struct Playback {
    double speed = 1.0;    // tape speed: 1.2 plays 20 % fast, every duration ÷ 1.2
    double drift = 0.0;    // slow wow: the speed swings by this fraction every 6 s
    double hiss = 0.0;     // white noise, as a fraction of the signal's peak
    double hum = 0.0;      // 50 Hz and its third harmonic, same
    double fade = 1.0;     // the level at the end, the start being 1
    bool deck = false;     // a cassette deck's band: first-order high-pass at 300 Hz, two low-passes at 4 kHz
    int rate = 0;          // the rate it is sampled at; 0: the recording's
};

// The samples as floats of peak 1, played back as `play` says.
inline std::vector<float> play_back(const std::vector<std::int16_t>& in, int in_rate, const Playback& play) {
    const int out_rate = play.rate ? play.rate : in_rate;
    const double step0 = play.speed * in_rate / out_rate;
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(static_cast<double>(in.size()) / step0) + 16);
    std::mt19937 random(12345);
    std::normal_distribution<double> noise(0.0, 1.0);
    const double peak = kCassetteLevel;
    double t = 0;
    const double total = static_cast<double>(in.size());
    // One-pole filters of the deck: y += a (x − y) for the low-passes.
    const double low = 1 - std::exp(-2 * std::numbers::pi * 4000 / out_rate);
    const double high = std::exp(-2 * std::numbers::pi * 300 / out_rate);
    double lp1 = 0, lp2 = 0, hp = 0, hp_in = 0;
    for (std::size_t j = 0; t + 1 < total; ++j) {
        const double seconds = static_cast<double>(j) / out_rate;
        // The average of the input over one output step, so a lower rate
        // does not alias.
        const double step = step0 * (1 + play.drift * std::sin(2 * std::numbers::pi * seconds / 6));
        double sum = 0;
        int n = 0;
        for (double u = t; u < t + step && u + 1 < total; u += 1.0, ++n) {
            const auto i = static_cast<std::size_t>(u);
            const double frac = u - static_cast<double>(i);
            sum += in[i] * (1 - frac) + in[i + 1] * frac;
        }
        double y = n ? sum / n / peak : 0;
        if (play.deck) {
            const double x = y;
            hp = high * (hp + x - hp_in);
            hp_in = x;
            lp1 += low * (hp - lp1);
            lp2 += low * (lp1 - lp2);
            y = lp2 * 1.5;
        }
        y *= 1 + (play.fade - 1) * t / total;
        y += play.hum * (std::sin(2 * std::numbers::pi * 50 * seconds) +
                         0.3 * std::sin(2 * std::numbers::pi * 150 * seconds));
        y += play.hiss * noise(random);
        out.push_back(static_cast<float>(y));
        t += step;
    }
    return out;
}

// A dropout: the tape loses the signal for `length` samples from `at`.
inline void drop_out(std::vector<std::int16_t>& samples, std::size_t at, std::size_t length) {
    for (std::size_t i = at; i < at + length && i < samples.size(); ++i) samples[i] = 0;
}

}  // namespace quenlo::testing
