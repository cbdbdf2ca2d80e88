#include "mz80/hex_asm.h"

#include <optional>
#include <vector>

#include "charset/normalise.h"
#include "charset/utf8.h"
#include "mz80/hex_text.h"

namespace quenlo {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void append_hex2(std::string& out, unsigned byte) {
    out += kHexDigits[(byte >> 4) & 0xF];
    out += kHexDigits[byte & 0xF];
}

// The 1-based line of the typed listing that holds line `index` (0-based) of
// the normalised text, where every LF became a CR of its own: a CR LF pair
// there is two breaks but ends one typed line.
int typed_line(std::string_view listing, std::size_t index) {
    int line = 1;
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < listing.size() && breaks < index; ++i) {
        const char c = listing[i];
        if (c != '\r' && c != '\n') continue;
        ++breaks;
        if (!(c == '\n' && i > 0 && listing[i - 1] == '\r')) ++line;
    }
    return line;
}

}  // namespace

std::string Hex4(long long n) {
    // The last four hex digits are the low 16 bits, also of a negative number.
    const auto v = static_cast<unsigned>(static_cast<unsigned long long>(n) & 0xFFFF);
    std::string out;
    append_hex2(out, v >> 8);
    append_hex2(out, v & 0xFF);
    return out;
}

namespace {

bool all_hex(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

bool is_byte_field(std::string_view field) { return field.size() <= 2 && all_hex(field); }
bool is_address_field(std::string_view field) { return field.size() <= 4 && all_hex(field); }

// The fields of a line part: split at spaces, empty ones skipped.
std::vector<std::string_view> fields_of(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t f = 0; f < text.size();) {
        if (text[f] == ' ') {
            ++f;
            continue;
        }
        std::size_t g = f + 1;
        while (g < text.size() && text[g] != ' ') ++g;
        fields.push_back(text.substr(f, g - f));
        f = g;
    }
    return fields;
}

// "1200: 3E 01 C9": nothing but the address before the colon and bytes after
// it. The written-back form of a line without bytes, "1200: 00", is no dump.
bool is_address_colon_form(std::size_t fields_before, std::string_view after_colon) {
    if (fields_before != 1) return false;
    const std::vector<std::string_view> after = fields_of(after_colon);
    if (after.empty() || !is_byte_field(after[0])) return false;
    return !(after.size() == 1 && hex_value(after[0]) == 0);
}

}  // namespace

Assembly assemble_hex(std::string_view listing) {
    Assembly result;
    if (listing.starts_with(kByteOrderMark)) listing.remove_prefix(kByteOrderMark.size());
    if (listing.empty()) {
        result.outcome = Assembly::Outcome::Empty;
        result.message = "テキストエリアにアドレスと機械語を\r入力してください";
        return result;
    }

    std::string text(listing);
    for (char& c : text) {
        if (c == '\n') c = '\r';
        else if (c == '\t') c = ' ';
    }
    text = moji_change(text);

    Bytes bytes;
    bytes.reserve(text.size() / 3);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // Where the next line must start, once a line with an address was read.
    std::optional<unsigned> next_address;
    const std::string_view all(text);
    std::size_t line_index = 0;
    auto refuse = [&](Assembly::Outcome outcome, std::string_view address, std::string_view field) {
        result.outcome = outcome;
        result.address = address;
        result.field = field;
        result.line = typed_line(listing, line_index);
        return result;
    };
    for (std::size_t start = 0; start <= all.size(); ++line_index) {
        std::size_t end = all.find('\r', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;

        const std::size_t colon = line.find(':');
        const std::string_view L = line.substr(0, colon);
        const std::vector<std::string_view> fields = fields_of(L);
        unsigned sum = 0;
        if (!fields.empty()) {
            const std::string_view address = fields[0];
            if (!is_address_field(address)) return refuse(Assembly::Outcome::BadAddress, address, address);
            const auto value = static_cast<unsigned>(hex_value(address));
            if (!next_address) {
                // The first address of the listing is the load address, low
                // byte in LoadAddH, high byte in LoadAddL.
                result.LoadAddH = std::string();
                result.LoadAddL = std::string();
                append_hex2(*result.LoadAddH, value & 0xFF);
                append_hex2(*result.LoadAddL, value >> 8);
            } else if (value != *next_address) {
                result.expected = *next_address;
                return refuse(value > *next_address ? Assembly::Outcome::AddressGap
                                                    : Assembly::Outcome::AddressOverlap,
                              address, address);
            }
            if (colon != std::string_view::npos && is_address_colon_form(fields.size(), line.substr(colon + 1))) {
                return refuse(Assembly::Outcome::AddressColon, address, line.substr(colon + 1));
            }
            for (std::size_t k = 1; k < fields.size(); ++k) {
                const std::string_view field = fields[k];
                const std::uint64_t v = hex_value(field);
                if (all_hex(field) && v > 0xFF) {
                    result.message = "FFより大きい数字があります\r";
                    result.message += address;
                    result.message += ' ';
                    result.message += field;
                    return refuse(Assembly::Outcome::ByteTooLarge, address, field);
                }
                if (!is_byte_field(field)) return refuse(Assembly::Outcome::NotAByte, address, field);
                bytes += static_cast<char>(v);
                sum += static_cast<unsigned>(v);
            }
            next_address = (value + static_cast<unsigned>(fields.size() - 1)) & 0xFFFF;
        }
        if (!L.empty()) {
            out += L;
            out += ": ";
            append_hex2(out, sum & 0xFF);
            out += '\r';
        }
        if (end == all.size()) break;
    }

    result.outcome = Assembly::Outcome::Done;
    result.message = "機械語作成終了しました";
    result.BinDATA = std::move(bytes);
    result.listing = std::move(out);
    return result;
}

long long checksum_start(std::string_view LoadAddH, std::string_view LoadAddL) {
    // Taken whole, not cut to a byte; only the low 16 bits ever show.
    const std::uint64_t start = hex_value(LoadAddL) * 256u + hex_value(LoadAddH);
    return static_cast<long long>(start);
}

std::string checksum_listing(std::span<const std::uint8_t> data, long long start) {
    std::string out;
    auto block_line = [&out](unsigned long long first, unsigned long long last, unsigned sum) {
        out += Hex4(static_cast<long long>(first & 0xFFFF));
        out += " - ";
        out += Hex4(static_cast<long long>(last & 0xFFFF));
        out += " = ";
        out += Hex4(sum);
    };
    auto address = static_cast<unsigned long long>(start);
    unsigned sum = 0;
    unsigned in_block = 0;
    for (std::uint8_t b : data) {
        sum += b;
        if (in_block == 127) {
            block_line(address, address + 127, sum);
            out += '\r';
            address += 128;
            sum = 0;
            in_block = 0;
        } else {
            ++in_block;
        }
    }
    if (in_block > 0) block_line(address, address + in_block - 1, sum);
    return out;
}

}  // namespace quenlo
