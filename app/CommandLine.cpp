/*
 * Answers --help and --version by writing to standard output and handing back the exit status,
 * before any window is made; for every other command line it returns nothing and the application
 * starts.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

std::string help_text() {
    return "Usage: quenlo [FILE]\n"
           "Edit the BASIC programs and machine code of MZ80 tape images.\n"
           "\n"
           "Quenlo shows the tokenised BASIC of an MZ80 tape image as an editable\n"
           "Unicode listing and writes it back byte for byte; it also assembles\n"
           "machine-code tape images from hex listings.\n"
           "\n"
           "FILE opens at start: a name ending in .mzt, .mzf or .m12 as a tape image,\n"
           "any other file as a text listing.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "\n"
           "The conversions without a window: mz80tape(1).\n";
}

std::optional<int> answer_info_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" even "--help" is a file name.
        if (arg == "--") break;  // what follows is a file name
        // The first informational option found answers, and the rest are not looked at.
        if (arg == "--help" || arg == "-h") {
            std::fputs(help_text().c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            // QUENLO_VERSION is pasted in as a string literal, so it must be defined as one at
            // build time.
            std::fputs("quenlo " QUENLO_VERSION "\n", stdout);
            return 0;
        }
    }
    // Also the answer for no arguments at all.
    return std::nullopt;
}
