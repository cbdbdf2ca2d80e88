#pragma once
// Reading and writing whole files.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string_view>

#include "charset/result.h"

namespace quenlo {

inline constexpr std::size_t kMaxFileSize = 16u * 1024u * 1024u;  // 16 MiB

// The whole file; refuses one larger than `limit` without reading it.
Result<Bytes> read_file(const std::filesystem::path& path, std::size_t limit = kMaxFileSize);

// The whole of an open stream (standard input), refusing more than `limit`
// bytes. The stream is read, not closed.
Result<Bytes> read_stream(std::FILE* in, std::size_t limit = kMaxFileSize);

// Writes `data` to a temporary file in the target's folder and renames it over
// the target, so a failed write never leaves a half-written file in its place
// and no temporary file stays behind. A symbolic link is written through to
// the file it ends at, created there when it is not yet; a link that cannot
// be followed there is refused and left as it is. `fail_after` is for tests:
// the write fails as a full disk would once that many bytes are written.
Status write_file_atomic(const std::filesystem::path& path, std::string_view data,
                         std::size_t fail_after = std::numeric_limits<std::size_t>::max());

}  // namespace quenlo
