#pragma once
// What every subcommand of mz80tape does with its files and messages.
#include <string>
#include <string_view>

#include "charset/result.h"

namespace quenlo::cli {

// Exit codes: success, bad input, wrong call.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

// How a file argument appears in messages; "-" is standard input or output.
std::string input_label(const std::string& arg);
std::string output_label(const std::string& arg);

// The whole input file, or standard input for "-".
Result<Bytes> read_input(const std::string& arg);

// The whole output file written through a temporary file, or standard output for "-".
Status write_output(const std::string& arg, std::string_view data);

// Writes `text` to standard output in one piece; false when that failed.
bool write_stdout(std::string_view text);

// Each CR of a listing as LF, for a terminal or a pipe.
std::string cr_to_lf(std::string text);

// "FILE: message" or "FILE:LINE: message" on standard error, each CR of the
// message as LF; returns the exit code of bad input.
int report(const std::string& label, const Error& error);

}  // namespace quenlo::cli
