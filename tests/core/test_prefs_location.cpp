// Where a copy of the application keeps its preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/prefs_location.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

// prefs_file_for chooses Quenlo.prefs in the application folder only when a regular file of that
// name is already there. Otherwise it returns config/Quenlo/Quenlo.prefs, whether that folder is
// writable, under .local or system-wide.
TEST(PrefsLocation, BesideTheApplicationOnlyWhenAFileIsAlreadyThere) {
    const fs::path root = quenlo::testing::fresh_test_folder("quenlo_prefs_location_");
    const fs::path config = root / "config";
    struct Case {
        const char* what;
        fs::path app_folder;
        bool file_there;
        fs::path expected;
    };
    const Case cases[] = {
        {"portable copy with its file", root / "portable", true, root / "portable" / "Quenlo.prefs"},
        {"writable folder without a file", root / "build" / "app", false, config / "Quenlo" / "Quenlo.prefs"},
        {"installed under ~/.local", root / ".local" / "bin", false, config / "Quenlo" / "Quenlo.prefs"},
        {"installed system-wide", root / "usr" / "bin", false, config / "Quenlo" / "Quenlo.prefs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(c.app_folder);
        // The contents do not matter: only whether the file exists decides the result.
        if (c.file_there) quenlo::testing::spit(c.app_folder / "Quenlo.prefs", "\n");
        EXPECT_EQ(quenlo::prefs_file_for(c.app_folder, config), c.expected);
    }
    // A folder of that name is no preferences file.
    fs::create_directories(root / "odd" / "Quenlo.prefs");
    EXPECT_EQ(quenlo::prefs_file_for(root / "odd", config), config / "Quenlo" / "Quenlo.prefs");
    // The earlier location lies one Quenlo folder deeper under the config folder.
    EXPECT_EQ(quenlo::earlier_prefs_file(config), config / "Quenlo" / "Quenlo" / "Quenlo.prefs");
    fs::remove_all(root);
}
