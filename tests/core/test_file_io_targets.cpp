// Writing to targets with long names and through symbolic links that point
// at files not yet there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "charset/error_text.h"
#include "tape/file_io.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

using quenlo::testing::entries;
using quenlo::testing::slurp;
using quenlo::testing::spit;

TEST(FileIoTargets, NamesAsLongAsTheFileSystemAllows) {
    const fs::path dir = quenlo::testing::fresh_test_folder("quenlo_targets_");
    // 255 bytes is a common upper limit for a single name, so the largest case writes a target
    // whose name leaves no room to grow.
    for (const std::size_t length : {std::size_t{200}, std::size_t{231}, std::size_t{240}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        // Four characters go to the .mzt suffix, so the name is exactly length bytes long.
        const std::string name = std::string(length - 4, 'n') + ".mzt";
        const quenlo::Status written = quenlo::write_file_atomic(dir / name, "tape");
        ASSERT_TRUE(written) << quenlo::english_message(written.error());
        EXPECT_EQ(slurp(dir / name), "tape");
        // Written again over the old file, and nothing else left beside it.
        ASSERT_TRUE(quenlo::write_file_atomic(dir / name, "again"));
        EXPECT_EQ(slurp(dir / name), "again");
        // Nothing is left beside the target, whatever names the two writes used along the way.
        EXPECT_EQ(entries(dir), std::vector<std::string>{name});
        // Each name is removed before the next length, so entries sees only the current one.
        fs::remove(dir / name);
    }
    fs::remove_all(dir);
}

TEST(FileIoTargets, ALinkToAFileNotYetThereIsWrittenThrough) {
    const fs::path dir = quenlo::testing::fresh_test_folder("quenlo_links_");
    fs::create_directories(dir / "sub");
    struct Case {
        const char* what;
        fs::path link;
        fs::path points_to;  // as the link holds it
        fs::path written;    // the file that must hold the data
    };
    // A relative points_to is taken from the link's folder, so rel.mzt resolves to
    // dir/sub/new.mzt. The chain runs from chain.mzt to rel2.mzt to sub/end.mzt, a file that does
    // not yet exist.
    const Case cases[] = {
        {"a relative link", dir / "rel.mzt", "sub/new.mzt", dir / "sub" / "new.mzt"},
        {"an absolute link", dir / "abs.mzt", dir / "sub" / "abs_target.mzt", dir / "sub" / "abs_target.mzt"},
        {"a link to a link", dir / "chain.mzt", "rel2.mzt", dir / "sub" / "end.mzt"},
        {"a link to an existing file", dir / "old.mzt", "sub/old_target.mzt", dir / "sub" / "old_target.mzt"},
    };
    // Made before the loop so the chain case finds its second link; old_target gets content so
    // that one case shows an existing target being overwritten.
    fs::create_symlink("sub/end.mzt", dir / "rel2.mzt");
    spit(dir / "sub" / "old_target.mzt", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.points_to, c.link);
        const quenlo::Status written = quenlo::write_file_atomic(c.link, "data");
        ASSERT_TRUE(written) << quenlo::english_message(written.error());
        EXPECT_TRUE(fs::is_symlink(c.link));
        // The link must still hold the same text after the write and not have been replaced by a
        // plain file.
        EXPECT_EQ(fs::read_symlink(c.link), c.points_to);
        EXPECT_EQ(slurp(c.written), "data");
        EXPECT_EQ(slurp(c.link), "data");
    }
    fs::remove_all(dir);
}

TEST(FileIoTargets, ALinkThatCannotBeWrittenThroughIsRefusedAndKept) {
    const fs::path dir = quenlo::testing::fresh_test_folder("quenlo_bad_links_");
    struct Case {
        const char* what;
        fs::path link;
        fs::path points_to;
        std::string message;
    };
    // One link leads into a folder that does not exist and the other points at itself. Neither can
    // be followed to a file.
    const Case cases[] = {
        {"into a folder that does not exist", dir / "nowhere.mzt", "missing/x.mzt",
         "cannot create a file in its folder: No such file or directory"},
        {"a loop", dir / "loop.mzt", "loop.mzt", "cannot write the file: Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_symlink(c.points_to, c.link);
        const quenlo::Status written = quenlo::write_file_atomic(c.link, "data");
        ASSERT_FALSE(written);
        EXPECT_EQ(quenlo::english_message(written.error()), c.message);
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.points_to);
    }
    // Only the two links remain, so no temporary file and no target file was made.
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"loop.mzt", "nowhere.mzt"}));
    fs::remove_all(dir);
}
