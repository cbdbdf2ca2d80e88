#include "tape/tokeniser.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "charset/chr_table.h"
#include "charset/normalise.h"
#include "tape/analysis.h"

namespace quenlo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line ends of a text. Each of CR and LF is searched again only once the
// reading has passed it, so the text is read once whichever ends it uses.
class LineEnds {
public:
    explicit LineEnds(std::string_view text)
        : text_(text), cr_(find('\r', 0)), lf_(find('\n', 0)) {}

    // The first CR or LF at or after `pos`, or the size of the text.
    std::size_t next(std::size_t pos) {
        if (cr_ < pos) cr_ = find('\r', pos);
        if (lf_ < pos) lf_ = find('\n', pos);
        return std::min(cr_, lf_);
    }

private:
    std::size_t find(char c, std::size_t pos) const {
        const auto at = text_.find(c, pos);
        return at == std::string_view::npos ? text_.size() : at;
    }

    std::string_view text_;
    std::size_t cr_;
    std::size_t lf_;
};

}  // namespace

Result<Bytes> make_body(std::string_view listing, const KeywordTable& cmd) {
    if (listing.starts_with(kByteOrderMark)) listing.remove_prefix(kByteOrderMark.size());
    // No rewrite of the normalisation reaches across a line end, so the
    // listing is normalised as a whole rather than line by line.
    std::string normalised = kana_change(moji_change(listing));
    // Tabs count as spaces.
    for (auto tab = normalised.find('\t'); tab != std::string::npos;
         tab = normalised.find('\t', tab + 1)) {
        normalised[tab] = ' ';
    }
    const std::string_view lines = normalised;
    LineEnds ends(lines);
    const LineAnalyser analyser(cmd);
    Bytes body;
    body.reserve(listing.size() + 2);
    LineAnalysis analysis;
    int listing_line = 0;
    std::size_t pos = 0;
    while (pos < lines.size()) {
        ++listing_line;
        // CR, LF and CR LF all end a line; the empty lines that other
        // combinations leave are dropped below like any blank line.
        const std::size_t brk = ends.next(pos);
        // Spaces at the end of a line are kept: the reader shows a line's
        // spaces as the record holds them, so dropping one here would change
        // the bytes of a tape that is opened and saved unchanged.
        const std::string_view line = lines.substr(pos, brk - pos);
        if (brk == lines.size()) {
            pos = lines.size();
        } else {
            pos = brk + 1;
            if (lines[brk] == '\r' && pos < lines.size() && lines[pos] == '\n') ++pos;
        }

        analyser.analyse_normalised(line, kBytesOnly, analysis);
        const auto error = std::find_if(analysis.problems.begin(), analysis.problems.end(),
                                        [](const Problem& p) { return is_error(p.kind); });
        if (error != analysis.problems.end()) {
            Error e = error->error;
            e.line = listing_line;
            if (e.kind != ErrorKind::LineNumberTooLarge) {
                e.basic_line = analysis.number > kMaxLineNumber ? analysis.number_text
                                                                : std::to_string(analysis.number);
            }
            return e;
        }
        if (!analysis.stored()) continue;
        const std::size_t length = analysis.record_size();
        if (!fits_in_body(body.size(), length)) {
            return Error{.line = listing_line, .kind = ErrorKind::ProgramTooLong};
        }
        const unsigned long number = analysis.number;
        body += static_cast<char>(length & 0xFF);
        body += static_cast<char>(length >> 8);
        body += static_cast<char>(number & 0xFF);
        body += static_cast<char>(number >> 8);
        body += analysis.text;
        body += '\r';
    }
    body += '\0';
    body += '\0';
    return body;
}

Result<Bytes> make_tape(Header header, std::string_view body) {
    if (body.size() > kMaxBodySize) {
        return Error{.kind = ErrorKind::BodyTooLong, .number = body.size()};
    }
    header.length = static_cast<std::uint16_t>(body.size());
    Bytes tape = make_header(header);
    tape += body;
    return tape;
}

}  // namespace quenlo
