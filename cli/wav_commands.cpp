/*
 * Implements the two cassette commands. run_to_wav reads a tape image, splits it into files and
 * writes them as one recording, then prints each file's name, type and size and the recording's
 * length. run_from_wav decodes one channel of a recording and lists every file found, along with
 * its damage. When anything is damaged and keep_damaged is off, it writes nothing. Otherwise it
 * writes either one joined tape image or, with split, one .mzt per file under a unique name. Both
 * commands show a ProgressLine scoped so that it is erased before any result is printed.
 */
#include "cli/wav_commands.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/sound_file.h"
#include "cli/cli_io.h"
#include "tape/cassette.h"
#include "tape/file_io.h"
#include "tape/header.h"

namespace quenlo::cli {

namespace {

namespace fs = std::filesystem;

// Borrows the buffer as unsigned bytes without copying, so the span must not outlive data.
std::span<const std::uint8_t> bytes_of(const Bytes& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// Only the type numbers 0, 1 and 2 have names; any other value prints "unknown type".
const char* type_text(int type) {
    switch (type) {
        case 0: return "binary";
        case 1: return "machine code";
        case 2: return "BASIC";
        default: return "unknown type";
    }
}

// Two decimals: 3.456 gives "3.46 s".
std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// "42%" on standard error while the work goes on, when that is a terminal.
class ProgressLine {
public:
    // Progress is drawn only when standard error is a terminal, so redirected output gets no
    // carriage-return lines.
    explicit ProgressLine(std::string what) : what_(std::move(what)), shown_(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() { clear(); }

    // The lambda keeps this, so it must not run after the ProgressLine is destroyed. The fraction
    // is truncated: 0.427 gives 42. A line is printed only when the percent changes, and the
    // lambda returns true for every fraction.
    Progress callback() {
        return [this](double fraction) {
            const int percent = static_cast<int>(fraction * 100);
            if (shown_ && percent != last_) {
                last_ = percent;
                std::fprintf(stderr, "\r%s: %d%%", what_.c_str(), percent);
                std::fflush(stderr);
            }
            return true;
        };
    }
    void clear() {
        // "\r\033[K" moves back to the start of the line and erases it; this runs only after
        // something was printed. Because the destructor calls clear, leaving the scoped blocks
        // below wipes the progress line.
        if (shown_ && last_ >= 0) std::fputs("\r\033[K", stderr);
        last_ = -1;
    }

private:
    std::string what_;
    bool shown_;
    // -1 means nothing has been shown yet.
    int last_ = -1;
};

const char* copy_text(CopyUsed used) {
    switch (used) {
        case CopyUsed::First: return "first copy";
        case CopyUsed::Second: return "second copy";
        case CopyUsed::Merged: return "both copies merged";
        case CopyUsed::None: return "damaged";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

// The header's name for a file name: characters a file name cannot hold
// become "_"; a file without a name is called after its place on the tape.
std::string file_name_for(const FoundFile& f, std::size_t index, std::set<std::string>& taken) {
    std::string name;
    if (f.header_found) {
        // If the header cannot be read, name stays empty and the positional fallback below
        // applies.
        if (const auto h = read_header(bytes_of(f.file.header))) name = h->name;
    }
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    // A file at index 2 with no usable name becomes "file3".
    if (name.empty() || name == "." || name == "..") name = "file" + std::to_string(index + 1);
    std::string candidate = name + ".mzt";
    // Repeated names get numbered: a second "GAME" becomes "GAME_2.mzt" and a third becomes
    // "GAME_3.mzt".
    for (int n = 2; taken.count(candidate) != 0; ++n) candidate = name + "_" + std::to_string(n) + ".mzt";
    taken.insert(candidate);
    return candidate;
}

std::string describe(const FoundFile& f, std::size_t index) {
    std::string line = "file " + std::to_string(index + 1) + ": ";
    if (!f.header_found) return line + "a body block with no header block before it, at " + seconds_text(f.seconds);
    const auto h = read_header(bytes_of(f.file.header));
    // The size printed is the body length the header states, not the number of body bytes actually
    // read.
    line += "\"" + h->name + "\", " + type_text(h->FileType) + ", " + std::to_string(body_length(f.file.header)) +
            " bytes, at " + seconds_text(f.seconds) + "; header: " + copy_text(f.header_copy);
    line += f.body_found ? std::string("; body: ") + copy_text(f.body_copy) : std::string("; no body block");
    return line;
}

std::string damage_text(const std::string& label, const Damage& d, std::size_t index) {
    std::string line = label + ": file " + std::to_string(index + 1) + ", " +
                       (d.block == BlockKind::Header ? "header" : "body") + " block";
    // An offset names a byte that no copy could read; without one, the block read consistently but
    // failed its checksum.
    line += d.offset ? ", byte " + std::to_string(*d.offset) : std::string(", checksum");
    line += ", at " + seconds_text(d.seconds) + ": ";
    line += d.offset ? "no copy could be read" : "both copies read alike but the checksum does not hold";
    return line + "\n";
}

}  // namespace

int run_to_wav(const std::string& tape, const std::string& out, const ToWavOptions& options) {
    if (out == "-") {
        std::fputs("mz80tape: a recording cannot go to standard output; name a file with -o\n", stderr);
        return kExitUsage;
    }
    const Result<Bytes> image = read_input(tape);
    if (!image) return report(input_label(tape), image.error());
    const Result<std::vector<TapeFile>> files = split_tape_image(*image);
    if (!files) return report(input_label(tape), files.error());
    if (files->empty()) return report(input_label(tape), Error{.kind = ErrorKind::EmptyTapeImage});

    const CassetteFormat format{.rate = options.rate, .invert = options.invert, .leader_seconds = options.gap};
    // This placeholder is always overwritten inside the block. The block ends the ProgressLine
    // before any report or summary.
    Result<Writing> written = Writing::Done;
    {
        ProgressLine progress("writing " + out);
        written = write_recording(out, *files, format, progress.callback());
    }
    if (!written) return report(out, written.error());

    std::string text;
    for (std::size_t i = 0; i < files->size(); ++i) {
        const auto h = read_header(bytes_of((*files)[i].header));
        text += "file " + std::to_string(i + 1) + ": \"" + h->name + "\", " + type_text(h->FileType) + ", " +
                std::to_string((*files)[i].body.size()) + " bytes\n";
    }
    // The length is samples divided by rate: 88200 samples at 44100 Hz gives "2.00 s".
    const std::uint64_t samples = *cassette_length(*files, format);
    text += out + ": " + seconds_text(static_cast<double>(samples) / format.rate) + " at " +
            std::to_string(format.rate) + " Hz\n";
    if (!write_stdout(text)) return kExitBadInput;
    return kExitOk;
}

int run_from_wav(const std::string& recording, const FromWavOptions& options) {
    Result<RecordingRead> read = Error{.kind = ErrorKind::NoFileOnRecording};
    {
        ProgressLine progress("reading " + recording);
        read = read_recording(recording, options.right ? Channel::Right : Channel::Left, progress.callback());
    }
    if (!read) return report(recording, read.error());
    const std::vector<FoundFile>& found = read->files;
    if (found.empty()) return report(recording, Error{.kind = ErrorKind::NoFileOnRecording});

    std::string text;
    std::string problems;
    bool damaged = false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        text += describe(found[i], i) + "\n";
        for (const Damage& d : found[i].damage) problems += damage_text(recording, d, i);
        if (!found[i].intact()) damaged = true;
        if (!found[i].header_found) {
            problems += recording + ": file " + std::to_string(i + 1) +
                        ": a body block with no header block; it cannot be written\n";
        } else if (!found[i].body_found) {
            problems += recording + ": file " + std::to_string(i + 1) + ": the recording holds no body block for this header\n";
        }
    }
    if (!write_stdout(text)) return kExitBadInput;
    // The file list goes to standard output first, then every problem goes to standard error.
    std::fputs(problems.c_str(), stderr);
    // With damage and no keep_damaged, the command writes nothing and exits with kExitBadInput.
    if (damaged && !options.keep_damaged) {
        std::fputs((recording + ": nothing was written; --keep-damaged writes what could be read\n").c_str(), stderr);
        return kExitBadInput;
    }

    // A file is written with its header and its body; a block without the
    // other cannot make a tape record.
    std::vector<TapeFile> files;
    // Only files that have both a header and a body are kept.
    for (const FoundFile& f : found)
        if (f.header_found && f.body_found) files.push_back(f.file);

    const fs::path source(recording);
    if (options.split) {
        // With split, the folder defaults to the recording's own folder. taken spans the whole
        // loop, so names are unique within one run.
        const fs::path folder = options.out ? fs::path(*options.out) : source.parent_path();
        std::set<std::string> taken;
        for (std::size_t i = 0; i < found.size(); ++i) {
            // Incomplete files are skipped, but i still counts them, so fallback names match the
            // numbers in the listing.
            if (!found[i].header_found || !found[i].body_found) continue;
            const fs::path target = folder / file_name_for(found[i], i, taken);
            const Status ok = write_file_atomic(target, found[i].file.header + found[i].file.body);
            // Files written before a failure stay on disk.
            if (!ok) return report(target.string(), ok.error());
        }
    } else {
        // By default the recording's extension is replaced: "take.wav" gives "take.mzt".
        fs::path target = options.out ? fs::path(*options.out) : fs::path(source).replace_extension(".mzt");
        const Status ok = write_output(target.string(), join_tape_image(files));
        if (!ok) return report(output_label(target.string()), ok.error());
    }
    // Even when damaged files were written with keep_damaged, the exit code still reports the
    // damage.
    return damaged ? kExitBadInput : kExitOk;
}

}  // namespace quenlo::cli
