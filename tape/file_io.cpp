#include "tape/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace quenlo {

namespace fs = std::filesystem;

namespace {

Error failed(ErrorKind kind, int os_error) { return Error{.kind = kind, .os_error = os_error}; }

Error too_large(std::size_t limit) { return Error{.kind = ErrorKind::FileTooLarge, .number = limit}; }

// Reads what is left of `in`, failing once more than `limit` bytes came.
// `expected` is the size the file announced, read in one go.
Result<Bytes> read_rest(std::FILE* in, std::size_t limit, std::size_t expected) {
    Bytes data(expected, '\0');
    data.resize(std::fread(data.data(), 1, expected, in));
    char buffer[4096];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > limit - std::min(limit, data.size())) return too_large(limit);
        data.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(in)) return failed(ErrorKind::CannotRead, errno);
    return data;
}

// The temporary file beside the target, created so that no other file of the
// same name is touched.
struct TempFile {
    fs::path path;
    int fd = -1;
};

// The name is short whatever the target's, so that a target whose name is
// as long as the file system allows still has room for it; O_EXCL makes it
// ours alone, and the mode 0666 lets the umask give a new file its usual
// permissions.
Result<TempFile> create_temp_beside(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".quenlo-";
        for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        TempFile temp;
        temp.path = folder / name;
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temp.fd >= 0) return temp;
        if (errno != EEXIST) {
            return failed(ErrorKind::CannotCreateBeside, errno);
        }
    }
    return failed(ErrorKind::CannotCreateBeside, EEXIST);
}

// The file a chain of symbolic links ends at, whether it exists or not: a
// link to a file not yet there is written through, not replaced.
Result<fs::path> link_target(const fs::path& path) {
    fs::path target = path;
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        if (hops == 40) return failed(ErrorKind::CannotWrite, ELOOP);
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return failed(ErrorKind::CannotWrite, ec.value());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Writes all of `data`, or fails as a full device would after `fail_after`
// bytes. Returns 0 or the error number.
int write_all(int fd, std::string_view data, std::size_t fail_after) {
    std::size_t done = 0;
    while (done < data.size()) {
        if (done >= fail_after) return ENOSPC;
        const std::size_t chunk = std::min(data.size() - done, fail_after - done);
        const ssize_t n = ::write(fd, data.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A pipe or a device is fed where it is; it has nothing to keep.
Status write_in_place(const fs::path& path, std::string_view data, std::size_t fail_after) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed(ErrorKind::CannotWrite, errno);
    int error = write_all(fd, data, fail_after);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return failed(ErrorKind::CannotWrite, error);
    return ok_status();
}

void sync_folder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is already done
    ::close(fd);
}

}  // namespace

Result<Bytes> read_file(const fs::path& path, std::size_t limit) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) return failed(ErrorKind::CannotOpen, ec.value());
    if (fs::is_directory(status)) return failed(ErrorKind::CannotOpen, EISDIR);

    std::size_t expected = 0;
    if (fs::is_regular_file(status)) {
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec) return failed(ErrorKind::CannotOpen, ec.value());
        if (size > limit) return too_large(limit);
        expected = static_cast<std::size_t>(size);
    }
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return failed(ErrorKind::CannotOpen, errno);
    Result<Bytes> result = read_rest(in, limit, expected);
    std::fclose(in);
    return result;
}

Result<Bytes> read_stream(std::FILE* in, std::size_t limit) { return read_rest(in, limit, 0); }

Status write_file_atomic(const fs::path& path, std::string_view data, std::size_t fail_after) {
    std::error_code ec;
    // A file renamed over a pipe or a device (a FIFO, /dev/null, /dev/stdout)
    // would take the place of the node instead of going through it.
    const fs::file_status existing_node = fs::status(path, ec);
    if (!ec && fs::exists(existing_node) && !fs::is_regular_file(existing_node) &&
        !fs::is_directory(existing_node)) {
        return write_in_place(path, data, fail_after);
    }

    // Writing through a symbolic link replaces the file it names, not the link.
    const Result<fs::path> resolved = link_target(path);
    if (!resolved) return resolved.error();
    const fs::path& target = *resolved;

    Result<TempFile> temp = create_temp_beside(target);
    if (!temp) return temp.error();

    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(temp->fd, existing.st_mode & 07777);  // keep the old file's permissions
    }

    int error = write_all(temp->fd, data, fail_after);
    if (error == 0 && ::fsync(temp->fd) != 0) error = errno;
    if (::close(temp->fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp->path.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp->path.c_str());
        return failed(ErrorKind::CannotWrite, error);
    }
    sync_folder(target);
    return ok_status();
}

}  // namespace quenlo
