/*
 * Tests the cassette encoder and decoder by round trip: files are recorded into 16-bit samples by
 * record, worn by play_back (speed, drift, hiss, hum, fade, rate and deck band), then decoded by a
 * CassetteDecoder fed in uneven stretches, and the files found are compared with those written.
 * The helpers damage_byte and flip_bit rewrite the samples at places byte_sample gives, so tests
 * can check which block copy the decoder uses (First, Second, Merged or None) and where it reports
 * damage. Later tests read the written signal pulse by pulse, check the writer's refusals, its
 * length known beforehand and a sink that stops it, and split tape images into files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/cassette_signal.h"
#include "tape/cassette.h"
#include "tape/cassette_decode.h"
#include "tape/cassette_encode.h"

using namespace quenlo;
using namespace quenlo::testing;

namespace {

std::vector<FoundFile> decode(const std::vector<float>& samples, int rate) {
    // Fed in uneven stretches, as a sound file is read.
    CassetteDecoder decoder(rate);
    std::size_t at = 0;
    // The stretch sizes follow step*7 % 10007 + 1 from 1000: 1000, 7001, 8980 and so on, never
    // zero and never above 10007, so pulses and bytes cross the ends of feed calls at varied
    // places.
    for (std::size_t step = 1000; at < samples.size(); step = step * 7 % 10007 + 1) {
        const std::size_t n = std::min(step, samples.size() - at);
        decoder.feed(std::span<const float>(samples.data() + at, n));
        at += n;
    }
    // finish comes after the last feed and before take_files, the order every use of the decoder
    // here keeps.
    decoder.finish();
    return decoder.take_files();
}

// Keeps the offsets of one block kind's damage entries in the order the decoder reported them; an
// entry with no offset adds nothing.
std::vector<std::size_t> offsets(const std::vector<Damage>& damage, BlockKind kind) {
    std::vector<std::size_t> out;
    for (const Damage& d : damage)
        if (d.block == kind && d.offset) out.push_back(*d.offset);
    return out;
}

// A dropout over most of one byte of a block copy.
void damage_byte(std::vector<std::int16_t>& samples, const std::vector<TapeFile>& files,
                 const CassetteFormat& format, BlockKind kind, int copy, std::size_t byte) {
    // Both places come from byte_sample, so byte + 1 must also have one. The dropout leaves 30
    // samples after the byte's start and 10 before the next byte: for a byte 200 samples long,
    // samples at+30 up to at+190 are dropped.
    const std::size_t at = byte_sample(files, format, 0, kind, copy, byte);
    const std::size_t next = byte_sample(files, format, 0, kind, copy, byte + 1);
    drop_out(samples, at + 30, next - at - 40);
}

// Writes bit `bit` (7 = most significant) of a byte of a block copy as the
// other kind of pulse: a flipped bit that keeps the framing.
void flip_bit(std::vector<std::int16_t>& samples, const std::vector<TapeFile>& files, const CassetteFormat& format,
              BlockKind kind, int copy, std::size_t byte, int bit) {
    // s and l are whole pulses, high phase plus low phase; for a table of 11+12 and 21+22 samples
    // they are 23 and 43.
    const PulseShape& p = *pulse_shape(format.rate);
    const auto s = static_cast<std::size_t>(p.short_high + p.short_low);
    const auto l = static_cast<std::size_t>(p.long_high + p.long_low);
    const Bytes& data = kind == BlockKind::Header ? files[0].header : files[0].body;
    const auto value = static_cast<unsigned char>(data[byte]);
    // Skips the byte's leading long pulse, then each more significant bit as long for 1 and short
    // for 0, so at lands on the first sample of bit `bit`.
    std::size_t at = byte_sample(files, format, 0, kind, copy, byte) + l;
    for (int b = 7; b > bit; --b) at += ((value >> b) & 1) ? l : s;
    const bool was_long = ((value >> bit) & 1) != 0;
    // The new pulse copies the sign of the pulse it replaces, high phase first, so it fits
    // inverted recordings too.
    const auto level = [&](std::size_t high, std::size_t low) {
        std::vector<std::int16_t> pulse(high, samples[at]);
        pulse.insert(pulse.end(), low, static_cast<std::int16_t>(-samples[at]));
        return pulse;
    };
    const std::vector<std::int16_t> other = was_long
        ? level(static_cast<std::size_t>(p.short_high), static_cast<std::size_t>(p.short_low))
        : level(static_cast<std::size_t>(p.long_high), static_cast<std::size_t>(p.long_low));
    // Replacing a short pulse with a long one adds l - s samples (20 at 23 and 43) and the reverse
    // removes them, so every later sample shifts; a second flip must lie earlier in the recording
    // or be placed after this change.
    const auto first = samples.begin() + static_cast<std::ptrdiff_t>(at);
    samples.erase(first, first + static_cast<std::ptrdiff_t>(was_long ? l : s));
    samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(at), other.begin(), other.end());
}

// Shared worn playback; each test sets its own speed, and some its rate, deck or drift.
const Playback kWorn{.speed = 1.0, .drift = 0.03, .hiss = 0.1, .hum = 0.2, .fade = 0.35};

}  // namespace

// rate, inverted, tape speed, worn playback, first copies damaged
class RoundTrip : public ::testing::TestWithParam<std::tuple<int, bool, double, bool, bool>> {};

TEST_P(RoundTrip, WritingThenReadingGivesTheSameBytes) {
    const auto [rate, invert, speed, worn, damaged] = GetParam();
    const std::vector<TapeFile> files{tape_file("ROUND", 1, counting_body(24, 5))};
    const CassetteFormat format{.rate = rate, .invert = invert, .leader_seconds = 0.5};
    std::vector<std::int16_t> samples = record(files, format);
    // Each damaged byte lies in copy 1 only, so an intact read must fall back to copy 2 for both
    // header and body.
    if (damaged) {
        damage_byte(samples, files, format, BlockKind::Header, 1, 17);
        damage_byte(samples, files, format, BlockKind::Body, 1, 3);
    }
    Playback play = worn ? kWorn : Playback{};
    play.speed = speed;
    const auto found = decode(play_back(samples, rate, play), rate);

    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].intact()) << ::testing::PrintToString(offsets(found[0].damage, BlockKind::Body));
    EXPECT_EQ(found[0].file, files[0]);
    const CopyUsed expected = damaged ? CopyUsed::Second : CopyUsed::First;
    EXPECT_EQ(found[0].header_copy, expected);
    EXPECT_EQ(found[0].body_copy, expected);
    // The file's time is the leader plus the 22000 gap pulses at 517 µs each, scaled by the tape
    // speed: at speed 1.2 it is (0.5 + 11.374) / 1.2, about 9.9 s, within 0.3 s.
    EXPECT_NEAR(found[0].seconds, (0.5 + 22000 * 517e-6) / speed, 0.3);
}

// 2 rates × 2 polarities × 4 speeds × 2 wear × 2 damage gives 64 cases.
INSTANTIATE_TEST_SUITE_P(EveryCombination, RoundTrip,
                         ::testing::Combine(::testing::Values(44100, 48000), ::testing::Bool(),
                                            ::testing::Values(0.8, 0.9, 1.1, 1.2), ::testing::Bool(),
                                            ::testing::Bool()));

// The rates people record at, the slowest and fastest tape, worn, with and
// without the narrow band of a cassette deck.
class ReadingRate : public ::testing::TestWithParam<std::tuple<int, double, bool>> {};

TEST_P(ReadingRate, ARecordingAtAnyCommonRateReads) {
    const auto [rate, speed, deck] = GetParam();
    const std::vector<TapeFile> files{tape_file("RATE", 2, counting_body(40, 9))};
    // The recording is always made at 44100 and inverted; play.rate resamples it, and the decoder
    // is told the resampled rate.
    const CassetteFormat format{.rate = 44100, .invert = true, .leader_seconds = 0.2};
    Playback play = kWorn;
    play.speed = speed;
    play.rate = rate;
    play.deck = deck;
    const auto found = decode(play_back(record(files, format), format.rate, play), rate);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].intact());
    EXPECT_EQ(found[0].file, files[0]);
}

INSTANTIATE_TEST_SUITE_P(Rates, ReadingRate,
                         ::testing::Combine(::testing::Values(22050, 44100, 48000, 96000),
                                            ::testing::Values(0.8, 1.2), ::testing::Bool()));

TEST(Cassette, CopiesDamagedAtDifferentBytesAreMergedByteByByte) {
    const std::vector<TapeFile> files{tape_file("MERGE", 1, counting_body(30))};
    const CassetteFormat format;
    auto samples = record(files, format);
    // Every damaged byte is readable in the other copy of its block, so both blocks can be rebuilt
    // only by taking bytes from both copies.
    damage_byte(samples, files, format, BlockKind::Body, 1, 4);
    damage_byte(samples, files, format, BlockKind::Body, 2, 20);
    damage_byte(samples, files, format, BlockKind::Header, 1, 0);
    damage_byte(samples, files, format, BlockKind::Header, 2, 127);
    const auto found = decode(play_back(samples, format.rate, {}), format.rate);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].intact());
    EXPECT_EQ(found[0].header_copy, CopyUsed::Merged);
    EXPECT_EQ(found[0].body_copy, CopyUsed::Merged);
    EXPECT_EQ(found[0].file, files[0]);
}

TEST(Cassette, CopiesThatReadDifferentBytesAreMergedOnlyWhenOneChoiceHoldsTheChecksum) {
    // counting_body(30): byte 2 is 0x4A, byte 9 is 0x4D (bit 5 is 0 in both,
    // bit 3 is 1 in both).
    const std::vector<TapeFile> files{tape_file("FLIP", 1, counting_body(30))};
    // block_checksum acts as a count of 1 bits, as the check of 0x00, 0xFF, 0x81 giving 0+8+2
    // below shows. In the first case each copy has one extra 1 bit, so neither alone holds the
    // sum; of the four picks for bytes 2 and 9 only (copy 2, copy 1) holds it. In the second, copy
    // 2 loses a bit: picks (copy 1, copy 2) and (copy 2, copy 1) both hold it, so the decoder must
    // not choose.
    const CassetteFormat format;
    struct Case {
        const char* name;
        int second_bit;        // the bit flipped in byte 9 of the second copy
        CopyUsed used;
        std::vector<std::size_t> damage;
    };
    const Case cases[] = {
        // Each copy gains a 1 bit: only the first copy's byte 9 and the second
        // copy's byte 2 give the sum.
        {"one choice holds", 5, CopyUsed::Merged, {}},
        // The second copy loses a 1 bit: taking both flipped bytes also holds.
        {"two choices hold", 3, CopyUsed::None, {2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto samples = record(files, format);
        // The later byte first, so that the earlier one's place stays put.
        flip_bit(samples, files, format, BlockKind::Body, 2, 9, c.second_bit);
        flip_bit(samples, files, format, BlockKind::Body, 1, 2, 5);
        const auto found = decode(play_back(samples, format.rate, {}), format.rate);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].body_copy, c.used);
        // When no single choice holds, the two bytes that differ are reported as damage, at
        // offsets 2 and 9.
        EXPECT_EQ(offsets(found[0].damage, BlockKind::Body), c.damage);
        if (c.used == CopyUsed::Merged) {
            EXPECT_EQ(found[0].file, files[0]);
        }
    }
}

TEST(Cassette, AByteDamagedInBothCopiesIsRefusedWithItsPosition) {
    const std::vector<TapeFile> files{tape_file("BOTH", 1, counting_body(30))};
    const CassetteFormat format{.rate = 48000};
    // A dropout over the same byte of both copies, and one over the second
    // checksum byte of both copies of the header.
    struct Case {
        BlockKind kind;
        std::size_t byte;
    };
    // Header byte 129 is the second of the two checksum bytes after the 128 header bytes.
    for (const Case c : {Case{BlockKind::Body, 7}, Case{BlockKind::Header, 129}}) {
        SCOPED_TRACE(c.byte);
        auto samples = record(files, format);
        damage_byte(samples, files, format, c.kind, 1, c.byte);
        damage_byte(samples, files, format, c.kind, 2, c.byte);
        const auto found = decode(play_back(samples, format.rate, {}), format.rate);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_FALSE(found[0].intact());
        EXPECT_EQ(c.kind == BlockKind::Body ? found[0].body_copy : found[0].header_copy, CopyUsed::None);
        ASSERT_EQ(offsets(found[0].damage, c.kind), std::vector<std::size_t>{c.byte});
        const double at = static_cast<double>(byte_sample(files, format, 0, c.kind, 1, c.byte)) / format.rate;
        // The damage time is taken as that of copy 1 of the byte, within 5 ms.
        EXPECT_NEAR(found[0].damage[0].seconds, at, 0.005);
        // Every byte that could be read is there.
        const Bytes& data = c.kind == BlockKind::Body ? found[0].file.body : found[0].file.header;
        const Bytes& want = c.kind == BlockKind::Body ? files[0].body : files[0].header;
        // Only the byte lost in both copies may differ; every other byte must come through, so
        // damage does not spoil its neighbours.
        for (std::size_t i = 0; i < want.size(); ++i)
            if (i != c.byte) {
                EXPECT_EQ(data[i], want[i]) << i;
            }
    }
}

TEST(Cassette, SeveralFilesOnOneRecordingAreFoundInOrder) {
    const std::vector<TapeFile> files{tape_file("FIRST", 2, counting_body(50, 1)),
                                      tape_file("EMPTY", 0, Bytes()),
                                      tape_file("THIRD", 1, counting_body(300, 2))};
    // A 2 s leader puts each file well apart from the one before; the empty middle body checks
    // that a zero-length body block is written and found.
    const CassetteFormat format{.rate = 44100, .leader_seconds = 2};
    Playback play = kWorn;
    play.speed = 0.9;
    play.drift = 0;  // so that a time on the recording is a time on the tape ÷ 0.9
    const auto found = decode(play_back(record(files, format), format.rate, play), format.rate);
    ASSERT_EQ(found.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(found[i].file, files[i]) << i;
        EXPECT_TRUE(found[i].intact()) << i;
        // The header block's gap is 22000 short pulses before its mark.
        const double mark = static_cast<double>(byte_sample(files, format, i, BlockKind::Header, 1, 0)) /
                            format.rate - (41 * 43 + 40 * 23) / 44100.0;
        EXPECT_NEAR(found[i].seconds * 0.9, mark, 0.001) << i;
    }
}

TEST(Cassette, NoiseAloneHoldsNoFile) {
    // Five seconds of zeros carry only the hiss, hum and fade the worn playback adds; none of it
    // may be read as a file.
    std::vector<std::int16_t> silence(44100 * 5, 0);
    const auto found = decode(play_back(silence, 44100, kWorn), 44100);
    EXPECT_TRUE(found.empty());
}

TEST(Cassette, ABodyWithoutItsHeaderAndAHeaderWithoutItsBodyAreReported) {
    const std::vector<TapeFile> files{tape_file("ONE", 1, counting_body(10))};
    const CassetteFormat format;
    const auto samples = record(files, format);
    // The cut lies 12000 short pulses of 23 samples before the body's first byte, further back
    // than the body's 11000-pulse gap and its marks, so header_only holds no body block and
    // body_only holds all of it.
    const std::size_t body = byte_sample(files, format, 0, BlockKind::Body, 1, 0) - 12000 * 23;
    const std::vector<std::int16_t> header_only(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(body));
    const std::vector<std::int16_t> body_only(samples.begin() + static_cast<std::ptrdiff_t>(body), samples.end());

    auto found = decode(play_back(header_only, format.rate, {}), format.rate);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].body_found);
    EXPECT_EQ(found[0].file.header, files[0].header);

    found = decode(play_back(body_only, format.rate, {}), format.rate);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].header_found);
    EXPECT_EQ(found[0].body_copy, CopyUsed::First);
    EXPECT_EQ(found[0].file.body, files[0].body);
}

// The lengths of a recording's half waves, as feed_half_waves takes them: a
// run of silence belongs to the half wave before it, whose edge the next one
// ends. The recording must begin with a high phase.
std::vector<float> half_waves(const std::vector<std::int16_t>& samples) {
    // Samples before the first non-zero one are dropped, and zeros count towards the current half
    // wave: +, +, 0, -, - gives 3 and 2.
    std::vector<float> out;
    int side = 0;
    for (const std::int16_t v : samples) {
        const int level = v > 0 ? 1 : v < 0 ? -1 : 0;
        if (level != 0 && level != side) {
            out.push_back(0);
            side = level;
        }
        if (!out.empty()) ++out.back();
    }
    return out;
}

TEST(Cassette, HalfWavesGivenByTheirLengthsReadAsTheirSamplesDo) {
    struct Case {
        const char* name;
        std::vector<std::tuple<BlockKind, int, std::size_t>> dropouts;  // block, copy, byte
        CopyUsed header, body;
    };
    const std::vector<Case> cases{
        {"intact", {}, CopyUsed::First, CopyUsed::First},
        {"first header copy damaged", {{BlockKind::Header, 1, 17}}, CopyUsed::Second, CopyUsed::First},
        {"body copies damaged apart", {{BlockKind::Body, 1, 3}, {BlockKind::Body, 2, 9}}, CopyUsed::First,
         CopyUsed::Merged},
        {"body byte damaged in both", {{BlockKind::Body, 1, 5}, {BlockKind::Body, 2, 5}}, CopyUsed::First,
         CopyUsed::None},
    };
    const std::vector<TapeFile> files{tape_file("HALVES", 1, counting_body(12))};
    const CassetteFormat format{.leader_seconds = 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto samples = record(files, format);
        for (const auto& [kind, copy, byte] : c.dropouts) damage_byte(samples, files, format, kind, copy, byte);
        const std::vector<float> halves = half_waves(samples);

        CassetteDecoder decoder(format.rate);
        // Steps run 1, 6, 31, 59, 5 and so on from step*5 % 97 + 1, feeding lengths in small,
        // varied groups.
        for (std::size_t at = 0, step = 1; at < halves.size(); step = step * 5 % 97 + 1) {
            const std::size_t n = std::min(step, halves.size() - at);
            decoder.feed_half_waves(std::span<const float>(halves.data() + at, n));
            at += n;
        }
        decoder.finish();
        const auto found = decoder.take_files();
        // The same samples, unscaled and fed as floats, give the reference the half-wave read must
        // match.
        const auto from_samples = decode(std::vector<float>(samples.begin(), samples.end()), format.rate);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(from_samples.size(), 1u);
        EXPECT_EQ(found[0].header_copy, c.header);
        EXPECT_EQ(found[0].body_copy, c.body);
        EXPECT_EQ(found[0].file, from_samples[0].file);
        EXPECT_EQ(offsets(found[0].damage, BlockKind::Body), offsets(from_samples[0].damage, BlockKind::Body));
        EXPECT_EQ(found[0].damage.size(), from_samples[0].damage.size());
        // Both count time from the first edge: no leader before it.
        EXPECT_NEAR(found[0].seconds, from_samples[0].seconds, 0.001);
        if (c.body != CopyUsed::None) {
            EXPECT_EQ(found[0].file, files[0]);
        }
    }
}

// --- The written signal, sample by sample ---------------------------------

namespace {

// The recording as runs of one level: the level and how many samples.
std::vector<std::pair<int, std::size_t>> runs(const std::vector<std::int16_t>& s) {
    // Run-length code of the sign: +, +, 0, - gives (1, 2), (0, 1), (-1, 1).
    std::vector<std::pair<int, std::size_t>> out;
    for (const std::int16_t v : s) {
        const int level = v > 0 ? 1 : v < 0 ? -1 : 0;
        if (out.empty() || out.back().first != level) out.push_back({level, 0});
        ++out.back().second;
    }
    return out;
}

}  // namespace

TEST(Cassette, AWrittenFileHasThePulsesOfTheTableExactly) {
    struct Case {
        int rate;
        bool invert;
        std::size_t short_high, short_low, long_high, long_low;
    };
    // The short and long pulse lengths, high and low phases, the table gives at each rate;
    // inversion swaps the signs only.
    const Case cases[] = {{44100, false, 11, 12, 21, 22}, {48000, false, 12, 13, 23, 24},
                          {44100, true, 11, 12, 21, 22}};
    const Bytes body{'\x00', '\xFF', '\x81'};
    const std::vector<TapeFile> files{tape_file("PULSE", 1, body)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const CassetteFormat format{.rate = c.rate, .invert = c.invert, .leader_seconds = 0.25};
        const auto r = runs(record(files, format));
        // The signal as text: '_' a second of silence or the leader, 's' and 'l'
        // the pulses; each pulse must be its high phase then its low phase.
        const int high = c.invert ? -1 : 1;
        std::string pulses;
        std::vector<std::size_t> silences;
        for (std::size_t i = 0; i < r.size(); ++i) {
            // A zero run is silence; any other run must be a high phase followed by a low phase of
            // one of the two shapes, or the test fails at once.
            if (r[i].first == 0) {
                silences.push_back(r[i].second);
                pulses += '_';
                continue;
            }
            ASSERT_EQ(r[i].first, high) << i;
            ASSERT_LT(i + 1, r.size());
            ASSERT_EQ(r[i + 1].first, -high) << i;
            const auto shape = std::pair(r[i].second, r[i + 1].second);
            if (shape == std::pair(c.short_high, c.short_low)) pulses += 's';
            else if (shape == std::pair(c.long_high, c.long_low)) pulses += 'l';
            else FAIL() << "a pulse of " << shape.first << " + " << shape.second << " samples";
            ++i;
        }
        const std::size_t second = static_cast<std::size_t>(c.rate);
        // Silences are the quarter-second leader and one second after each of the two blocks.
        EXPECT_EQ(silences, (std::vector<std::size_t>{second / 4, second, second}));

        const auto bits = [](const Bytes& data) {
            std::string out;
            for (const unsigned char b : data) {
                out += 'l';
                for (int bit = 7; bit >= 0; --bit) out += ((b >> bit) & 1) ? 'l' : 's';
            }
            return out;
        };
        // Each block is its gap of shorts, mark longs, as many mark shorts, a long, the data with
        // its checksum high byte first (each byte a long then eight bits, most significant first),
        // a long, 256 shorts, the second copy, a long, then silence.
        const auto block = [&](const Bytes& data, int gap, int mark) {
            const std::uint16_t sum = block_checksum(data);
            const Bytes with_sum = data + char(sum >> 8) + char(sum & 0xFF);
            return std::string(static_cast<std::size_t>(gap), 's') + std::string(static_cast<std::size_t>(mark), 'l') +
                   std::string(static_cast<std::size_t>(mark), 's') + "l" + bits(with_sum) + "l" +
                   std::string(256, 's') + bits(with_sum) + "l_";
        };
        // The checksum of 0x00, 0xFF, 0x81 counts their 1 bits.
        EXPECT_EQ(block_checksum(body), 0 + 8 + 2);
        const std::string expected =
            "_" + block(files[0].header, 22000, 40) + block(body, 11000, 20);
        EXPECT_EQ(pulses.size(), expected.size());
        // The sizes are compared first; EXPECT_TRUE then reports a mismatch without printing
        // strings tens of thousands of characters long.
        EXPECT_TRUE(pulses == expected);
    }
}

TEST(Cassette, WriterRefusals) {
    const TapeFile good = tape_file("OK", 1, Bytes(5, 'x'));
    TapeFile longer = good;
    longer.body += 'y';
    struct Case {
        std::vector<TapeFile> files;
        CassetteFormat format;
        Error error;
    };
    // longer keeps good's header but has six body bytes, and the refusal names the second file
    // with 5; a 127-byte header is one byte short of 128.
    const Case cases[] = {
        {{good}, {.rate = 22050}, {.kind = ErrorKind::UnsupportedRate, .number = 22050}},
        {{good}, {.leader_seconds = -1}, {.kind = ErrorKind::LeaderTooLong}},
        {{good, longer}, {}, {.kind = ErrorKind::BodyLengthDiffers, .record = 2, .number = 5}},
        {{TapeFile{Bytes(127, '\0'), Bytes()}}, {.rate = 48000}, {.kind = ErrorKind::HeaderCut, .record = 1}},
    };
    for (const Case& c : cases) {
        const auto written = write_cassette(c.files, c.format, [](auto) { return true; });
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().kind, c.error.kind);
        EXPECT_EQ(written.error().record, c.error.record);
        EXPECT_EQ(written.error().number, c.error.number);
        // Each refusal also makes cassette_length fail, so the length and the writer refuse the
        // same inputs.
        EXPECT_FALSE(cassette_length(c.files, c.format));
    }
}

TEST(Cassette, TheLengthIsKnownBeforeWritingAndASinkCanStopTheWriting) {
    const std::vector<TapeFile> files{tape_file("LEN", 1, counting_body(100))};
    const CassetteFormat format{.rate = 48000};
    const auto length = cassette_length(files, format);
    ASSERT_TRUE(length);
    EXPECT_EQ(*length, record(files, format).size());

    std::size_t seen = 0;
    const auto written = write_cassette(files, format, [&](std::span<const std::int16_t> s) {
        seen += s.size();
        // The sink asks to stop once it has seen 100000 samples; writing must report Stopped and
        // end before 200000, well short of the full recording.
        return seen < 100000;
    });
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, Writing::Stopped);
    EXPECT_LT(seen, 200000u);
}

TEST(Cassette, ATapeImageSplitsIntoFilesByItsHeaders) {
    const TapeFile a = tape_file("A", 1, counting_body(3));
    const TapeFile b = tape_file("B", 2, Bytes());
    const Bytes image = join_tape_image(std::vector<TapeFile>{a, b});
    // join and split must be inverses for files that include an empty body.
    const auto split = split_tape_image(image);
    ASSERT_TRUE(split);
    EXPECT_EQ(*split, (std::vector<TapeFile>{a, b}));

    struct Case {
        Bytes image;
        Error error;
    };
    // The image is a's 128-byte header and 3 body bytes, then b's 128-byte header: 259 bytes.
    // Cutting at 130 leaves 2 of a's 3 body bytes, reported at byte 128; three extra bytes start a
    // third header at byte 259 that is cut.
    const Case cases[] = {
        {image.substr(0, 130), {.kind = ErrorKind::BodyCut, .record = 1, .byte = 128, .number = 3}},
        {image + "xyz", {.kind = ErrorKind::HeaderCut, .record = 3, .byte = 259}},
    };
    for (const Case& c : cases) {
        const auto bad = split_tape_image(c.image);
        ASSERT_FALSE(bad);
        EXPECT_EQ(bad.error().kind, c.error.kind);
        EXPECT_EQ(bad.error().record, c.error.record);
        EXPECT_EQ(bad.error().byte, c.error.byte);
        EXPECT_EQ(bad.error().number, c.error.number);
    }
}
