#include "tape/text_io.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "charset/chr_table.h"
#include "charset/normalise.h"
#include "charset/utf8.h"

namespace quenlo {

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii_lower(text[i]) != ascii_lower(prefix[i])) return false;
    }
    return true;
}

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::string_view kIdeographicSpace = "\u3000";

void append_escape(std::string& out, int code) {
    const char escape[4] = {'{', kHex[code >> 4], kHex[code & 0xF], '}'};
    out.append(escape, 4);
}

// The table texts that are not ASCII, by their first byte, longest first,
// each with the code the encoder gives it.
struct Entry {
    std::string_view text;
    int code;
};

using TextsByFirstByte = std::array<std::vector<Entry>, 256>;

TextsByFirstByte build_texts_by_first_byte(CharSet set) {
    TextsByFirstByte by_first;
    for (int code = 0; code < 256; ++code) {
        const std::string_view text = chr(code, set);
        if (text.empty() || static_cast<unsigned char>(text[0]) < 0x80) continue;
        const Bytes encoded = chr_encode(text, set);
        if (encoded.size() != 1) continue;
        by_first[static_cast<unsigned char>(text[0])].push_back({text, static_cast<unsigned char>(encoded[0])});
    }
    for (auto& entries : by_first) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.text.size() > b.text.size(); });
    }
    return by_first;
}

const TextsByFirstByte& texts_by_first_byte(CharSet set) {
    static const TextsByFirstByte japanese = build_texts_by_first_byte(CharSet::Japanese);
    static const TextsByFirstByte european = build_texts_by_first_byte(CharSet::European);
    return set == CharSet::European ? european : japanese;
}

// The printable ASCII characters that are the text of another code of the
// set: "_" (0x5F is the arrow ←) and, under the European set, the lower-case
// letters. -1 where the character is its own code.
using AsciiCodes = std::array<int, 128>;

AsciiCodes build_ascii_codes(CharSet set) {
    AsciiCodes codes;
    codes.fill(-1);
    for (int code = 0; code < 256; ++code) {
        const std::string_view text = chr(code, set);
        if (text.size() != 1) continue;
        const auto c = static_cast<unsigned char>(text[0]);
        if (c >= 0x20 && c <= 0x7E && c != code) codes[c] = code;
    }
    return codes;
}

const AsciiCodes& ascii_codes(CharSet set) {
    static const AsciiCodes japanese = build_ascii_codes(CharSet::Japanese);
    static const AsciiCodes european = build_ascii_codes(CharSet::European);
    return set == CharSet::European ? european : japanese;
}

// The table entry whose text starts `text`, the longest one; nullptr if none.
const Entry* table_text_at(std::string_view text, CharSet set) {
    for (const Entry& e : texts_by_first_byte(set)[static_cast<unsigned char>(text[0])]) {
        if (text.starts_with(e.text)) return &e;
    }
    return nullptr;
}

// The six codes written as "&h" and two hex digits (those the set keeps).
int escape_code_at(std::string_view text, bool any_case, CharSet set) {
    for (const int code : {0xC7, 0xCA, 0xD6, 0xD7, 0xD8, 0xF9}) {
        const std::string_view t = chr(code, set);
        if (!t.starts_with('&')) continue;
        if (any_case ? starts_with_ignoring_case(text, t) : text.starts_with(t)) return code;
    }
    return -1;
}

// Where a character of a line stands, as the tokeniser reads the line: it
// matters only for the "&HC7" texts, which DATA lists take as characters.
enum class Part { Code, String, Comment, Data, DataQuoted };

// The part after the ASCII text at the start of `rest` has been written;
// `taken` is set to the bytes that text covers.
Part next_part(Part part, std::string_view rest, std::size_t& taken) {
    taken = 1;
    const char c = rest[0];
    switch (part) {
        case Part::Code:
            if (c == '"') return Part::String;
            if (starts_with_ignoring_case(rest, "REM")) {
                taken = 3;
                return Part::Comment;
            }
            if (starts_with_ignoring_case(rest, "DATA")) {
                taken = 4;
                return Part::Data;
            }
            return Part::Code;
        case Part::String: return c == '"' ? Part::Code : part;
        case Part::Comment: return c == ':' ? Part::Code : part;
        case Part::Data: return c == '"' ? Part::DataQuoted : c == ':' ? Part::Code : part;
        case Part::DataQuoted: return c == '"' ? Part::Data : part;
    }
    return part;
}

