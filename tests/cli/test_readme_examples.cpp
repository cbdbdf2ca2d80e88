// The examples of the README, run word for word: every command must succeed
// and print the lines the README shows after it ("#   ...").
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// The lines of the first ```sh block after `marker`.
std::vector<std::string> sh_block_after(const std::string& text, const std::string& marker) {
    std::vector<std::string> lines;
    const auto at = text.find(marker);
    if (at == std::string::npos) return lines;
    const auto start = text.find("```sh\n", at);
    const auto end = text.find("```\n", start + 6);
    if (start == std::string::npos || end == std::string::npos) return lines;
    std::istringstream block(text.substr(start + 6, end - start - 6));
    for (std::string line; std::getline(block, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(ReadmeExamples, MzTapeExamplesWorkVerbatim) {
    const std::vector<std::string> lines =
        sh_block_after(quenlo::testing::slurp(fs::path(QUENLO_SOURCE_DIR) / "README.md"), "Examples:");
    ASSERT_GT(lines.size(), 10u);
    const fs::path dir = quenlo::testing::fresh_test_folder("quenlo_readme_");
    fs::copy_file(fs::path(QUENLO_TEST_DATA) / "basic_real.mzt", dir / "GAME.mzt");
    const std::string bin_dir = fs::path(MZ80TAPE_BIN).parent_path().string();

    std::vector<std::string> printed;  // what the last command printed, line by line
    std::size_t expected_at = 0;
    int commands = 0;
    for (const std::string& line : lines) {
        if (line.rfind("#   ", 0) == 0) {
            ASSERT_LT(expected_at, printed.size()) << "nothing printed for: " << line;
            EXPECT_EQ(printed[expected_at++], line.substr(4));
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(line);
        ++commands;
        const std::string command = "cd '" + dir.string() + "' && PATH='" + bin_dir + "':\"$PATH\" && ( " + line +
                                    " ) >'" + (dir / ".printed").string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
        printed.clear();
        expected_at = 0;
        std::istringstream out(quenlo::testing::slurp(dir / ".printed"));
        for (std::string l; std::getline(out, l);) printed.push_back(l);
    }
    EXPECT_GE(commands, 8);
    // The escaped listing is plain ASCII; the program held kana and π.
    const std::string escaped = quenlo::testing::slurp(dir / "game-escaped.txt");
    for (unsigned char c : escaped) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << static_cast<int>(c);
    EXPECT_NE(escaped.find("{FF}"), std::string::npos) << escaped;
    fs::remove_all(dir);
}
