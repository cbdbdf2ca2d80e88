#pragma once
// The cassette subcommands of mz80tape: tape images to recordings and back.
#include <optional>
#include <string>

namespace quenlo::cli {

struct ToWavOptions {
    int rate = 44100;
    bool invert = false;
    double gap = 1.0;  // seconds of silence before the first file
};

int run_to_wav(const std::string& tape, const std::string& out, const ToWavOptions& options);

struct FromWavOptions {
    std::optional<std::string> out;  // the tape image, or with `split` the folder
    bool split = false;
    bool keep_damaged = false;
    bool right = false;  // the right channel of a stereo recording
};

int run_from_wav(const std::string& recording, const FromWavOptions& options);

}  // namespace quenlo::cli
