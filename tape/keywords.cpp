#include "tape/keywords.h"

#include <array>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tape/keyword_scan.h"

namespace quenlo {
namespace {

struct Keyword {
    int token;
    std::string_view text;
};

// The MZ80 BASIC tokens. A keyword holds its opening parenthesis where the
// machine stores one with it; 0xA8-0xAC, 0xCC-0xCE, 0xDC-0xF1 and 0xF3-0xFE
// are no keywords, and 0xFF is the constant π, not a token.
constexpr Keyword kKeywords[] = {
    {0x80, "REM"},
    {0x81, "DATA"},
    {0x82, "LIST"},
    {0x83, "RUN"},
    {0x84, "NEW"},
    {0x85, "PRINT"},
    {0x86, "LET"},
    {0x87, "FOR"},
    {0x88, "IF"},
    {0x89, "GOTO"},
    {0x8A, "READ"},
    {0x8B, "GOSUB"},
    {0x8C, "RETURN"},
    {0x8D, "NEXT"},
    {0x8E, "STOP"},
    {0x8F, "END"},
    {0x90, "ON"},
    {0x91, "LOAD"},
    {0x92, "SAVE"},
    {0x93, "VERIFY"},
    {0x94, "POKE"},
    {0x95, "DIM"},
    {0x96, "DEF FN"},
    {0x97, "INPUT"},
    {0x98, "RESTORE"},
    {0x99, "CLR"},
    {0x9A, "MUSIC"},
    {0x9B, "TEMPO"},
    {0x9C, "USR("},
    {0x9D, "WOPEN"},
    {0x9E, "ROPEN"},
    {0x9F, "CLOSE"},
    {0xA0, "BYE"},
    {0xA1, "LIMIT"},
    {0xA2, "CONT"},
    {0xA3, "SET"},
    {0xA4, "RESET"},
    {0xA5, "GET"},
    {0xA6, "INP#"},
    {0xA7, "OUT#"},
    {0xAD, "THEN"},
    {0xAE, "TO"},
    {0xAF, "STEP"},
    {0xB0, "><"},
    {0xB1, "<>"},
    {0xB2, "=<"},
    {0xB3, "<="},
    {0xB4, "=>"},
    {0xB5, ">="},
    {0xB6, "="},
    {0xB7, ">"},
    {0xB8, "<"},
    {0xB9, "AND"},
    {0xBA, "OR"},
    {0xBB, "NOT"},
    {0xBC, "+"},
    {0xBD, "-"},
    {0xBE, "*"},
    {0xBF, "/"},
    {0xC0, "LEFT$("},
    {0xC1, "RIGHT$("},
    {0xC2, "MID$("},
    {0xC3, "LEN("},
    {0xC4, "CHR$("},
    {0xC5, "STR$("},
    {0xC6, "ASC("},
    {0xC7, "VAL("},
    {0xC8, "PEEK("},
    {0xC9, "TAB("},
    {0xCA, "SPC("},
    {0xCB, "SIZE"},
    {0xCF, "\u2191"},  // ↑, the power operator
    {0xD0, "RND("},
    {0xD1, "SIN("},
    {0xD2, "COS("},
    {0xD3, "TAN("},
    {0xD4, "ATN("},
    {0xD5, "EXP("},
    {0xD6, "INT("},
    {0xD7, "LOG("},
    {0xD8, "LN("},
    {0xD9, "ABS("},
    {0xDA, "SGN("},
    {0xDB, "SQR("},
    {0xF2, "CURSOR"},
};

// Keywords that contain a keyword of lower index go before the index order,
// or the shorter one would cut them up: CURSOR holds OR, RESET holds SET,
// CONT holds ON, VERIFY holds IF. THEN has always gone first.
constexpr int kFirst[] = {0xF2 - 0x80, 0xAD - 0x80, 0xA4 - 0x80, 0xA2 - 0x80, 0x93 - 0x80};
// Tokens above 0xDB are found only through kFirst.
constexpr int kLastInOrder = 91;

}  // namespace

const KeywordTable& keyword_table() {
    static const KeywordTable cmd = [] {
        KeywordTable t;
        for (const auto& k : kKeywords) t[k.token - 0x80] = std::string(k.text);
        return t;
    }();
    return cmd;
}

KeywordTable set_comand() { return keyword_table(); }

Bytes cmd_change(std::string_view text, const KeywordTable& cmd) {
    const KeywordScanner scanner(cmd);
    Bytes out;
    out.reserve(text.size());
    scanner.append_code(text, out);
    return out;
}

// --- KeywordScanner --------------------------------------------------------

namespace {

// A unit as the keyword tree compares it: the byte with letters in upper case,
// or kNoKey for a unit that takes part in no match.
constexpr std::uint16_t kNoKey = 0xFFFF;
constexpr auto kKeys = [] {
    std::array<std::uint16_t, 2 * KeywordScanner::kTokenFlag> keys{};
    for (std::size_t u = 0; u < keys.size(); ++u) {
        keys[u] = u < KeywordScanner::kTokenFlag
                      ? std::uint16_t{KeywordScanner::fold(static_cast<unsigned char>(u))}
                      : kNoKey;
    }
    return keys;
}();

}  // namespace

KeywordScanner::KeywordScanner(const KeywordTable& cmd) : tree_(tree_for(cmd)) {}

std::shared_ptr<const KeywordScanner::Tree> KeywordScanner::tree_for(const KeywordTable& cmd) {
    static const auto machine = std::make_shared<const Tree>(keyword_table());
    if (cmd == keyword_table()) return machine;
    return std::make_shared<const Tree>(cmd);
}

KeywordScanner::Tree::Tree(const KeywordTable& cmd) {
    root.fill(kNone);
    for (int index : kFirst) add(cmd[index], index);
    for (int index = 0; index <= kLastInOrder; ++index) {
        bool early = false;
        for (int f : kFirst) early = early || f == index;
        if (early) continue;
        // While a listing is tokenised the REM marker stands for entry 0.
        if (index == 0) add(kRemMarker, 0);
        add(cmd[index], index);
    }
}

void KeywordScanner::Tree::add(std::string_view text, int index) {
    if (text.empty()) return;
    const auto rank = static_cast<std::uint32_t>(patterns.size());
    patterns.push_back({text.size(), static_cast<char>(0x80 + index)});
    auto new_node = [this](std::uint16_t key, std::uint32_t next_sibling) {
        nodes.push_back({0, kNone, next_sibling, kNone, key});
        return static_cast<std::uint32_t>(nodes.size() - 1);
    };
    const auto first = static_cast<unsigned char>(text[0]);
    const std::uint16_t first_key = kKeys[first];
    if (root[first_key] == kNone) {
        root[first_key] = new_node(first_key, kNone);
        // A letter starts the text in either case.
        if (first_key >= 'A' && first_key <= 'Z') root[first_key - 'A' + 'a'] = root[first_key];
    }
    std::uint32_t node = root[first_key];
    for (std::size_t k = 1; k < text.size(); ++k) {
        const std::uint16_t key = kKeys[static_cast<unsigned char>(text[k])];
        std::uint32_t next = child(nodes[node], key);
        if (next == kNone) {
            next = new_node(key, nodes[node].first_child);
            nodes[node].first_child = next;
            if (key >= 0x20 && key < 0x60) {
                nodes[node].ascii_children |= std::uint64_t{1} << (key - 0x20);
            }
        }
        node = next;
    }
    // A text given twice keeps its first rank: the later one finds its places taken.
    if (nodes[node].rank == kNone) nodes[node].rank = rank;
}

std::uint32_t KeywordScanner::Tree::child(const Node& node, std::uint16_t key) const {
    // Most steps reach a byte of plain ASCII text that no keyword continues with.
    if (key >= 0x20 && key < 0x60 && ((node.ascii_children >> (key - 0x20)) & 1) == 0) {
        return kNone;
    }
    std::uint32_t c = node.first_child;
    while (c != kNone && nodes[c].key != key) c = nodes[c].next_sibling;
    return c;
}

void KeywordScanner::append_code(std::string_view code, Bytes& out) const {
    units_.assign(code.begin(), code.end());
    for (auto& u : units_) u &= 0xFF;  // char may be signed
    append_units(units_, out);
}

// Whether a place is kept depends only on the places that overlap it, so the
// text is resolved cluster by cluster of overlapping places, as the scan
// leaves each one behind. A token stands for at least one unit, so the result
// is never longer than the units.
void KeywordScanner::append_units(const std::vector<std::uint16_t>& units, Bytes& out) const {
    const Tree& tree = *tree_;
    const std::size_t size = units.size();
    const std::size_t old_size = out.size();
    out.resize(old_size + size);
    char* w = out.data() + old_size;
    std::size_t written = 0;
    std::size_t cluster_end = 0;
    cluster_.clear();
    for (std::size_t at = 0; at < size; ++at) {
        std::uint32_t node = tree.root[units[at]];
        for (std::size_t next = at + 1; node != kNone; ++next) {
            const Node& n = tree.nodes[node];
            if (n.rank != kNone) {
                if (!cluster_.empty() && at >= cluster_end) {
                    w = write_cluster(units, written, cluster_end, w);
                }
                cluster_.push_back({n.rank, static_cast<std::uint32_t>(at)});
                cluster_end = std::max(cluster_end, next);
            }
            if (next == size) break;
            node = tree.child(n, kKeys[units[next]]);
        }
    }
    if (!cluster_.empty()) w = write_cluster(units, written, cluster_end, w);
    w = write_bytes(units, written, size, w);
    out.resize(static_cast<std::size_t>(w - out.data()));
}

char* KeywordScanner::write_bytes(const std::vector<std::uint16_t>& units, std::size_t from,
                                  std::size_t to, char* w) {
    for (; from < to; ++from) *w++ = static_cast<char>(units[from] & 0xFF);
    return w;
}

char* KeywordScanner::write_cluster(const std::vector<std::uint16_t>& units, std::size_t& written,
                                    std::size_t end, char* w) const {
    const Tree& tree = *tree_;
    // The places were found from left to right.
    const std::size_t start = cluster_.front().at;
    w = write_bytes(units, written, start, w);
    written = end;
    if (cluster_.size() == 1) {
        *w++ = tree.patterns[cluster_.front().rank].token;
    } else {
        w = write_overlapping(units, start, end, w);
    }
    cluster_.clear();
    return w;
}

char* KeywordScanner::write_overlapping(const std::vector<std::uint16_t>& units, std::size_t start,
                                        std::size_t end, char* w) const {
    const Tree& tree = *tree_;
    std::sort(cluster_.begin(), cluster_.end(), [](const Occurrence& a, const Occurrence& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.at < b.at;
    });
    taken_.assign(end - start, 0);
    used_.assign(end - start, 0);
    for (const auto& f : cluster_) {
        const std::size_t from = f.at - start;
        const std::size_t length = tree.patterns[f.rank].length;
        bool untouched = true;
        for (std::size_t k = 0; untouched && k < length; ++k) untouched = used_[from + k] == 0;
        if (!untouched) continue;
        for (std::size_t k = 0; k < length; ++k) used_[from + k] = 1;
        taken_[from] = f.rank + 1;
    }
    for (std::size_t at = start; at < end;) {
        if (const std::uint32_t taken = taken_[at - start]; taken != 0) {
            const Pattern& p = tree.patterns[taken - 1];
            *w++ = p.token;
            at += p.length;
        } else {
            *w++ = static_cast<char>(units[at] & 0xFF);
            ++at;
        }
    }
    return w;
}

}  // namespace quenlo
