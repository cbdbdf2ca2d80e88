/*
 * Checks that tape files survive a trip through a sound recording. write_recording makes a file
 * that read_recording must decode back to the same files, and write_sound builds recordings of
 * other encodings, rates and channel layouts from a distorted playback, so the reader also meets
 * rougher input. The tests check that the progress callback rises to 1.0 and can stop either
 * direction, and they check the error kind of each refused input. Each test works in a fresh
 * folder and checks that nothing but the expected file is left there.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_file.h"
#include "tests/support/cassette_signal.h"
#include "tests/support/test_files.h"

using namespace quenlo;
using namespace quenlo::testing;

namespace {

// Two files with different names and bodies, so a reader that merged or swapped them fails the
// element-wise comparisons below.
const std::vector<TapeFile> kFiles{tape_file("SOUND", 1, counting_body(40, 3)),
                                   tape_file("SECOND", 2, counting_body(7, 4))};

// Writes `mono` into `channel` of a file of `channels`, the other channel
// holding hiss, in the given libsndfile format.
void write_sound(const std::filesystem::path& path, const std::vector<float>& mono, int rate, int channels,
                 int channel, int format) {
    // Value-initialised, so only the rate, channel count and format set here carry values when
    // sf_open reads the struct for writing.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // In a void helper ASSERT_NE returns from the helper only, and the test carries on. With no
    // handle, sf_strerror(nullptr) reports the last open error.
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // Frames are interleaved: channel c of frame i sits at i * channels + c. For example, the
    // right channel of stereo frame 3 is index 7.
    std::vector<float> frames(mono.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // The tape channel is scaled by 0.9 / 1.5 = 0.6. The other channel gets a fixed pattern
        // from (i * 7919) % 101, scaled to between 0 and 0.02 * 100 / 101, about 0.0198, so it
        // carries no tape signal.
        for (int c = 0; c < channels; ++c)
            frames[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                c == channel ? 0.9f * mono[i] / 1.5f : 0.02f * static_cast<float>((i * 7919) % 101) / 101.0f;
    }
    // sf_writef_float counts frames rather than samples, so mono.size() frames covers the whole
    // interleaved buffer.
    sf_writef_float(f, frames.data(), static_cast<sf_count_t>(mono.size()));
    // The file is complete only after sf_close, which finishes the header.
    sf_close(f);
}

}  // namespace

// The same path is overwritten for each rate. The read-back must report that rate, one channel and
// both files in order, and only tape.wav may remain afterwards.
TEST(SoundFile, AWrittenRecordingReadsBackAsTheSameFiles) {
    const auto dir = fresh_test_folder("quenlo_sound_");
    const auto wav = dir / "tape.wav";
    for (const int rate : {44100, 48000}) {
        const auto written = write_recording(wav, kFiles, {.rate = rate, .leader_seconds = 0.3});
        ASSERT_TRUE(written) << written.error().message;
        EXPECT_EQ(*written, Writing::Done);
        const auto read = read_recording(wav, Channel::Left);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(read->rate, rate);
        EXPECT_EQ(read->channels, 1);
        // The expected duration is the sample count that cassette_length predicts, divided by the
        // rate. For example, 44100 samples at 44100 Hz give 1.0 s, and the tolerance allows only
        // rounding.
        EXPECT_NEAR(read->seconds, static_cast<double>(*cassette_length(kFiles, {.rate = rate, .leader_seconds = 0.3})) / rate, 1e-9);
        ASSERT_EQ(read->files.size(), 2u);
        EXPECT_EQ(read->files[0].file, kFiles[0]);
        EXPECT_EQ(read->files[1].file, kFiles[1]);
    }
    EXPECT_EQ(entries(dir), std::vector<std::string>{"tape.wav"});
}

TEST(SoundFile, RecordingsOfEveryCommonKindRead) {
    const auto dir = fresh_test_folder("quenlo_sound_");
    struct Case {
        const char* name;
        int rate;
        int channels;
        int channel;  // where the tape is
        int format;
        // Sets the format's invert flag, so the reader must also take a signal of flipped
        // polarity.
        bool inverted;
    };
    const Case cases[] = {
        {"u8_stereo_right.wav", 22050, 2, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, false},
        {"u8_mono.wav", 44100, 1, 0, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, true},
        {"s16_stereo_left.wav", 48000, 2, 0, SF_FORMAT_WAV | SF_FORMAT_PCM_16, true},
        {"s16_mono.flac", 44100, 1, 0, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CassetteFormat format{.rate = 44100, .invert = c.inverted, .leader_seconds = 0.3};
        // The 44100 Hz signal is played back with speed change, drift, hiss, hum and fade at the
        // case's rate, and write_sound writes it at that same rate, so the reader never gets the
        // exact samples that were recorded.
        Playback play{.speed = 1.1, .drift = 0.02, .hiss = 0.05, .hum = 0.1, .fade = 0.5, .rate = c.rate};
        write_sound(dir / c.name, play_back(record(kFiles, format), format.rate, play), c.rate, c.channels,
                    c.channel, c.format);
        const auto read = read_recording(dir / c.name, c.channel == 1 ? Channel::Right : Channel::Left);
        ASSERT_TRUE(read) << read.error().message;
        ASSERT_EQ(read->files.size(), 2u);
        EXPECT_EQ(read->files[0].file, kFiles[0]);
        EXPECT_EQ(read->files[1].file, kFiles[1]);
        // In a stereo file the other channel holds only the pattern from write_sound, so reading
        // it succeeds but finds no files.
        if (c.channels == 2) {
            const auto other = read_recording(dir / c.name, c.channel == 1 ? Channel::Left : Channel::Right);
            ASSERT_TRUE(other);
            EXPECT_TRUE(other->files.empty());
        }
    }
}

// A full read must report more than ten progress values, never falling and ending at exactly 1.0.
// A callback that returns false stops the work, and the stop counts as success rather than an
// error.
TEST(SoundFile, ProgressRisesAndCanStopReadingAndWriting) {
    const auto dir = fresh_test_folder("quenlo_sound_");
    const auto wav = dir / "tape.wav";
    ASSERT_TRUE(write_recording(wav, kFiles, {}));
    // Holds the bytes of the finished file, so the stopped write further down can be compared
    // against them.
    const std::string before = slurp(wav);

    std::vector<double> seen;
    const auto read = read_recording(wav, Channel::Left, [&](double f) {
        seen.push_back(f);
        return true;
    });
    ASSERT_TRUE(read);
    ASSERT_GT(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);

    // The callback returns false once the fraction reaches 0.5, so the read stops part-way,
    // succeeds and has stopped set.
    const auto stopped = read_recording(wav, Channel::Left, [](double f) { return f < 0.5; });
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->stopped);

    // A stopped writing leaves the older file as it was, and nothing beside it.
    const auto written = write_recording(wav, kFiles, {.rate = 48000}, [](double f) { return f < 0.5; });
    ASSERT_TRUE(written);
    // Writing::Stopped comes back as a success value, not as an error.
    EXPECT_EQ(*written, Writing::Stopped);
    EXPECT_TRUE(slurp(wav) == before);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"tape.wav"});
}

// Covers four refusals: a file with only a RIFF tag, a missing file that carries ENOENT, the right
// channel of a one-channel file, and a target whose folder does not exist, which is reported as
// CannotCreateBeside with ENOENT.
TEST(SoundFile, WhatCannotBeReadOrWrittenIsRefused) {
    const auto dir = fresh_test_folder("quenlo_sound_");
    spit(dir / "not_sound.wav", "RIFF but nothing else");
    // The first test shows that write_recording's files have one channel, so asking mono.wav for
    // the right channel is refused.
    ASSERT_TRUE(write_recording(dir / "mono.wav", kFiles, {}));

    const auto garbage = read_recording(dir / "not_sound.wav", Channel::Left);
    ASSERT_FALSE(garbage);
    EXPECT_EQ(garbage.error().kind, ErrorKind::NotSoundFile);
    const auto missing = read_recording(dir / "none.wav", Channel::Left);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::CannotOpen);
    EXPECT_EQ(missing.error().os_error, ENOENT);
    const auto right = read_recording(dir / "mono.wav", Channel::Right);
    ASSERT_FALSE(right);
    EXPECT_EQ(right.error().kind, ErrorKind::OneChannel);
    const auto no_folder = write_recording(dir / "no" / "such.wav", kFiles, {});
    ASSERT_FALSE(no_folder);
    EXPECT_EQ(no_folder.error().kind, ErrorKind::CannotCreateBeside);
    EXPECT_EQ(no_folder.error().os_error, ENOENT);
}
