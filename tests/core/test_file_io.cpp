/*
 * Checks read_file, read_stream and write_file_atomic against real files in a fresh folder per
 * test: whole reads, size limits, the error text each failure carries, and that a replacing write
 * either succeeds in full or leaves the old file and no stray file behind. The FileIo fixture
 * makes the folder in SetUp and removes it in TearDown. put and get write and read raw bytes
 * around the calls under test. entries lists what the folder holds, so a test can prove nothing
 * extra was left. Error texts are compared through english_message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "charset/error_text.h"
#include "tape/file_io.h"
#include "tests/support/test_files.h"

using namespace quenlo;
namespace fs = std::filesystem;

namespace {

class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = quenlo::testing::fresh_test_folder("quenlo_file_io_");
    }
    void TearDown() override {
        // Gives the owner full rights on the folder again before removing it, so lost rights on
        // the folder itself cannot stop remove_all.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    static void put(const fs::path& p, const std::string& data) {
        // Binary mode keeps CR LF, NUL and 0xFF bytes exactly as given, here and in get.
        std::ofstream out(p, std::ios::binary);
        out << data;
    }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Sorted so comparisons do not depend on the order the directory yields its entries; a
        // test's expected list must be sorted as well.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// The length 15 takes in the literal's terminating NUL too, so the data holds a NUL in the middle,
// CR LF and a byte above 0x7F, and ends in 0xFF then 0x00.
const std::string kData("header\0body\r\n\xFF", 15);

}  // namespace

TEST_F(FileIo, ReadsWholeFiles) {
    put(dir_ / "a.mzt", kData);
    put(dir_ / "empty", "");
    const Result<Bytes> a = read_file(dir_ / "a.mzt");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(*a, kData);
    const Result<Bytes> empty = read_file(dir_ / "empty");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, "");
}

TEST_F(FileIo, ReadErrorsCarryTheReason) {
    put(dir_ / "big", std::string(101, 'x'));
    put(dir_ / "fits", std::string(100, 'x'));
    // A file of exactly the limit is read and one byte more is refused, so the limit is inclusive.
    EXPECT_TRUE(read_file(dir_ / "fits", 100).ok());
    struct Case {
        fs::path path;
        std::size_t limit;
        std::string message;
    };
    // Each failure to open gives the fixed prefix followed by the errno text, for a folder as for
    // a missing file.
    const Case cases[] = {
        {dir_ / "missing", kMaxFileSize, "cannot open the file: No such file or directory"},
        {dir_, kMaxFileSize, "cannot open the file: Is a directory"},
        {dir_ / "big", 100, "the file is larger than 100 bytes"},
    };
    for (const Case& c : cases) {
        const Result<Bytes> r = read_file(c.path, c.limit);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_EQ(english_message(r.error()), c.message) << c.path;
    }
}

TEST_F(FileIo, RefusesMoreThan16MiBWithoutReadingIt) {
    // A sparse file: refusing it must not depend on reading 16 MiB.
    const fs::path huge = dir_ / "huge.mzt";
    put(huge, "");
    // resize_file extends the empty file without writing data, so one byte over 16 MiB takes no
    // real disk space.
    fs::resize_file(huge, kMaxFileSize + 1);
    const Result<Bytes> r = read_file(huge);
    ASSERT_FALSE(r.ok());
    // The default limit is named as 16 MiB rather than as a byte count, unlike the explicit limits
    // above.
    EXPECT_EQ(english_message(r.error()), "the file is larger than 16 MiB");

    // Exactly kMaxFileSize is still read, so the default limit is inclusive like an explicit one.
    fs::resize_file(huge, kMaxFileSize);
    const Result<Bytes> exact = read_file(huge);
    ASSERT_TRUE(exact.ok());
    EXPECT_EQ(exact->size(), kMaxFileSize);
}

TEST_F(FileIo, ReadsStreamsUpToTheLimit) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(kData.data(), 1, kData.size(), f);
    // Reading starts at the stream's current position, so the stream is rewound after writing and
    // again before the second read.
    std::rewind(f);
    const Result<Bytes> all = read_stream(f);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(*all, kData);
    std::rewind(f);
    // kData is 15 bytes, one more than the limit of 14, so the limited read is refused.
    const Result<Bytes> limited = read_stream(f, 14);
    ASSERT_FALSE(limited.ok());
    EXPECT_EQ(english_message(limited.error()), "the file is larger than 14 bytes");
    std::fclose(f);
}

TEST_F(FileIo, WritesNewAndReplacesOldFiles) {
    const fs::path target = dir_ / "out.mzt";
    ASSERT_TRUE(write_file_atomic(target, kData).ok());
    EXPECT_EQ(get(target), kData);
    // Shorter data leaves no tail of the old content, and an empty write yields an empty file
    // rather than a failure.
    ASSERT_TRUE(write_file_atomic(target, "short").ok());
    EXPECT_EQ(get(target), "short");
    ASSERT_TRUE(write_file_atomic(target, "").ok());
    EXPECT_EQ(get(target), "");
    // Only the target remains, so none of the three writes left a temporary file beside it.
    EXPECT_EQ(entries(), std::vector<std::string>{"out.mzt"});
}

TEST_F(FileIo, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path target = dir_ / "out.mzt";
    const std::string old = "the old file, byte for byte\r\n";
    // Here the third argument makes the write fail once that many bytes are written: at the start,
    // after one byte, mid-way and one byte before the end. Each round puts the old file back
    // first.
    for (std::size_t fail_after : {std::size_t{0}, std::size_t{1}, std::size_t{7}, kData.size() - 1}) {
        put(target, old);
        const Status s = write_file_atomic(target, kData, fail_after);
        ASSERT_FALSE(s.ok()) << fail_after;
        // The injected failure is reported as a full device.
        EXPECT_EQ(english_message(s.error()), "cannot write the file: No space left on device");
        EXPECT_EQ(get(target), old) << fail_after;
        EXPECT_EQ(entries(), std::vector<std::string>{"out.mzt"}) << fail_after;
    }
    // A new file that fails is not created at all.
    EXPECT_FALSE(write_file_atomic(dir_ / "new.mzt", kData, 3).ok());
    EXPECT_EQ(entries(), std::vector<std::string>{"out.mzt"});
    // Failing exactly at the end is no failure.
    ASSERT_TRUE(write_file_atomic(target, kData, kData.size()).ok());
    EXPECT_EQ(get(target), kData);
}

TEST_F(FileIo, WriteErrorsCarryTheReason) {
    fs::create_directory(dir_ / "folder");
    // The file inside makes the folder non-empty, and it must survive the attempt to write over
    // the folder.
    put(dir_ / "folder" / "inside", "x");
    struct Case {
        fs::path target;
        std::string message;
    };
    const Case cases[] = {
        {dir_ / "missing" / "out.mzt", "cannot create a file in its folder: No such file or directory"},
        {dir_ / "folder", "cannot write the file: Is a directory"},
    };
    for (const Case& c : cases) {
        const Status s = write_file_atomic(c.target, kData);
        ASSERT_FALSE(s.ok()) << c.target;
        EXPECT_EQ(english_message(s.error()), c.message) << c.target;
    }
    EXPECT_EQ(get(dir_ / "folder" / "inside"), "x");
    // Neither failed write left a temporary file.
    EXPECT_EQ(entries(), std::vector<std::string>{"folder"});
}

TEST_F(FileIo, ReadOnlyFolder) {
    // Root ignores the folder's missing write right, so the refusal could not be seen.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
    const fs::path ro = dir_ / "ro";
    fs::create_directory(ro);
    put(ro / "out.mzt", "old");
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    const Status s = write_file_atomic(ro / "out.mzt", kData);
    // Rights are restored before any assertion can return early, so the folder can still be
    // deleted when the test fails.
    fs::permissions(ro, fs::perms::owner_all);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(english_message(s.error()), "cannot create a file in its folder: Permission denied");
    EXPECT_EQ(get(ro / "out.mzt"), "old");
}

TEST_F(FileIo, KeepsPermissionsAndWritesThroughLinks) {
    const fs::path target = dir_ / "out.mzt";
    put(target, "old");
    // A mode the replacement must carry over from the old file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(write_file_atomic(target, kData).ok());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const fs::path link = dir_ / "link.mzt";
    // Writing through the link must keep the link in place and put the data into the file it
    // names.
    fs::create_symlink(target, link);
    ASSERT_TRUE(write_file_atomic(link, "through the link").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(get(target), "through the link");
}
