#pragma once
// Cassette recordings as sound files (WAV, FLAC and whatever else libsndfile
// reads), read and written stretch by stretch so that memory stays small
// whatever the length of the recording.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "charset/result.h"
#include "tape/cassette.h"
#include "tape/cassette_decode.h"
#include "tape/cassette_encode.h"

namespace quenlo {

// Told the share done (0 to 1) now and then; returns false to stop.
using Progress = std::function<bool(double)>;

// The channel of a stereo recording that holds the tape; a mono recording has
// only the one.
enum class Channel { Left, Right };

struct RecordingRead {
    std::vector<FoundFile> files;
    double seconds = 0;  // length of the recording
    int rate = 0;
    int channels = 0;
    bool stopped = false;  // the progress callback stopped the reading
};

Result<RecordingRead> read_recording(const std::filesystem::path& path, Channel channel,
                                     const Progress& progress = {});

// A mono 16-bit WAV file of the files, through a temporary file beside it, so
// that a failed or stopped writing leaves any older file as it was.
Result<Writing> write_recording(const std::filesystem::path& path, std::span<const TapeFile> files,
                                const CassetteFormat& format, const Progress& progress = {});

}  // namespace quenlo
