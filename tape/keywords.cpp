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

using KeywordTexts = std::array<std::string_view, 129>;

// The texts by token, empty where a byte is no keyword.
constexpr KeywordTexts machine_texts() {
    KeywordTexts t{};
    for (const auto& k : kKeywords) t[static_cast<std::size_t>(k.token - 0x80)] = k.text;
    return t;
}

}  // namespace

const KeywordTable& keyword_table() {
    static const KeywordTable cmd = [] {
        constexpr KeywordTexts texts = machine_texts();
        KeywordTable t;
        std::copy(texts.begin(), texts.end(), t.begin());
        return t;
    }();
    return cmd;
}

KeywordTable set_comand() { return keyword_table(); }

bool is_keyword_table(const KeywordTable& cmd) {
    return &cmd == &keyword_table() || cmd == keyword_table();
}

Bytes cmd_change(std::string_view text, const KeywordTable& cmd) {
    const KeywordScanner scanner(cmd);
    Bytes out;
    out.reserve(text.size());
    scanner.append_code(text, out);
    return out;
}

// --- KeywordScanner --------------------------------------------------------

namespace {

constexpr std::uint32_t kNoState = 0xFFFFFFFFu;

}  // namespace

// Every keyword text in replacement order, as an automaton over classes of
// bytes: a byte's class stands for its folded value, and class 0 for every
// byte that no text holds (and for a unit that must match nothing). From a
// state, the class of the next unit gives the state of the longest text end
// that is also the beginning of some keyword; a state lists the texts that end
// there. This is the automaton as the scan reads it; its tables live in
// Tables, built at compile time for the machine's keywords.
struct KeywordScanner::Automaton {
    struct Text {
        std::uint32_t length;
        char token;
    };
    // The top bit of an entry of `next` says the state it names ends a text.
    static constexpr std::uint32_t kEnds = 0x80000000u;
    static constexpr std::uint32_t kState = ~kEnds;

    const Text* texts;           // by rank, the place in the replacement order
    const std::uint32_t* cls;    // by unit
    std::uint32_t shift;
    // A state's entries start at state << shift, and an entry of `next` holds
    // the start of the next state's entries, so that the scan needs no product.
    const std::uint32_t* next;
    const std::uint32_t* depth;      // by state: how many units it has read
    const std::uint32_t* out_begin;  // by state; its texts are out[out_begin[s] .. out_end[s])
    const std::uint32_t* out_end;
    const std::uint32_t* out;        // ranks, the longest text first
    // By state: the longest text that ends there has the lowest rank of
    // those that do. With no earlier place pending, it is then the only one
    // that can be kept: a later place that takes it away overlaps its last
    // unit, and with it every shorter text that ends there.
    const std::uint8_t* longest_first;

    struct Tables;
    template <std::size_t Texts, std::size_t Next, std::size_t States, std::size_t Out>
    struct FixedTables;
};

// The tables of an automaton while they are built, and for a table other
// than the machine's, while it is in use.
struct KeywordScanner::Automaton::Tables {
    std::vector<Text> texts;
    std::array<std::uint32_t, 2 * kTokenFlag> cls{};
    std::uint32_t classes = 1;
    std::uint32_t shift = 0;
    std::vector<std::uint32_t> next;
    std::vector<std::uint32_t> depth;
    std::vector<std::uint32_t> out_begin;
    std::vector<std::uint32_t> out_end;
    std::vector<std::uint32_t> out;
    std::vector<std::uint8_t> longest_first;

    constexpr explicit Tables(const KeywordTexts& cmd);

    Automaton view() const {
        return {texts.data(), cls.data(), shift, next.data(), depth.data(), out_begin.data(),
                out_end.data(), out.data(), longest_first.data()};
    }
};

