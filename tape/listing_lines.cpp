/*
 * Splits a listing into lines without copying it, then reads each line's four-byte "{XX}" escapes
 * that escaped_text accepts and normalises the result. next() finds the break and hands the line
 * to read(), which fills the unescaped and normalised views. Those views may point into the two
 * member buffers, so they hold only until the next read. typed_at maps unescaped offsets back
 * through the recorded escapes.
 */
#include "tape/listing_lines.h"

#include <algorithm>

#include "charset/normalise.h"
#include "charset/utf8.h"
#include "tape/text_io.h"

namespace quenlo {
namespace {

// Gives the size instead of npos, so min() in find_break treats a missing break as the end of the
// listing.
std::size_t find_in(std::string_view text, char c, std::size_t pos) {
    const auto at = text.find(c, pos);
    return at == std::string_view::npos ? text.size() : at;
}

}  // namespace

ListingLines::ListingLines(std::string_view listing, CharSet set) : set_(set) {
    if (listing.starts_with(kByteOrderMark)) listing.remove_prefix(kByteOrderMark.size());
    listing_ = listing;
    cr_ = find_in(listing_, '\r', 0);
    lf_ = find_in(listing_, '\n', 0);
}

// Each of CR and LF is searched again only once the reading has passed it,
// so the listing is read once whichever ends it uses.
std::size_t ListingLines::find_break(std::size_t pos) {
    if (cr_ < pos) cr_ = find_in(listing_, '\r', pos);
    if (lf_ < pos) lf_ = find_in(listing_, '\n', pos);
    return std::min(cr_, lf_);
}

bool ListingLines::next() {
    if (pos_ >= listing_.size()) return false;
    ++number_;
    const std::size_t brk = find_break(pos_);
    typed_ = listing_.substr(pos_, brk - pos_);
    if (brk == listing_.size()) {
        pos_ = listing_.size();
    } else {
        pos_ = brk + 1;
        // CR LF counts as one break, so "A\r\nB" gives two lines, not an empty one between.
        if (listing_[brk] == '\r' && pos_ < listing_.size() && listing_[pos_] == '\n') ++pos_;
    }
    read(typed_);
    return true;
}

void ListingLines::read(std::string_view typed) {
    typed_ = typed;
    // No escape stands for a line break, so escapes are read line by line.
    escapes_.clear();
    unescaped_ = typed_;
    if (typed_.find('{') != std::string_view::npos) {
        unescaped_buffer_.clear();
        std::size_t copied = 0;
        for (std::size_t i = typed_.find('{'); i != std::string_view::npos; i = typed_.find('{', i + 1)) {
            const std::string_view text = escaped_text(typed_.substr(i), set_);
            // A brace that starts no accepted escape stays as typed, and the search goes on from
            // the next brace.
            if (text.empty()) continue;
            unescaped_buffer_.append(typed_.substr(copied, i - copied));
            escapes_.push_back({static_cast<std::uint32_t>(i),
                                static_cast<std::uint32_t>(unescaped_buffer_.size()),
                                static_cast<std::uint32_t>(text.size())});
            unescaped_buffer_.append(text);
            copied = i + 4;
            i += 3;
        }
        // With no escape read, unescaped_ stays a view of the typed line.
        if (!escapes_.empty()) {
            unescaped_buffer_.append(typed_.substr(copied));
            unescaped_ = unescaped_buffer_;
        }
    }
    normalised_ = normalise_line(unescaped_, set_, normalised_buffer_);
}

std::size_t ListingLines::typed_at(std::size_t unescaped, bool end) const {
    std::ptrdiff_t shift = 0;  // what the escapes before take more than their texts
    for (const Escape& e : escapes_) {
        // Escapes are kept in line order, so the scan can stop here. For example, take an escape
        // at typed offset 2 whose text is 1 byte: unescaped offset 5 gains a shift of 3 and maps
        // to typed offset 8.
        if (unescaped <= e.unescaped) break;
        if (unescaped < e.unescaped + e.size) return end ? e.typed + 4 : e.typed;
        shift += 4 - static_cast<std::ptrdiff_t>(e.size);
    }
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(unescaped) + shift);
}

}  // namespace quenlo
