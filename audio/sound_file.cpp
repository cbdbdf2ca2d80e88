/*
 * Reads and writes cassette recordings through libsndfile in fixed chunks. Reading picks one
 * channel, copies it out of each chunk of interleaved frames into a mono buffer and feeds that to
 * CassetteDecoder, reporting progress; the found files are taken after finish(). Writing streams
 * write_cassette's samples into a temporary WAV beside the target and renames it over the target
 * only when every write and the close succeeded and nothing stopped it; otherwise the temporary is
 * removed.
 */
#include "audio/sound_file.h"

#include <sndfile.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace quenlo {

namespace {

// Lets unique_ptr close the sound file on every early return.
struct Closer {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SoundFile = std::unique_ptr<SNDFILE, Closer>;

// Frames per read: 16384, so a stereo file needs a buffer of 32768 floats.
constexpr sf_count_t kFrames = 1 << 14;

// Hidden name in the target's own directory, e.g. "tape.wav" becomes ".tape.wav.tmp" plus a random
// number, so the final rename stays within one directory.
std::filesystem::path temporary_beside(const std::filesystem::path& target) {
    std::random_device random;
    std::filesystem::path temp = target;
    temp.replace_filename("." + target.filename().string() + ".tmp" + std::to_string(random()));
    return temp;
}

// A file libsndfile could not open or read: the system's reason when it was
// the system that failed, else not a sound file it knows.
Error failure(SNDFILE* file, int os_error, ErrorKind system_kind) {
    // Only a system failure with a known errno keeps the system's reason; any other failure counts
    // as not a sound file.
    if (sf_error(file) == SF_ERR_SYSTEM && os_error != 0) return Error{.kind = system_kind, .os_error = os_error};
    return Error{.kind = ErrorKind::NotSoundFile};
}

}  // namespace

Result<RecordingRead> read_recording(const std::filesystem::path& path, Channel channel,
                                     const Progress& progress) {
    SF_INFO info{};
    // errno is cleared before sf_open and read straight after it, so later calls cannot overwrite
    // the reason.
    errno = 0;
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
    const int opening = errno;
    if (!file) return failure(nullptr, opening, ErrorKind::CannotOpen);
    if (info.channels < 1 || info.samplerate < 8000) return Error{.kind = ErrorKind::NotSoundFile};
    // Right means channel index 1, so a mono file asked for its right channel fails with
    // OneChannel, while Left works on any file.
    const int wanted = channel == Channel::Right ? 1 : 0;
    if (wanted >= info.channels) return Error{.kind = ErrorKind::OneChannel};

    RecordingRead read;
    read.rate = info.samplerate;
    read.channels = info.channels;
    read.seconds = static_cast<double>(info.frames) / info.samplerate;
    CassetteDecoder decoder(info.samplerate);
    std::vector<float> frames(static_cast<std::size_t>(kFrames * info.channels));
    std::vector<float> mono(static_cast<std::size_t>(kFrames));
    sf_count_t done = 0;
    for (;;) {
        const sf_count_t n = sf_readf_float(file.get(), frames.data(), kFrames);
        if (n <= 0) break;
        const auto count = static_cast<std::size_t>(n);
        const auto stride = static_cast<std::size_t>(info.channels);
        // Frame i's sample for the chosen channel sits at i * stride + wanted; for the right
        // channel of a stereo file, frame 2 gives index 5.
        for (std::size_t i = 0; i < count; ++i) mono[i] = frames[i * stride + static_cast<std::size_t>(wanted)];
        decoder.feed(std::span<const float>(mono.data(), count));
        done += n;
        // Progress is only reported when the frame count is known.
        if (progress && info.frames > 0 &&
            !progress(static_cast<double>(done) / static_cast<double>(info.frames))) {
            read.stopped = true;
            break;
        }
    }
    // A read of zero frames ends the loop both at the end and on an error; sf_error tells the two
    // apart.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) return failure(file.get(), errno, ErrorKind::CannotRead);
    decoder.finish();
    read.files = decoder.take_files();
    return read;
}

Result<Writing> write_recording(const std::filesystem::path& path, std::span<const TapeFile> files,
                                const CassetteFormat& format, const Progress& progress) {
    // The total length is needed for the progress share.
    const Result<std::uint64_t> total = cassette_length(files, format);
    if (!total) return total.error();

    SF_INFO info{};
    info.samplerate = format.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::filesystem::path temp = temporary_beside(path);
    errno = 0;
    SoundFile file(sf_open(temp.c_str(), SFM_WRITE, &info));
    if (!file) return Error{.kind = ErrorKind::CannotCreateBeside, .os_error = errno};

    std::uint64_t done = 0;
    bool failed = false;
    int error = 0;
    // The callback returns false on a short write, keeping errno, or when the progress callback
    // asks to stop.
    const Result<Writing> written = write_cassette(files, format, [&](std::span<const std::int16_t> s) {
        const auto n = static_cast<sf_count_t>(s.size());
        if (sf_write_short(file.get(), s.data(), n) != n) {
            failed = true;
            error = errno;
            return false;
        }
        done += s.size();
        return !progress || progress(static_cast<double>(done) / static_cast<double>(*total));
    });
    // Released so the unique_ptr does not close the file a second time.
    const bool closed = sf_close(file.release()) == 0;
    if (!closed && error == 0) error = errno;
    std::error_code ec;
    if (!written || failed || !closed || *written == Writing::Stopped) {
        std::filesystem::remove(temp, ec);
        if (!written) return written.error();
        // EIO stands in when no errno was seen.
        if (failed || !closed) return Error{.kind = ErrorKind::CannotWrite, .os_error = error != 0 ? error : EIO};
        return Writing::Stopped;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Error{.kind = ErrorKind::CannotWrite, .os_error = ec.value()};
    }
    return Writing::Done;
}

}  // namespace quenlo
