/*
 * Carries out the mz80tape subcommands that read tape images or write them from listings. The
 * reading commands go through open_tape, which reads the input, picks the character set from its
 * bytes and reads the records. They then print to standard output and end with finish, which turns
 * the reader's warning into either a stop (exit 1) or a warning line. The writing commands build a
 * Header, make the body and the tape, and write the tape only after every step has succeeded. Each
 * failure is reported once, where it happens, and callers only pass on the exit code they get
 * back.
 */
#include "cli/commands.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "charset/error_text.h"
#include "cli/cli_io.h"
#include "charset/charset_detect.h"
#include "mz80/hex_asm.h"
#include "mz80/hex_text.h"
#include "tape/header.h"
#include "tape/keywords.h"
#include "tape/reader.h"
#include "tape/text_io.h"
#include "tape/tokeniser.h"

namespace quenlo::cli {

namespace {

// Views the bytes of data as unsigned without copying; the span is only usable while data is
// alive.
std::span<const std::uint8_t> as_bytes(const Bytes& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// A tape image read as "ファイル開く" reads it.
struct Opened {
    int exit = kExitOk;  // kExitBadInput when nothing could be read (reported)
    TapeRead read;
    CharSet set = CharSet::Japanese;  // the set its text was read in
};

// Every failure is reported here, so a caller that sees a nonzero exit only returns it. The set is
// picked from the raw bytes before read_tape, because the reader needs it to turn the text.
Opened open_tape(const std::string& file, CharSetChoice charset = CharSetChoice::Automatic) {
    Opened opened;
    Result<Bytes> data = read_input(file);
    if (!data) {
        opened.exit = report(input_label(file), data.error());
        return opened;
    }
    opened.set = charset_for_reading(charset, as_bytes(*data));
    Result<TapeRead> read = read_tape(as_bytes(*data), set_comand(), opened.set);
    if (!read) {
        opened.exit = report(input_label(file), read.error());
        return opened;
    }
    opened.read = std::move(*read);
    return opened;
}

// Why the reading stopped before the end of the file, if it did. Bytes too
// few for a header after the last record stop nothing: they are left out.
std::optional<Error> stop_reason(const TapeRead& read) {
    // When trailing bytes were counted, the warning is taken as the note about them and nothing
    // counts as a stop; otherwise any warning means the reading ended early.
    if (read.trailing_bytes > 0) return std::nullopt;
    return read.warning;
}

// After the output: a reading that stopped early is bad input; bytes left
// out after the last record are only worth a warning.
int finish(const std::string& file, const TapeRead& read) {
    // This runs after the output, so a stop still prints what was read and then makes the exit
    // kExitBadInput.
    if (const std::optional<Error> stop = stop_reason(read)) return report(input_label(file), *stop);
    if (read.warning) {
        const std::string line = input_label(file) + ": warning: " + english_message(*read.warning) + "\n";
        std::fputs(line.c_str(), stderr);
    }
    return kExitOk;
}

int stdout_failed() {
    std::fputs("mz80tape: cannot write to standard output\n", stderr);
    return kExitBadInput;
}

// FileType 2 is what build writes and 1 what asm writes; any value above 2 prints as unknown.
const char* type_name(int type) {
    switch (type) {
        case 0: return "binary";
        case 1: return "machine code";
        case 2: return "BASIC";
        default: return "unknown";
    }
}

// The caption of JoyPad row r: UP, DOWN, LEFT, RIGHT, then ボタン1 to ボタン12.
std::string joypad_row_name(std::size_t r) {
    static constexpr const char* kDirections[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    // Row 4 becomes ボタン1 and row 15 becomes ボタン12, from r minus 3.
    if (r < 4) return kDirections[r];
    return "ボタン" + std::to_string(r - 3);
}

// LoadL is the high byte here: LoadL 0x12 and LoadH 0x34 give 0x1234. exec_address pairs ExeL and
// ExeH the same way, and run_asm follows that order when it splits --exec.
unsigned load_address(const Header& h) { return h.LoadL * 256u + h.LoadH; }
unsigned exec_address(const Header& h) { return h.ExeL * 256u + h.ExeH; }

std::string charset_name(CharSet set) {
    return set == CharSet::European ? "European" : "Japanese";
}

// Standard output in pieces of about 64 KiB, so that a long output never
// stands whole in memory.
class Output {
public:
    std::string& text() { return buffer_; }
    // Writes what has gathered once it is large; false when writing failed.
    bool flush_if_full() { return buffer_.size() < 65536 || flush(); }
    // The buffer is cleared even when the write failed; the caller stops at the first false.
    bool flush() {
        const bool ok = write_stdout(buffer_);
        buffer_.clear();
        return ok;
    }

private:
    std::string buffer_;
};

std::string info_text(std::size_t index, const Header& h) {
    // Records are counted from 1 for people, while the joypad rows keep their index from 0, as in
    // the JSON.
    std::string out = "record " + std::to_string(index + 1) + "\n";
    out += "  type: " + std::to_string(h.FileType) + " (" + type_name(h.FileType) + ")\n";
    out += "  name: " + h.name + "\n";
    out += "  length: " + std::to_string(h.length) + "\n";
    out += "  load address: " + Hex4(load_address(h)) + "\n";
    out += "  execution address: " + Hex4(exec_address(h)) + "\n";
    out += "  joypad:\n";
    for (std::size_t r = 0; r < h.joypad.size(); ++r) {
        const JoyPadRow& row = h.joypad[r];
        out += "    " + std::to_string(r) + " " + joypad_row_name(r) + ": USE " + (row.USE ? "1" : "0") +
               " PA " + std::to_string(row.PA) + " PB " + std::to_string(row.PB) + "\n";
    }
    return out;
}

// JSON text of any bytes: those that are not UTF-8 (a Shift_JIS file name)
// become U+FFFD, so the document is always valid.
std::string json_text(const nlohmann::ordered_json& value, int indent = -1) {
    // An indent of -1 gives one line; the false keeps UTF-8 characters as they are instead of
    // writing them as escape sequences.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// One record of "records", indented to its place in the document.
std::string info_json_record(const Header& h) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (std::size_t r = 0; r < h.joypad.size(); ++r) {
        rows.push_back({{"row", r},
                        {"name", joypad_row_name(r)},
                        {"USE", h.joypad[r].USE},
                        {"PA", h.joypad[r].PA},
                        {"PB", h.joypad[r].PB}});
    }
    const nlohmann::ordered_json record = {{"type", h.FileType},
                                           {"name", h.name},
                                           {"length", h.length},
                                           {"load_address", load_address(h)},
                                           {"exec_address", exec_address(h)},
                                           {"joypad", rows}};
    // json_text lays the record out as if it stood at the top; four spaces before the first line
    // and after each line break put it at the depth of an element of "records" in a document
    // dumped with indent 2.
    std::string out = "    ";
    for (char c : json_text(record, 2)) {
        out += c;
        if (c == '\n') out += "    ";
    }
    return out;
}

// The document, record after record, as json.dump(2) lays it out.
bool write_info_json(const std::string& file, const TapeRead& read, CharSet set, Output& out) {
    // The document is written in pieces rather than built whole, so that each record can be
    // flushed once the buffer is full; json_text quotes and escapes the file name and the charset
    // word.
    out.text() = "{\n  \"file\": " + json_text(file) + ",\n  \"charset\": " +
                 json_text(std::string(charset_word(set))) + ",\n  \"records\": [";
    for (std::size_t i = 0; i < read.headers.size(); ++i) {
        out.text() += i == 0 ? "\n" : ",\n";
        out.text() += info_json_record(read.headers[i]);
        if (!out.flush_if_full()) return false;
    }
    // An empty array closes on the same line, as dump prints "[]"; otherwise the bracket goes on
    // its own line at depth 1.
    out.text() += read.headers.empty() ? "]" : "\n  ]";
    // Where the reading stopped early; the same text goes to standard error.
    if (const std::optional<Error> stop = stop_reason(read)) {
        out.text() += ",\n  \"stopped\": " + json_text(english_message(*stop));
    } else if (read.warning) {
        out.text() += ",\n  \"warning\": " + json_text(english_message(*read.warning));
    }
    out.text() += "\n}\n";
    return out.flush();
}

bool write_info_text(const TapeRead& read, CharSet set, Output& out) {
    for (std::size_t i = 0; i < read.headers.size(); ++i) {
        out.text() += info_text(i, read.headers[i]);
        if (!out.flush_if_full()) return false;
    }
    out.text() += "character set: " + charset_name(set) + "\n";
    return out.flush();
}

// Why the assembly refused the listing, in English.
std::string refusal_text(const Assembly& a) {
    using O = Assembly::Outcome;
    const std::string field = "\"" + a.field + "\"";
    switch (a.outcome) {
        case O::Empty:
            return "the hex listing is empty: write an address and hex bytes on each line";
        case O::ByteTooLarge:
            return "the byte " + field + " after the address " + a.address + " is larger than FF";
        case O::NotAByte:
            return "the byte " + field + " after the address " + a.address + " is not one or two hex digits";
        case O::BadAddress:
            return "the address " + field + " is not one to four hex digits";
        case O::AddressColon:
            return "the address " + a.address + " is followed by a colon, and everything after a colon is "
                   "ignored: write \"" + a.address + " " + a.field.substr(a.field.find_first_not_of(' ')) +
                   "\" without the colon";
        case O::AddressGap:
            return "the address " + a.address + " leaves a gap after the line before: this line must start at " +
                   Hex4(a.expected);
        case O::AddressOverlap:
            return "the address " + a.address + " overlaps the line before: this line must start at " +
                   Hex4(a.expected);
        case O::Done:
            break;
    }
    return {};
}

}  // namespace

int run_list(const std::string& file, CharSetChoice charset) {
    Opened opened = open_tape(file, charset);
    if (opened.exit != kExitOk) return opened.exit;
    // A record of a type above 2 abandons an open in the window; here the
    // lines read before it are printed all the same, then the reason.
    if (!write_stdout(cr_to_lf(std::move(opened.read.listing)))) {
        return stdout_failed();
    }
    return finish(file, opened.read);
}

int run_info(const std::string& file, bool json, CharSetChoice charset) {
    Opened opened = open_tape(file, charset);
    if (opened.exit != kExitOk) return opened.exit;
    Output out;
    // Both writers flush through out and return false at the first failed write, which ends the
    // command without the stop report.
    const bool written = json ? write_info_json(file, opened.read, opened.set, out)
                              : write_info_text(opened.read, opened.set, out);
    if (!written) return stdout_failed();
    return finish(file, opened.read);
}

int run_build(const std::string& listing, const std::string& out,
              const std::optional<std::string>& name, CharSetChoice charset,
              const std::optional<std::string>& header_from) {
    Header header;
    CharSet set = charset_for_writing(charset);
    // With --header-from, the character set is read from that tape's text unless --charset names
    // one, and only --name overrides the name taken from its header.
    if (header_from) {
        Result<Bytes> from = read_input(*header_from);
        if (!from) return report(input_label(*header_from), from.error());
        set = charset_for_reading(charset, as_bytes(*from));
        std::optional<Header> read = read_header(as_bytes(*from), set);
        if (!read) return report(input_label(*header_from), Error{.kind = ErrorKind::NotTapeImage});
        header = std::move(*read);
        if (name) header.name = *name;
    } else {
        // Standard input has no file name, so the name is empty unless --name gives one.
        header.name = name ? *name : (listing == "-" ? std::string() : name_from_file_name(listing));
        // A new BASIC header takes its load address from header_load_address for type 2 with no
        // address digits.
        std::tie(header.LoadH, header.LoadL) = header_load_address(2, "", "");
    }
    // Set after both branches, so a header taken from a machine-code tape is written as BASIC.
    header.FileType = 2;

    Result<Bytes> text = read_input(listing);
    if (!text) return report(input_label(listing), text.error());
    Result<Bytes> body = make_body(*text, set_comand(), set);
    if (!body) return report(input_label(listing), body.error());
    Result<Bytes> tape = make_tape(header, *body, set);
    if (!tape) return report(input_label(listing), tape.error());

    // The tape is written only after every step has succeeded, so a refused listing leaves the
    // output untouched.
    const Status written = write_output(out, *tape);
    if (!written) return report(output_label(out), written.error());
    return kExitOk;
}

int run_asm(const std::string& listing, const std::string& out,
            const std::optional<std::string>& name, std::uint16_t exec, CharSetChoice charset) {
    Result<Bytes> text = read_input(listing);
    if (!text) return report(input_label(listing), text.error());
    Assembly assembly = assemble_hex(*text);
    if (assembly.outcome != Assembly::Outcome::Done) {
        // The Error carries the line of the refused listing, so report prints FILE:LINE: message.
        return report(input_label(listing), Error{refusal_text(assembly), assembly.line});
    }

    Header header;
    header.FileType = 1;
    header.name = name ? *name : (listing == "-" ? std::string() : name_from_file_name(listing));
    std::tie(header.LoadH, header.LoadL) =
        header_load_address(1, assembly.LoadAddH.value_or(""), assembly.LoadAddL.value_or(""));
    // --exec is split with its low byte in ExeH and its high byte in ExeL: 0x1234 gives ExeH 0x34
    // and ExeL 0x12.
    header.ExeH = static_cast<std::uint8_t>(exec & 0xFF);
    header.ExeL = static_cast<std::uint8_t>(exec >> 8);
    Result<Bytes> tape = make_tape(header, assembly.BinDATA, charset_for_writing(charset));
    if (!tape) return report(input_label(listing), tape.error());

    const Status written = write_output(out, *tape);
    if (!written) return report(output_label(out), written.error());
    // With the tape on standard output the listing has no place to go.
    if (out != "-" && !write_stdout(cr_to_lf(std::move(assembly.listing)))) return stdout_failed();
    return kExitOk;
}

int run_sum(const std::string& file) {
    // sum has no --charset option, so the set is always read from the tape's text.
    Opened opened = open_tape(file);
    if (opened.exit != kExitOk) return opened.exit;
    const TapeRead& read = opened.read;
    long long start = 0;
    if (!read.headers.empty()) {
        const Header& last = read.headers.back();
        // checksum_start gets the last header's LoadH and LoadL as hex digits; with no header the
        // start stays 0.
        start = checksum_start(hex_digits(last.LoadH), hex_digits(last.LoadL));
    }
    // A tape without a body is summed as an empty byte string instead of failing.
    const Bytes data = read.BinDATA.value_or(Bytes());
    if (!write_stdout(cr_to_lf(checksum_listing(as_bytes(data), start)))) return stdout_failed();
    return finish(file, read);
}

int run_escape(const std::string& listing, const std::string& out, CharSetChoice charset) {
    Result<Bytes> text = read_input(listing);
    if (!text) return report(input_label(listing), text.error());
    const Result<std::string> escaped = aki_escape(*text, charset_for_writing(charset));
    if (!escaped) return report(input_label(listing), escaped.error());
    const Status written = write_output(out, *escaped);
    if (!written) return report(output_label(out), written.error());
    return kExitOk;
}

}  // namespace quenlo::cli
