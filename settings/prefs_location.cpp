/*
 * Picks a preferences file beside the application when a regular file is there. Otherwise it uses
 * the Quenlo folder under the config home, and it also names the older doubled-folder location.
 */
#include "settings/prefs_location.h"

#include <system_error>

#include "settings/prefs.h"

namespace quenlo {

namespace fs = std::filesystem;

fs::path prefs_file_for(const fs::path& app_folder, const fs::path& config_home) {
    const fs::path beside = app_folder / kPrefsFileName;
    std::error_code ec;
    // An error while checking, or a directory of that name, counts as absent and leads to the
    // config path.
    if (fs::is_regular_file(beside, ec)) return beside;
    return config_home / "Quenlo" / kPrefsFileName;
}

fs::path earlier_prefs_file(const fs::path& config_home) {
    return config_home / "Quenlo" / "Quenlo" / kPrefsFileName;
}

}  // namespace quenlo
