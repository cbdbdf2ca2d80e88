/*
 * Replaces this process with the companion program that carries the sound commands, handing it the
 * same arguments. find_helper reads /proc/self/exe to learn this program's folder, then tries the
 * helper beside it and then under QUENLO_SOUND_HELPER_FOLDER relative to that folder, taking the
 * first one that is executable. run_sound_helper returns only when no helper is found or execv
 * fails, after printing why.
 */
#include "cli/sound_helper.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/cli_io.h"

namespace fs = std::filesystem;

namespace quenlo::cli {
namespace {

constexpr const char* kHelper = "mz80tape-sound";

// Beside this program in a build tree; in an installation, where the install
// puts it relative to the program's folder.
fs::path find_helper() {
    std::error_code ec;
    // Reading /proc/self/exe works on Linux only; if it fails, the empty path makes the caller
    // report the helper as not installed.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path folder = self.parent_path();
    for (const fs::path& candidate :
         {folder / kHelper, folder / QUENLO_SOUND_HELPER_FOLDER / kHelper}) {
        // The order of candidates means that a helper beside the program wins over the installed
        // one.
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal();
    }
    return {};
}

}  // namespace

int run_sound_helper(char** argv) {
    const fs::path helper = find_helper();
    if (helper.empty()) {
        std::fprintf(stderr, "mz80tape: the sound commands need %s, which is not installed with this program\n",
                     kHelper);
        return kExitBadInput;
    }
    // execv discards this process's stdio buffers, so anything still buffered must be written out
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string path = helper.string();
    // The helper sees its own path as argv[0]; path stays alive across execv because both are in
    // this scope.
    argv[0] = const_cast<char*>(path.c_str());
    ::execv(path.c_str(), argv);
    // Reached only when execv fails, so errno still holds its reason.
    std::fprintf(stderr, "mz80tape: cannot run %s: %s\n", path.c_str(), std::strerror(errno));
    return kExitBadInput;
}

}  // namespace quenlo::cli
