#pragma once
// Where the preferences file of a running copy lives.
#include <filesystem>

namespace quenlo {

// A copy whose own folder already holds a preferences file is a portable one
// and keeps its settings there; every other copy (an installed one above
// all, whose folder is a system folder or ~/.local/bin) keeps them in the
// user's configuration folder: `config_home`/Quenlo/Quenlo.prefs, where
// `config_home` is $XDG_CONFIG_HOME or ~/.config.
std::filesystem::path prefs_file_for(const std::filesystem::path& app_folder,
                                     const std::filesystem::path& config_home);

// Where earlier versions of an installed copy wrote the file
// (`config_home`/Quenlo/Quenlo/Quenlo.prefs); read only while the file above
// does not exist yet.
std::filesystem::path earlier_prefs_file(const std::filesystem::path& config_home);

}  // namespace quenlo
