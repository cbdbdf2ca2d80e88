/*
 * Maps the argument "-" to standard input or output, sends every other name to the file reader or
 * to write_file_atomic, and turns an Error into one line on standard error. Messages and listings
 * pass through cr_to_lf so that the CR line ends of MZ80 text show as line breaks.
 */
#include "cli/cli_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "charset/error_text.h"
#include "tape/file_io.h"

namespace quenlo::cli {

std::string input_label(const std::string& arg) {
    return arg == "-" ? std::string("(standard input)") : arg;
}

std::string output_label(const std::string& arg) {
    return arg == "-" ? std::string("(standard output)") : arg;
}

Result<Bytes> read_input(const std::string& arg) {
    if (arg == "-") return read_stream(stdin);
    return read_file(arg);
}

bool write_stdout(std::string_view text) {
    // Empty text skips the write but still flushes, so pending output is pushed out either way.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return false;
    return std::fflush(stdout) == 0;
}

Status write_output(const std::string& arg, std::string_view data) {
    if (arg == "-") {
        if (write_stdout(data)) return ok_status();
        return Error{.kind = ErrorKind::CannotWriteStandardOutput, .os_error = errno};
    }
    return write_file_atomic(arg, data);
}

std::string cr_to_lf(std::string text) {
    char* p = text.data();
    char* const end = p + text.size();
    // memchr jumps from one CR to the next, and each is overwritten in place in the copy taken by
    // value.
    while ((p = static_cast<char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))) != nullptr) {
        *p++ = '\n';
    }
    return text;
}

int report(const std::string& label, const Error& error) {
    std::string line = label;
    if (error.line > 0) line += ":" + std::to_string(error.line);
    line += ": " + cr_to_lf(english_message(error)) + "\n";
    std::fputs(line.c_str(), stderr);
    return kExitBadInput;
}

}  // namespace quenlo::cli