constexpr KeywordScanner::Automaton::Tables::Tables(const KeywordTexts& cmd) {
    std::vector<std::string_view> in_order;
    for (int index : kFirst) in_order.push_back(cmd[static_cast<std::size_t>(index)]);
    std::vector<int> tokens(std::begin(kFirst), std::end(kFirst));
    for (int index = 0; index <= kLastInOrder; ++index) {
        if (std::find(std::begin(kFirst), std::end(kFirst), index) != std::end(kFirst)) continue;
        // While a listing is tokenised the REM marker stands for entry 0.
        if (index == 0) {
            in_order.push_back(kRemMarker);
            tokens.push_back(0);
        }
        in_order.push_back(cmd[static_cast<std::size_t>(index)]);
        tokens.push_back(index);
    }

    // Classes of the folded bytes that occur in some text.
    std::array<std::uint32_t, 256> class_of_key{};
    std::size_t length = 0;
    for (const auto text : in_order) {
        length += text.size();
        for (const char c : text) {
            auto& k = class_of_key[KeywordScanner::fold(static_cast<unsigned char>(c))];
            if (k == 0) k = classes++;
        }
    }
    for (std::size_t u = 0; u < kTokenFlag; ++u) {
        cls[u] = class_of_key[KeywordScanner::fold(static_cast<unsigned char>(u))];
    }
    while ((1u << shift) < classes) ++shift;
    const std::size_t stride = std::size_t{1} << shift;

    // The tree of the texts, in `next`; `ends` holds the first rank of the
    // text that ends at a state (a text given twice finds its places taken).
    next.assign((length + 1) * stride, kNoState);
    std::vector<std::uint32_t> ends(1, kNoState);
    depth.assign(1, 0);
    for (std::size_t i = 0; i < in_order.size(); ++i) {
        const std::string_view text = in_order[i];
        if (text.empty()) continue;
        const auto rank = static_cast<std::uint32_t>(texts.size());
        texts.push_back({static_cast<std::uint32_t>(text.size()), static_cast<char>(0x80 + tokens[i])});
        std::uint32_t state = 0;
        for (const char c : text) {
            auto& child = next[(state << shift) + cls[static_cast<unsigned char>(c)]];
            if (child == kNoState) {
                child = static_cast<std::uint32_t>(ends.size());
                ends.push_back(kNoState);
                depth.push_back(depth[state] + 1);
            }
            state = child;
        }
        if (ends[state] == kNoState) ends[state] = rank;
    }
    const std::size_t states = ends.size();
    next.resize(states * stride);

    // Breadth first, so that the state a state falls back to is complete
    // before it is needed: its missing moves are those of that state, and
    // the texts ending there are its own and those of that state.
    std::vector<std::uint32_t> fallback(states, 0);
    std::vector<std::uint32_t> queue;
    out_begin.assign(states, 0);
    out_end.assign(states, 0);
    longest_first.assign(states, 0);
    // Entries past the last class are never read; they stay 0.
    for (std::uint32_t k = 0; k < stride; ++k) {
        std::uint32_t& child = next[k];
        if (k == 0 || k >= classes || child == kNoState) {
            child = 0;
        } else {
            queue.push_back(child);
        }
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t s = queue[q];
        const std::uint32_t f = fallback[s];
        out_begin[s] = static_cast<std::uint32_t>(out.size());
        if (ends[s] != kNoState) out.push_back(ends[s]);
        for (std::uint32_t k = out_begin[f]; k < out_end[f]; ++k) out.push_back(out[k]);
        out_end[s] = static_cast<std::uint32_t>(out.size());
        if (out_end[s] != out_begin[s]) {
            const auto first = out.begin() + out_begin[s];
            longest_first[s] = std::min_element(first, out.begin() + out_end[s]) == first;
        }
        const std::size_t row = std::size_t{s} << shift;
        next[row] = 0;
        for (std::uint32_t k = 1; k < classes; ++k) {
            std::uint32_t& child = next[row + k];
            const std::uint32_t other = next[(std::size_t{f} << shift) + k];
            if (child == kNoState) {
                child = other;
            } else {
                fallback[child] = other;
                queue.push_back(child);
            }
        }
    }
    // Each entry names the start of the next state's entries, and says
    // whether texts end there.
    for (std::size_t s = 0; s < states; ++s) {
        const std::size_t row = s << shift;
        for (std::uint32_t k = 0; k < classes; ++k) {
            const std::uint32_t n = next[row + k];
            next[row + k] = (n << shift) | (out_end[n] != out_begin[n] ? kEnds : 0);
        }
        std::fill(next.begin() + static_cast<std::ptrdiff_t>(row + classes),
                  next.begin() + static_cast<std::ptrdiff_t>(row + stride), 0u);
    }
}

