#include "charset/charset_detect.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "charset/chr_table_eu.h"
#include "charset/utf8.h"

namespace quenlo {
namespace {

// How a code reads when the set is not known yet.
enum class Kind : std::uint8_t {
    Other,    // space, digits, punctuation, the graphics from C1 up
    Capital,  // ASCII A..Z, the same on both machines
    Letter,   // a European lower-case letter, a half-width kana in Japan
    Umlaut,   // Ä Ö Ü ä ö ü ß in Europe, a kana in Japan
    KanaOnly, // 80..BF that no Latin word holds: circle pieces, fills in Europe
};

struct CodeClass {
    std::array<Kind, 256> kind{};
    std::array<std::uint8_t, 256> letter{};  // 0..25 for a Capital or a Letter
};

constexpr bool is_umlaut(std::string_view text) {
    for (std::string_view u : {"\u00C4", "\u00D6", "\u00DC", "\u00E4", "\u00F6", "\u00FC", "\u00DF"}) {
        if (text == u) return true;
    }
    return false;
}

// Derived from the European table, so the letters are where the table puts them.
constexpr CodeClass build_classes() {
    CodeClass c;
    for (int code = 'A'; code <= 'Z'; ++code) {
        c.kind[code] = Kind::Capital;
        c.letter[code] = static_cast<std::uint8_t>(code - 'A');
    }
    for (int code = 0x80; code <= 0xBF; ++code) c.kind[code] = Kind::KanaOnly;
    for (const EuropeanCode& e : kEuropeanCodes) {
        if (e.code < 0x80 || e.code > 0xBF) continue;
        if (e.text.size() == 1 && e.text[0] >= 'a' && e.text[0] <= 'z') {
            c.kind[e.code] = Kind::Letter;
            c.letter[e.code] = static_cast<std::uint8_t>(e.text[0] - 'a');
        } else if (is_umlaut(e.text)) {
            c.kind[e.code] = Kind::Umlaut;
        }
    }
    return c;
}

// The letter pairs that make up most of English text (and much of German),
// one per entry, most frequent first.
constexpr std::string_view kCommonPairs =
    "th he in er an re on at en nd ti es or te of ed is it al ar st to nt ng "
    "se ha as ou io le ve co me de hi ri ro ic ne ea ra ce li ch ll be ma si "
    "om ur ca el ta la ns di fo ho pe ec pr no ct us ac ot il tr ly nc et ut "
    "ss so rs un lo wa ge ie wh ee wi em ad ol rt po we na ul ni ts mo ow pa "
    "im mi ai sh ir su id os iv ia am fi ci vi pl ig tu ev ld ry mp fe bl ab "
    "gh ty op wo sa ay ex ke fr oo av ag if ap gr od bo sp rd do uc bu ei ov "
    "by rm ep tt oc fa ef cu rn sc gi da yo cr cl du ga qu ue ff ba ey ls va "
    "um pp ua up lu go ht ru ug ds lt pi rc rr eg au ck ew mu br bi pt ak pu";

struct PairTable {
    std::array<std::array<bool, 26>, 26> common{};
};

constexpr PairTable build_pairs() {
    PairTable t;
    for (std::size_t i = 0; i + 1 < kCommonPairs.size(); i += 3) {
        t.common[kCommonPairs[i] - 'a'][kCommonPairs[i + 1] - 'a'] = true;
    }
    return t;
}

constexpr CodeClass kClasses = build_classes();
constexpr PairTable kPairs = build_pairs();

// Kana that take the voiced mark ﾞ (BE): ｳ, ｶ..ﾄ, ﾊ..ﾎ; the semi-voiced ﾟ (BF): ﾊ..ﾎ.
bool takes_voiced_mark(std::uint8_t code) {
    return code == 0x93 || (code >= 0x96 && code <= 0xA4) || (code >= 0xAA && code <= 0xAE);
}
bool takes_semi_voiced_mark(std::uint8_t code) { return code >= 0xAA && code <= 0xAE; }

constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kColon = 0x3A;
constexpr std::uint8_t kReturn = 0x0D;
constexpr std::uint8_t kRemToken = 0x80;
constexpr std::uint8_t kDataToken = 0x81;
constexpr std::size_t kHeaderSize = 128;

unsigned le16(std::span<const std::uint8_t> file, std::size_t pos) {
    return file[pos] | (file[pos + 1] << 8);
}

bool is_latin(Kind k) { return k == Kind::Letter || k == Kind::Umlaut; }

// One word. Kana mix letter codes with codes that no Latin word holds, and
// carry voiced marks; an English word has the common letter pairs, and a
// capital often starts it ("The"). Words of two letters tell too little:
// ﾊｲ reads "fe", ｶﾗ reads "to".
void weigh_word(std::span<const std::uint8_t> word, CharSetEvidence& evidence) {
    bool mixed = false;
    for (std::size_t i = 1; i < word.size(); ++i) {
        const std::uint8_t a = word[i - 1];
        const std::uint8_t b = word[i];
        if ((b == 0xBE && takes_voiced_mark(a)) || (b == 0xBF && takes_semi_voiced_mark(a))) {
            evidence.japanese += 3;
        }
        const Kind ka = kClasses.kind[a];
        const Kind kb = kClasses.kind[b];
        if ((is_latin(ka) && kb == Kind::KanaOnly) || (ka == Kind::KanaOnly && is_latin(kb))) {
            evidence.japanese += 1;
            mixed = true;
        }
    }
    if (mixed) return;
    // The lower-case run, with the capital before it when there is one.
    std::size_t first = 0;
    while (first < word.size() && kClasses.kind[word[first]] != Kind::Letter) ++first;
    if (first == word.size()) return;
    if (first > 0 && kClasses.kind[word[first - 1]] == Kind::Capital) {
        --first;
        const bool starts_word = first == 0;
        std::size_t letters = 0;
        while (first + 1 + letters < word.size() &&
               kClasses.kind[word[first + 1 + letters]] == Kind::Letter) {
            ++letters;
        }
        if (starts_word && letters >= 2) evidence.european += 2;
    }
    std::size_t end = first + 1;
    while (end < word.size() && is_latin(kClasses.kind[word[end]])) ++end;
    if (end - first < 3) return;
    for (std::size_t i = first + 1; i < end; ++i) {
        const Kind ka = kClasses.kind[word[i - 1]];
        const Kind kb = kClasses.kind[word[i]];
        if (ka == Kind::Umlaut || kb == Kind::Umlaut) continue;
        if (kPairs.common[kClasses.letter[word[i - 1]]][kClasses.letter[word[i]]]) {
            evidence.european += 1;
        } else {
            evidence.japanese += 1;
        }
    }
}

// The text parts of one line record's text, as the reader finds them.
void weigh_record(std::span<const std::uint8_t> record, CharSetEvidence& evidence) {
    std::size_t pos = 0;
    while (pos < record.size()) {
        const std::uint8_t b = record[pos++];
        if (b != kQuote && b != kRemToken && b != kDataToken) continue;
        const std::size_t start = pos;
        bool quoted = false;
        while (pos < record.size()) {
            const std::uint8_t c = record[pos];
            if (b == kQuote && c == kQuote) break;
            if (b == kRemToken && (c == kColon || c == kReturn)) break;
            if (b == kDataToken) {
                if (c == kQuote) quoted = !quoted;
                if (c == kColon && !quoted) break;
            }
            ++pos;
        }
        weigh_text(record.subspan(start, pos - start), evidence);
        if (pos < record.size()) ++pos;
    }
}

// The name bytes of a header, unless they are a name written as UTF-8.
void weigh_name(std::span<const std::uint8_t> field, CharSetEvidence& evidence) {
    std::size_t n = 0;
    while (n < 16 && field[n] != kReturn) ++n;
    const std::string_view text(reinterpret_cast<const char*>(field.data()), n);
    bool multi_byte = false;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = utf8_decode(text.substr(i));
        if (!d.valid) {
            multi_byte = false;
            break;
        }
        multi_byte = multi_byte || d.length > 1;
        i += d.length;
    }
    if (!multi_byte) weigh_text(field.first(n), evidence);
}

}  // namespace

