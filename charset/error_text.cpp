/*
 * Turns library Error values into the English sentences the command line prints. The internal
 * `sentence` picks the wording by error kind and reads only the fields that kind fills.
 * `english_message` then puts the BASIC line in front. `code_point_name` lets a message show a
 * character that would print as nothing, and `os_reason` supplies the system's text for an error
 * number.
 */
#include "charset/error_text.h"

#include <cstdio>
#include <system_error>

#include "charset/utf8.h"

namespace quenlo {

namespace {

// Only whole mebibytes are shown in MiB: 2097152 gives "2 MiB", but 1048577 gives "1048577 bytes",
// and 0 gives "0 bytes" because it is below kMiB.
std::string size_text(std::uint64_t limit) {
    constexpr std::uint64_t kMiB = 1024u * 1024u;
    if (limit >= kMiB && limit % kMiB == 0) return std::to_string(limit / kMiB) + " MiB";
    return std::to_string(limit) + " bytes";
}

// A character that shows nothing is named by its code point ("the character U+3000"); any other is
// quoted as it stands, so a message never quotes an empty-looking pair of quotes.
std::string character_text(std::string_view character) {
    if (std::optional<std::string> name = code_point_name(character)) return "the character " + *name;
    return "the character \"" + std::string(character) + "\"";
}

// The parentheses make ": " plus the reason a std::string first, so the C string is joined to a
// string rather than added to a pointer.
std::string with_reason(const char* what, int os_error) { return what + (": " + os_reason(os_error)); }

std::string at_byte(std::size_t byte) { return " at byte " + std::to_string(byte); }

// The sentence of a kind, without the BASIC line it concerns.
std::string sentence(const Error& e) {
    // Each kind uses only the Error fields that go with it (number, byte, record, character,
    // os_error, basic_line or message); the others are not read.
    switch (e.kind) {
        case ErrorKind::Other: return e.message;
        case ErrorKind::NoSuchFile: return "there is no such file";
        case ErrorKind::CannotOpen: return with_reason("cannot open the file", e.os_error);
        case ErrorKind::CannotRead: return with_reason("cannot read the file", e.os_error);
        case ErrorKind::CannotCreateBeside: return with_reason("cannot create a file in its folder", e.os_error);
        case ErrorKind::CannotWrite: return with_reason("cannot write the file", e.os_error);
        case ErrorKind::CannotWriteStandardOutput:
            return with_reason("cannot write to standard output", e.os_error);
        case ErrorKind::FileTooLarge: return "the file is larger than " + size_text(e.number);
        case ErrorKind::NotTapeImage: return "not a tape image: the file is shorter than a 128-byte header";
        case ErrorKind::EndsBeforeEndMarker:
            return "the file ends" + at_byte(e.byte) +
                   " before the end marker of the BASIC program; the lines before it were read";
        case ErrorKind::EndsInsideLineRecord:
            return "the file ends inside the line record" + at_byte(e.byte) +
                   "; the lines before it were read";
        case ErrorKind::EndsInsideHeader:
            return "the file ends inside the header" + at_byte(e.byte) + "; the records before it were read";
        case ErrorKind::TrailingBytes:
            // A single leftover byte gets singular wording; any other count uses the plural
            // sentence.
            if (e.number == 1) {
                return "the byte at " + std::to_string(e.byte) +
                       " after the last record is too short for a header and was left out";
            }
            return "the " + std::to_string(e.number) + " bytes from byte " + std::to_string(e.byte) +
                   " after the last record are too few for a header and were left out";
        case ErrorKind::NotRecordType:
            return "record " + std::to_string(e.record) + " has the file type " + std::to_string(e.number) +
                   ", which is not a tape record type (0, 1 or 2)";
        case ErrorKind::NotUtf8: {
            char buf[40];
            // %02X prints at least two upper-case hex digits, so a number of 0x0A reads "the byte
            // 0x0A is not UTF-8 text".
            std::snprintf(buf, sizeof buf, "the byte 0x%02X is not UTF-8 text", static_cast<unsigned>(e.number));
            return buf;
        }
        case ErrorKind::NoMz80Code: return character_text(e.character) + " has no MZ80 code";
        case ErrorKind::OnlyInText:
            return character_text(e.character) + " cannot stand outside a string, comment or DATA list";
        case ErrorKind::LineNumberTooLarge: return "the line number " + e.basic_line + " is above 65535";
        case ErrorKind::ProgramTooLong: return "the program is longer than the 65535 bytes a tape record holds";
        case ErrorKind::BodyTooLong:
            return "the body is " + std::to_string(e.number) +
                   " bytes long, more than the 65535 a tape record holds";
        case ErrorKind::HeaderCut:
            return "record " + std::to_string(e.record) + at_byte(e.byte) +
                   " is cut: the file ends inside its 128-byte header";
        case ErrorKind::BodyCut:
            return "record " + std::to_string(e.record) + " is cut: its header gives a body of " +
                   std::to_string(e.number) + " bytes from byte " + std::to_string(e.byte) +
                   ", and the file ends before that";
        case ErrorKind::BodyLengthDiffers:
            return "the body of record " + std::to_string(e.record) + " is not the " + std::to_string(e.number) +
                   " bytes its header gives";
        case ErrorKind::EmptyTapeImage: return "the tape image holds no record";
        case ErrorKind::UnsupportedRate:
            return "the sample rate must be 44100 or 48000, not " + std::to_string(e.number);
        case ErrorKind::LeaderTooLong: return "the leader must last from 0 to 3600 seconds";
        case ErrorKind::NotSoundFile: return "not a sound file that can be read";
        case ErrorKind::OneChannel: return "the recording has only one channel";
        case ErrorKind::NoFileOnRecording: return "no file was found on the recording";
    }
    // Reached only for a kind value outside the enumerators handled above; the stored message is
    // then shown as it is.
    return e.message;
}

}  // namespace

std::string english_message(const Error& error) {
    std::string text = sentence(error);
    // The line number of a too-large line is already in its sentence.
    if (!error.basic_line.empty() && error.kind != ErrorKind::LineNumberTooLarge)
        text = "BASIC line " + error.basic_line + ": " + text;
    return text;
}

std::optional<std::string> code_point_name(std::string_view character) {
    // Empty text or bytes that are not valid UTF-8 give no name, so character_text quotes them as
    // they are.
    if (character.empty()) return std::nullopt;
    const Decoded d = utf8_decode(character);
    if (!d.valid) return std::nullopt;
    const char32_t cp = d.cp;
    // Controls, spaces other than the ASCII one, format characters, fillers,
    // variation selectors and combining marks, which show nothing of their own.
    auto in = [cp](char32_t first, char32_t last) { return cp >= first && cp <= last; };
    // Only the first code point is tested; anything after it in `character` is ignored.
    const bool invisible = cp < 0x20 || in(0x7F, 0xA0) || cp == 0xAD || in(0x300, 0x36F) || cp == 0x61C ||
                           in(0x115F, 0x1160) || cp == 0x1680 || in(0x17B4, 0x17B5) || in(0x180B, 0x180F) ||
                           in(0x1AB0, 0x1AFF) || in(0x1DC0, 0x1DFF) || in(0x2000, 0x200F) ||
                           in(0x2028, 0x202F) || in(0x205F, 0x206F) || in(0x20D0, 0x20FF) || cp == 0x3000 ||
                           in(0x3099, 0x309A) || cp == 0x3164 || in(0xFE00, 0xFE0F) || in(0xFE20, 0xFE2F) ||
                           cp == 0xFEFF || cp == 0xFFA0 || in(0xFFF9, 0xFFFB) || in(0xE0000, 0xE007F) ||
                           in(0xE0100, 0xE01EF);
    if (!invisible) return std::nullopt;
    char buf[16];
    // %04X pads to at least four hex digits: 0x1F gives "U+001F", and 0xE0001 gives "U+E0001" in
    // full.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return std::string(buf);
}

// generic_category reads os_error as a POSIX errno value and gives the C library's text for it,
// such as "No such file or directory" for ENOENT.
std::string os_reason(int os_error) { return std::generic_category().message(os_error); }

}  // namespace quenlo