// The same tables in arrays of their final sizes, which a program can hold
// as constants.
template <std::size_t Texts, std::size_t Next, std::size_t States, std::size_t Out>
struct KeywordScanner::Automaton::FixedTables {
    std::array<Text, Texts> texts{};
    std::array<std::uint32_t, 2 * kTokenFlag> cls{};
    std::uint32_t shift = 0;
    std::array<std::uint32_t, Next> next{};
    std::array<std::uint32_t, States> depth{};
    std::array<std::uint32_t, States> out_begin{};
    std::array<std::uint32_t, States> out_end{};
    std::array<std::uint32_t, Out> out{};
    std::array<std::uint8_t, States> longest_first{};

    constexpr explicit FixedTables(const Tables& t) : cls(t.cls), shift(t.shift) {
        std::copy(t.texts.begin(), t.texts.end(), texts.begin());
        std::copy(t.next.begin(), t.next.end(), next.begin());
        std::copy(t.depth.begin(), t.depth.end(), depth.begin());
        std::copy(t.out_begin.begin(), t.out_begin.end(), out_begin.begin());
        std::copy(t.out_end.begin(), t.out_end.end(), out_end.begin());
        std::copy(t.out.begin(), t.out.end(), out.begin());
        std::copy(t.longest_first.begin(), t.longest_first.end(), longest_first.begin());
    }

    constexpr Automaton view() const {
        return {texts.data(), cls.data(), shift, next.data(), depth.data(), out_begin.data(),
                out_end.data(), out.data(), longest_first.data()};
    }
};

namespace {

// The machine's automaton, built by the compiler: a program that tokenises
// starts with it ready. Built twice, once to learn the sizes of its tables.
struct MachineSizes {
    std::size_t texts, next, states, out;
};
constexpr MachineSizes kMachineSizes = [] {
    const KeywordScanner::Automaton::Tables t(machine_texts());
    return MachineSizes{t.texts.size(), t.next.size(), t.depth.size(), t.out.size()};
}();
using MachineTables = KeywordScanner::Automaton::FixedTables<kMachineSizes.texts, kMachineSizes.next,
                                                             kMachineSizes.states, kMachineSizes.out>;
constexpr MachineTables kMachineTables{KeywordScanner::Automaton::Tables(machine_texts())};
constexpr KeywordScanner::Automaton kMachine = kMachineTables.view();

}  // namespace

KeywordScanner::KeywordScanner(const KeywordTable& cmd) {
    if (is_keyword_table(cmd)) {
        automaton_ = &kMachine;
        return;
    }
    struct Owned {
        Automaton::Tables tables;
        Automaton automaton;
        explicit Owned(const KeywordTexts& texts) : tables(texts), automaton(tables.view()) {}
    };
    KeywordTexts texts{};
    std::copy(cmd.begin(), cmd.end(), texts.begin());
    const auto owned = std::make_shared<const Owned>(texts);
    automaton_ = &owned->automaton;
    owned_ = owned;
}

namespace {

// Runs between keywords are short: copied byte by byte rather than through
// a library call.
char* copy_units(const unsigned char* units, std::size_t from, std::size_t to, char* w) {
    if (to - from > 32) return std::copy(units + from, units + to, w);
    for (; from < to; ++from) *w++ = static_cast<char>(units[from]);
    return w;
}

char* copy_units(const std::uint16_t* units, std::size_t from, std::size_t to, char* w) {
    for (; from < to; ++from) *w++ = static_cast<char>(units[from] & 0xFF);
    return w;
}

}  // namespace

void KeywordScanner::append_code(std::string_view code, Bytes& out) const {
    append(reinterpret_cast<const unsigned char*>(code.data()), code.size(), out);
}

void KeywordScanner::append_units(const std::vector<std::uint16_t>& units, Bytes& out) const {
    append(units.data(), units.size(), out);
}

