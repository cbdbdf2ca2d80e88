#pragma once
// Running the real mz80tape binary as a user would, from a shell.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_files.h"

namespace quenlo::testing {

struct Outcome {
    int exit = -1;
    std::string out, err;
};

// Runs `program` in `dir` with `args` (shell words) and the file `input` as
// standard input; standard output and error are caught in `io_dir`.
// `limits` are shell commands run first in the same process (ulimit, trap).
inline Outcome run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                           const std::filesystem::path& io_dir, const std::string& args,
                           const std::string& input = "/dev/null", const std::string& limits = "") {
    const std::string command = "cd '" + dir.string() + "' && ( " + limits + " exec '" + program.string() + "' " +
                                args + " ) <" + input + " >'" + (io_dir / "stdout").string() + "' 2>'" +
                                (io_dir / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    Outcome r;
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(io_dir / "stdout");
    r.err = slurp(io_dir / "stderr");
    return r;
}

// The same with the mz80tape that was built.
inline Outcome run_mz80tape(const std::filesystem::path& dir, const std::filesystem::path& io_dir,
                            const std::string& args, const std::string& input = "/dev/null",
                            const std::string& limits = "") {
    return run_program(MZ80TAPE_BIN, dir, io_dir, args, input, limits);
}

}  // namespace quenlo::testing