void weigh_text(std::span<const std::uint8_t> text, CharSetEvidence& evidence) {
    // Word by word: a run of capitals and codes 80..BF.
    auto in_word = [](std::uint8_t b) { return kClasses.kind[b] != Kind::Other; };
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!in_word(text[pos])) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < text.size() && in_word(text[pos])) ++pos;
        weigh_word(text.subspan(start, pos - start), evidence);
    }
}

CharSetEvidence tape_charset_evidence(std::span<const std::uint8_t> file) {
    CharSetEvidence evidence;
    std::size_t pos = 0;
    while (file.size() - pos >= kHeaderSize && file[pos] <= 2) {
        weigh_name(file.subspan(pos + 1, 17), evidence);
        const bool basic = file[pos] == 2;
        pos += kHeaderSize;
        if (!basic) break;
        // Line records up to the end marker or the end of the file.
        while (file.size() - pos >= 2 && le16(file, pos) != 0) {
            const std::size_t size = std::max<std::size_t>(le16(file, pos), 4);
            if (file.size() - pos < size) {
                if (file.size() - pos > 4) weigh_record(file.subspan(pos + 4), evidence);
                return evidence;
            }
            weigh_record(file.subspan(pos + 4, size - 4), evidence);
            pos += size;
        }
        if (file.size() - pos < 2) break;
        pos += 2;
    }
    return evidence;
}

CharSet charset_for_reading(CharSetChoice choice, std::span<const std::uint8_t> file) {
    switch (choice) {
        case CharSetChoice::Japanese: return CharSet::Japanese;
        case CharSetChoice::European: return CharSet::European;
        case CharSetChoice::Automatic: break;
    }
    return tape_charset_evidence(file).verdict();
}

}  // namespace quenlo