// A character without a table text, as the tokeniser's normalisation makes
// it (あ → ｱ, Ａ → A), written escaped; false when that has no code either.
// Under the European set a letter outside code keeps its case, as it does in
// a string literal.
bool append_normalised(std::string_view character, bool in_code, CharSet set, std::string& out) {
    std::string normal;
    if (set == CharSet::European && !in_code) {
        normal = kana_change(moji_change("\"" + std::string(character), set)).substr(1);
    } else {
        normal = kana_change(moji_change(character, set));
    }
    if (normal == character) return false;
    for (std::size_t i = 0; i < normal.size();) {
        const auto b = static_cast<unsigned char>(normal[i]);
        if (b >= 0x20 && b <= 0x7E) {
            if (const int code = ascii_codes(set)[b]; code >= 0) {
                append_escape(out, code);
            } else {
                out += normal[i];
            }
            ++i;
            continue;
        }
        const Entry* e = table_text_at(std::string_view(normal).substr(i), set);
        if (e == nullptr) return false;
        append_escape(out, e->code);
        i += e->text.size();
    }
    return true;
}

}  // namespace

std::string name_from_file_name(std::string_view file_name) {
    const std::string name = std::filesystem::path(file_name).filename().string();
    return name.substr(0, name.find('.'));
}

Result<std::string> aki_escape(std::string_view listing) { return aki_escape(listing, CharSet::Japanese); }

Result<std::string> aki_escape(std::string_view listing, CharSet set) {
    if (listing.starts_with(kByteOrderMark)) listing.remove_prefix(kByteOrderMark.size());
    std::string out;
    out.reserve(listing.size() + listing.size() / 4);
    Part part = Part::Code;
    int line = 1;
    std::size_t i = 0;
    while (i < listing.size()) {
        const std::string_view rest = listing.substr(i);
        const auto b = static_cast<unsigned char>(listing[i]);
        if (b == '\r' || b == '\n') {
            out += listing[i++];
            if (b == '\r' && i < listing.size() && listing[i] == '\n') out += listing[i++];
            ++line;
            part = Part::Code;
            continue;
        }
        if (b == '\t') {
            out += listing[i++];
            continue;
        }
        // The tokeniser reads an apostrophe before an ideographic space as one space.
        if (b == '\'' && rest.substr(1).starts_with(kIdeographicSpace)) {
            out += ' ';
            i += 1 + kIdeographicSpace.size();
            continue;
        }
        if (b == '&') {
            // Under the European set DATA lists keep their letter case.
            const bool data = set == CharSet::Japanese && (part == Part::Data || part == Part::DataQuoted);
            if (const int code = escape_code_at(rest, data, set); code >= 0) {
                append_escape(out, code);
                i += 4;
                continue;
            }
        }
        if (b >= 0x20 && b <= 0x7E) {
            std::size_t taken = 1;
            part = next_part(part, rest, taken);
            for (const char c : rest.substr(0, taken)) {
                if (const int code = ascii_codes(set)[static_cast<unsigned char>(c)]; code >= 0) {
                    append_escape(out, code);
                } else {
                    out += c;
                }
            }
            i += taken;
            continue;
        }
        if (const Entry* e = table_text_at(rest, set)) {
            append_escape(out, e->code);
            i += e->text.size();
            continue;
        }
        const Decoded d = utf8_decode(rest);
        if (!d.valid) return Error{.line = line, .kind = ErrorKind::NotUtf8, .number = b};
        const std::string_view character = rest.substr(0, d.length);
        if (!append_normalised(character, part == Part::Code, set, out)) {
            return Error{.line = line, .kind = ErrorKind::NoMz80Code, .character = std::string(character)};
        }
        i += d.length;
    }
    return out;
}

std::string unescape_codes(std::string_view text) { return unescape_codes(text, CharSet::Japanese); }

std::string_view escaped_text(std::string_view text, CharSet set) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() < 4 || text[0] != '{' || text[3] != '}') return {};
    const int high = hex(text[1]);
    const int low = hex(text[2]);
    if (high < 0 || low < 0) return {};
    const int code = high * 16 + low;
    // A line break would cut the line the escape stands in.
    if (code == 0x0D) return {};
    return chr(code, set);
}

std::string unescape_codes(std::string_view text, CharSet set) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        const std::string_view character = escaped_text(text.substr(i), set);
        if (character.empty()) continue;
        out.append(text.substr(copied, i - copied));
        out.append(character);
        copied = i + 4;
        i += 3;
    }
    out.append(text.substr(copied));
    return out;
}

bool is_tape_file_name(std::string_view file_name) {
    for (const std::string_view extension : {".mzt", ".mzf", ".m12"}) {
        if (file_name.size() >= extension.size() &&
            starts_with_ignoring_case(file_name.substr(file_name.size() - extension.size()), extension))
            return true;
    }
    return false;
}

}  // namespace quenlo
