#include "mz80/hex_asm.h"

#include "charset/normalise.h"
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

Assembly assemble_hex(std::string_view listing) {
    Assembly result;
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
    bool have_address = false;
    const std::string_view all(text);
    std::size_t line_index = 0;
    for (std::size_t start = 0; start <= all.size(); ++line_index) {
        std::size_t end = all.find('\r', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;

        const std::string_view L = line.substr(0, line.find(':'));
        std::string_view address;
        unsigned sum = 0;
        for (std::size_t f = 0; f < L.size();) {
            if (L[f] == ' ') {
                ++f;  // empty fields are skipped, at the start of a line too
                continue;
            }
            std::size_t g = f + 1;
            while (g < L.size() && L[g] != ' ') ++g;
            const std::string_view field = L.substr(f, g - f);
            f = g;
            if (address.empty()) {
                address = field;
                if (!have_address) {
                    // The first address of the listing is the load address,
                    // low byte in LoadAddH, high byte in LoadAddL.
                    const std::uint64_t load = hex_value(address);
                    result.LoadAddH = std::string();
                    result.LoadAddL = std::string();
                    append_hex2(*result.LoadAddH, static_cast<unsigned>(load & 0xFF));
                    append_hex2(*result.LoadAddL, static_cast<unsigned>((load >> 8) & 0xFF));
                    have_address = true;
                }
                continue;
            }
            const std::uint64_t value = hex_value(field);
            if (value > 0xFF) {
                result.outcome = Assembly::Outcome::ByteTooLarge;
                result.message = "FFより大きい数字があります\r";
                result.message += address;
                result.message += ' ';
                result.message += field;
                result.line = typed_line(listing, line_index);
                result.address = address;
                result.field = field;
                return result;
            }
            bytes += static_cast<char>(value);
            sum += static_cast<unsigned>(value);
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
