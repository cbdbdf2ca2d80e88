#pragma once
// What `quenlo --help` and `quenlo --version` print, answered before any
// window or display is needed.
#include <optional>
#include <string>

// The exit status when the arguments asked only for help or the version
// (the text is then on standard output), nothing when the application starts.
std::optional<int> answer_info_options(int argc, char** argv);

// The text of `quenlo --help`.
std::string help_text();