// Whether a place is kept depends only on the places that overlap it. Once
// no text that ends later can reach back into the pending places, they are
// settled and written. A token stands for at least one unit, so the result is
// never longer than the units.
template <typename Unit>
void KeywordScanner::append(const Unit* units, std::size_t size, Bytes& out) const {
    const Automaton& a = *automaton_;
    const std::uint32_t* const next = a.next;
    const std::uint32_t* const cls = a.cls;
    const std::size_t old_size = out.size();
    out.resize(old_size + size);
    char* w = out.data() + old_size;
    std::size_t written = 0;
    // The pending places; most often one, kept in `first`.
    Occurrence first{};
    std::size_t pending = 0;
    std::size_t pending_end = 0;
    pending_.clear();
    auto settle = [&] {
        if (pending == 1) {
            w = copy_units(units, written, first.at, w);
            *w++ = a.texts[first.rank].token;
            written = first.at + a.texts[first.rank].length;
        } else {
            w = write_overlapping(units, written, w);
        }
        pending = 0;
    };
    std::uint32_t row = 0;
    std::size_t i = 0;
    for (;;) {
        std::uint32_t entry = 0;
        do {
            if (i == size) {
                if (pending != 0) settle();
                w = copy_units(units, written, size, w);
                out.resize(static_cast<std::size_t>(w - out.data()));
                return;
            }
            entry = next[row + cls[units[i++]]];
            row = entry & Automaton::kState;
        } while ((entry & Automaton::kEnds) == 0);
        const std::uint32_t state = row >> a.shift;
        // A text that ends here or later starts at i - depth or after.
        if (pending != 0 && pending_end + a.depth[state] <= i) settle();
        if (pending == 0 && a.longest_first[state]) {
            const std::uint32_t rank = a.out[a.out_begin[state]];
            first = {rank, static_cast<std::uint32_t>(i - a.texts[rank].length)};
            pending = 1;
            pending_end = i;
            continue;
        }
        for (std::uint32_t k = a.out_begin[state]; k < a.out_end[state]; ++k) {
            const std::uint32_t rank = a.out[k];
            const Occurrence o{rank, static_cast<std::uint32_t>(i - a.texts[rank].length)};
            if (pending == 0) {
                first = o;
            } else {
                if (pending == 1) {
                    pending_.clear();
                    pending_.push_back(first);
                }
                pending_.push_back(o);
            }
            ++pending;
        }
        pending_end = i;
    }
}

// Several pending places, in pending_: each kept unless a kept place of an
// earlier text, or an earlier place of the same text, overlaps it.
template <typename Unit>
char* KeywordScanner::write_overlapping(const Unit* units, std::size_t& written, char* w) const {
    const Automaton& a = *automaton_;
    std::size_t start = pending_.front().at;
    std::size_t end = 0;
    for (const auto& o : pending_) {
        start = std::min<std::size_t>(start, o.at);
        end = std::max<std::size_t>(end, o.at + a.texts[o.rank].length);
    }
    w = copy_units(units, written, start, w);
    written = end;
    std::sort(pending_.begin(), pending_.end(), [](const Occurrence& x, const Occurrence& y) {
        return x.rank != y.rank ? x.rank < y.rank : x.at < y.at;
    });
    taken_.assign(end - start, 0);
    used_.assign(end - start, 0);
    for (const auto& o : pending_) {
        const std::size_t from = o.at - start;
        const std::size_t length = a.texts[o.rank].length;
        bool untouched = true;
        for (std::size_t k = 0; untouched && k < length; ++k) untouched = used_[from + k] == 0;
        if (!untouched) continue;
        for (std::size_t k = 0; k < length; ++k) used_[from + k] = 1;
        taken_[from] = o.rank + 1;
    }
    for (std::size_t at = start; at < end;) {
        if (const std::uint32_t taken = taken_[at - start]; taken != 0) {
            *w++ = a.texts[taken - 1].token;
            at += a.texts[taken - 1].length;
        } else {
            w = copy_units(units, at, at + 1, w);
            ++at;
        }
    }
    pending_.clear();
    return w;
}

}  // namespace quenlo
