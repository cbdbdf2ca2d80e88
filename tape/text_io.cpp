#include "tape/text_io.h"

#include <array>
#include <filesystem>
#include <vector>

#include "charset/chr_table.h"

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

bool is_escaped_code(int code) {
    return (code >= 0x11 && code <= 0x16) || (code >= 0x60 && code <= 0x6F) ||
           (code >= 0x7E && code <= 0xFE);
}

struct Escape {
    std::string_view text;  // the table text of the code
    char escape[4];         // "{XX}"
};

}  // namespace

std::string name_from_file_name(std::string_view file_name) {
    const std::string name = std::filesystem::path(file_name).filename().string();
    return name.substr(0, name.find('.'));
}

std::string aki_escape(std::string_view listing) {
    // No table text of the escaped codes holds another one or overlaps it, and
    // an escape "{XX}" cannot form one, so replacing code after code comes to
    // the same as one pass that tries every code at each position.
    static const auto by_first_byte = [] {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::array<std::vector<Escape>, 256> table;
        for (int code = 0; code < 256; ++code) {
            const std::string_view text = chr(code);
            if (!is_escaped_code(code) || text.empty()) continue;
            Escape e{text, {'{', kHex[code >> 4], kHex[code & 0xF], '}'}};
            const auto first = static_cast<unsigned char>(ascii_lower(text[0]));
            table[first].push_back(e);
            const auto upper = static_cast<unsigned char>(text[0] >= 'a' && text[0] <= 'z'
                                                              ? text[0] - 'a' + 'A'
                                                              : text[0]);
            if (upper != first) table[upper].push_back(e);
        }
        return table;
    }();

    std::string out;
    out.reserve(listing.size() + listing.size() / 4);
    std::size_t i = 0;
    while (i < listing.size()) {
        const auto& candidates = by_first_byte[static_cast<unsigned char>(listing[i])];
        const Escape* match = nullptr;
        for (const Escape& e : candidates) {
            // Most candidates differ in their second byte already.
            if (e.text.size() > 1 && (i + 1 == listing.size() ||
                                      ascii_lower(listing[i + 1]) != ascii_lower(e.text[1])))
                continue;
            if (starts_with_ignoring_case(listing.substr(i), e.text)) {
                match = &e;
                break;
            }
        }
        if (match != nullptr) {
            out.append(match->escape, 4);
            i += match->text.size();
        } else {
            out += listing[i];
            ++i;
        }
    }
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
