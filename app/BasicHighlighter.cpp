/*
 * Colours a BASIC listing and marks its problems, keeping a LineData on every block with the
 * line's text, its analysis, a byte-to-UTF-16 map, the problems it has with other lines and its
 * share in one shared ProblemTotals. highlightBlock analyses a line again only when its text or
 * the analyser generation changed, then calls share() to put its part in the totals and, outside
 * whole-document recolouring, finds its cross-line problems through acrossOf. Whenever a change
 * could affect lines it did not touch, the totals' lookAtEveryLine flag is set. updateAcrossLines
 * runs after every document change and, when flagged, lookAtEveryLine recomputes the cross-line
 * problems of every line and recolours just the lines whose lists changed. noteChange must be
 * connected before setDocument so it runs before the base class colours the changed lines.
 */
#include "app/BasicHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

using quenlo::LineAnalysis;
using quenlo::Problem;

// What the highlighter keeps with each line.
struct BasicHighlighter::LineData : QTextBlockUserData {
    QString text;                  // the line the analysis is of
    unsigned generation = 0;       // of the analyser that made it
    LineAnalysis analysis;
    std::vector<int> utf16;        // UTF-16 position of each byte; empty for ASCII
    std::vector<Problem> across;   // problems that come from other lines
    // The totals the line has its part in, and that part.
    std::shared_ptr<ProblemTotals> totals;
    // Exactly what was added to `totals`, kept so it can be taken out again unchanged.
    ProblemTotals::Share part;

    // A line that goes takes its part with it.
    ~LineData() override {
        // A line never shared has no totals to leave.
        if (!totals) return;
        totals->remove(part);
        // A stored line's number vanishes with it, so jumps to it from other lines must be checked
        // again.
        if (part.stored) totals->lookAtEveryLine = true;
    }
};

namespace {

using LineData = BasicHighlighter::LineData;

// The cast is sound only while no other code sets user data on these blocks.
LineData* dataOf(const QTextBlock& block) { return static_cast<LineData*>(block.userData()); }

// Two problems count as the same when these five fields match; lookAtEveryLine uses this to skip
// lines whose cross-line problems did not change.
bool samePlace(const Problem& a, const Problem& b) {
    return a.kind == b.kind && a.begin == b.begin && a.end == b.end && a.number == b.number &&
           a.previous == b.previous;
}

bool sameProblems(const std::vector<Problem>& a, const std::vector<Problem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), samePlace);
}

// Example: "aé" is bytes 61 C3 A9, giving 0, 1, 2, 2; a continuation byte maps to the position
// after its character. A four-byte character such as F0 9F 98 80 advances by two units.
std::vector<int> utf16Positions(std::string_view utf8) {
    // An all-ASCII line has byte offsets equal to UTF-16 positions, so no map is kept.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {};
    std::vector<int> at(utf8.size() + 1);
    int unit = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        at[i] = unit;
        if ((b & 0xC0) != 0x80) unit += b >= 0xF0 ? 2 : 1;  // four bytes: a surrogate pair
    }
    at[utf8.size()] = unit;
    return at;
}

// A colour of the hue that stands out from a light or a dark background.
QColor tone(double hue, double saturation, bool dark) {
    // Lightness 0.72 on a dark background and 0.30 on a light one; hue is given in degrees and
    // scaled to 0–1.
    return QColor::fromHslF(static_cast<float>(hue / 360.0), static_cast<float>(saturation),
                            dark ? 0.72f : 0.30f);
}

const LineAnalysis& emptyAnalysis() {
    // Stands in for lines that have not been coloured yet and so have no LineData.
    static const LineAnalysis empty;
    return empty;
}

}  // namespace

// cmd_ is declared before analyser_, so it is initialised first and the analyser can be built from
// it.
BasicHighlighter::BasicHighlighter(const quenlo::KeywordTable& cmd, const QPalette& palette,
                                   QObject* parent)
    : QSyntaxHighlighter(parent), cmd_(cmd), analyser_(std::make_unique<quenlo::LineAnalyser>(cmd_)) {
    setPalette(palette);
}

void BasicHighlighter::setCharSet(quenlo::CharSet set) {
    if (set == analyser_->charset()) return;
    // A new analyser for the set; bumping generation_ makes every line's kept analysis stale, so
    // highlightBlock analyses each again.
    analyser_ = std::make_unique<quenlo::LineAnalyser>(cmd_, set);
    ++generation_;
    if (document()) recolourAll();
}

// With recolouring_ set, highlightBlock skips acrossOf, because the totals are incomplete until
// every line has shared; a full cross-line pass then follows.
void BasicHighlighter::recolourAll() {
    recolouring_ = true;
    rehighlight();
    recolouring_ = false;
    totals_->lookAtEveryLine = true;
    updateAcrossLines();
}

void BasicHighlighter::attach(QTextDocument* document) {
    // Drops every connection from the old document to this object, both contentsChange and
    // contentsChanged.
    if (watched_) disconnect(watched_, nullptr, this, nullptr);
    watched_ = document;
    // Before the highlighter's own handler, which colours the changed lines.
    if (document) connect(document, &QTextDocument::contentsChange, this, &BasicHighlighter::noteChange);
    setDocument(document);
    if (!document) {
        // Detached: the counts drop to zero and listeners are told.
        errors_ = warnings_ = 0;
        emit problemsChanged();
        return;
    }
    connect(document, &QTextDocument::contentsChanged, this, &BasicHighlighter::updateAcrossLines);
    // Edits made while detached reached no totals: the lines join new ones.
    totals_ = std::make_shared<ProblemTotals>();
    recolourAll();
}

void BasicHighlighter::setPalette(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // The background counts as dark below lightness 0.5.
    const bool dark = base.lightnessF() < 0.5;
    using quenlo::SpanKind;
    auto set = [this](SpanKind kind, const QColor& colour, bool bold = false, bool italic = false) {
        QTextCharFormat f;
        f.setForeground(colour);
        if (bold) f.setFontWeight(QFont::Bold);
        if (italic) f.setFontItalic(true);
        formats_[static_cast<std::size_t>(kind)] = f;
    };
    // Line numbers a little fainter than the text.
    const QColor number = QColor::fromRgbF((text.redF() * 4 + base.redF()) / 5,
                                           (text.greenF() * 4 + base.greenF()) / 5,
                                           (text.blueF() * 4 + base.blueF()) / 5);
    set(SpanKind::LineNumber, number);
    set(SpanKind::Keyword, tone(220, 0.75, dark), true);
    set(SpanKind::Operator, tone(220, 0.75, dark));
    set(SpanKind::Number, tone(175, 0.8, dark));
    set(SpanKind::String, tone(12, 0.7, dark));
    set(SpanKind::Comment, tone(120, 0.55, dark), false, true);
    set(SpanKind::Data, tone(285, 0.55, dark));
    set(SpanKind::Special, tone(32, 0.95, dark), true);
    error_ = tone(0, 0.9, dark);
    warning_ = tone(42, 0.95, dark);
    // Only when a document is attached; in the constructor there is none yet.
    if (document()) recolourAll();
}

const LineAnalysis* BasicHighlighter::analysis(const QTextBlock& block) {
    const LineData* data = dataOf(block);
    return data ? &data->analysis : nullptr;
}

int BasicHighlighter::position(const QTextBlock& block, std::uint32_t byte) {
    const LineData* data = dataOf(block);
    // Without a map the byte offset is the position, clamped to the line's text length, excluding
    // the block separator: byte 10 of "AB" gives 2.
    if (!data || data->utf16.empty()) return std::min(static_cast<int>(byte), block.length() - 1);
    return data->utf16[std::min<std::size_t>(byte, data->utf16.size() - 1)];
}

std::vector<BasicHighlighter::Mark> BasicHighlighter::marks(const QTextBlock& block) const {
    std::vector<Mark> out;
    const LineData* data = dataOf(block);
    if (!data) return out;
    // The block's text length, without its separator.
    const int size = block.length() - 1;
    auto add = [&](const Problem& p) {
        int start = std::min(position(block, p.begin), size);
        int end = std::min(position(block, p.end), size);
        // A mark is at least one character wide, or the line's end.
        if (end <= start) {
            // An empty line (size 0) gets start 0 and end 1, so the mark covers the line's end; a
            // zero-width problem at the end of "AB" becomes a mark on "B".
            start = std::max(0, std::min(start, size - 1));
            end = std::min(start + 1, std::max(size, 1));
        }
        out.push_back({start, end - start, p});
    };
    for (const Problem& p : data->analysis.problems) add(p);
    for (const Problem& p : data->across) add(p);
    // Stable, so marks with the same start keep the line's own problems ahead of those from other
    // lines.
    std::stable_sort(out.begin(), out.end(), [](const Mark& a, const Mark& b) { return a.start < b.start; });
    return out;
}

void BasicHighlighter::highlightBlock(const QString& text) {
    auto* data = static_cast<LineData*>(currentBlockUserData());
    if (!data) {
        // Created on a line's first colouring; the block owns it and deletes it, and ~LineData
        // then leaves the totals.
        data = new LineData;
        setCurrentBlockUserData(data);
    }
    // A line coloured again for the marks of other lines is not analysed again.
    const bool analyse = data->text != text || data->generation != generation_;
    if (analyse) {
        const QByteArray utf8 = text.toUtf8();
        const std::string_view line(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        data->analysis = analyser_->analyse(line);
        data->utf16 = utf16Positions(line);
        data->text = text;
        data->generation = generation_;
    }
    // A line that kept its analysis still shares again when it belongs to an older totals object,
    // as after attach().
    if (analyse || data->totals != totals_) {
        share(*data);
        if (recolouring_) {
            totals_->lookAtEveryLine = true;
        } else {
            // share() has already run, so the totals hold this line's number and size when
            // acrossOf asks them, for example about a jump to the line itself; the second share()
            // counts the new cross-line problems.
            data->across = acrossOf(currentBlock(), *data);
            share(*data);
        }
    }

    const QTextBlock block = currentBlock();
    for (const quenlo::Span& s : data->analysis.spans) {
        const int start = position(block, s.begin);
        setFormat(start, position(block, s.end) - start, formats_[static_cast<std::size_t>(s.kind)]);
    }
    // Underlined one character at a time so each character keeps the colour its span gave it.
    for (const Mark& m : marks(block)) {
        const bool error = quenlo::is_error(m.problem.kind);
        for (int i = m.start; i < m.start + m.length; ++i) {
            QTextCharFormat f = format(i);
            f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            f.setUnderlineColor(error ? error_ : warning_);
            setFormat(i, 1, f);
        }
    }
}

void BasicHighlighter::share(LineData& data) {
    ProblemTotals::Share part;
    const LineAnalysis& a = data.analysis;
    part.stored = a.stored();
    part.number = a.number;
    part.size = part.stored ? a.record_size() : 0;
    for (const Problem& p : a.problems) (quenlo::is_error(p.kind) ? part.errors : part.warnings)++;
    for (const Problem& p : data.across) (quenlo::is_error(p.kind) ? part.errors : part.warnings)++;
    const bool joins = data.totals != totals_;
    // A change in whether the line is stored, or in its number, can change other lines' order and
    // target problems.
    const bool numberMoves = joins || part.stored != data.part.stored ||
                             (part.stored && part.number != data.part.number);
    if (data.totals) data.totals->remove(data.part);
    // The body limit is checked with the old part removed and again with the new part added; if
    // either check fails, the line before the limit must be found over all lines.
    const bool fitted = totals_->bodyFits();
    data.totals = totals_;
    data.part = part;
    totals_->add(part);
    if (numberMoves || !fitted || !totals_->bodyFits()) totals_->lookAtEveryLine = true;
}

std::vector<Problem> BasicHighlighter::acrossOf(const QTextBlock& block, const LineData& data) {
    std::vector<Problem> out;
    const LineAnalysis& a = data.analysis;
    // Which line the program passes 65535 bytes at needs every line before.
    if (!a.stored() || !totals_->bodyFits()) return out;
    // The stored line before, a few lines up at most.
    constexpr int kLinesUp = 64;
    int up = 0;
    // Walks up to the nearest stored line; a line without data, from older totals, or beyond 64
    // lines means it cannot tell, and a full pass is requested.
    for (QTextBlock b = block.previous(); b.isValid(); b = b.previous()) {
        const LineData* before = dataOf(b);
        if (++up > kLinesUp || !before || before->totals != totals_) {
            totals_->lookAtEveryLine = true;
            break;
        }
        if (!before->analysis.stored()) continue;
        if (a.number <= before->analysis.number) {
            Problem p = quenlo::make_problem(quenlo::ProblemKind::NotAscending, 0, a.number_end);
            p.previous = before->analysis.number;
            out.push_back(p);
        }
        break;
    }
    for (const quenlo::Target& t : a.targets) {
        // A target is missing when no stored line in the totals has its number.
        if (totals_->has(t.number)) continue;
        Problem p = quenlo::make_problem(quenlo::ProblemKind::NoSuchLine, t.begin, t.end);
        p.number = std::to_string(t.number);
        out.push_back(p);
    }
    return out;
}

void BasicHighlighter::noteChange(int from, int removed, int added) {
    Q_UNUSED(removed);
    // An edit of several lines (a paste, an opened file) colours them first
    // and finds their problems across lines once, when it is over.
    const QTextDocument* doc = document();
    // Positions `from` and `from + added` lying in different blocks means the edit crossed a line
    // break, as a paste or a loaded file does.
    if (doc && doc->findBlock(from) != doc->findBlock(from + added)) recolouring_ = true;
}

void BasicHighlighter::updateAcrossLines() {
    QTextDocument* doc = document();
    // updating_ guards against a second run while its own pass recolours blocks.
    if (!doc || updating_) return;
    recolouring_ = false;
    updating_ = true;
    // Lines were added or removed, which can change order problems anywhere.
    if (doc->blockCount() != blocks_) totals_->lookAtEveryLine = true;
    if (totals_->lookAtEveryLine) lookAtEveryLine();
    recolouring_ = false;
    blocks_ = doc->blockCount();
    // The counts signalled come from the totals, which include every line's own and cross-line
    // problems.
    errors_ = totals_->errors();
    warnings_ = totals_->warnings();
    updating_ = false;
    emit problemsChanged();
}

void BasicHighlighter::lookAtEveryLine() {
    QTextDocument* doc = document();
    totals_->lookAtEveryLine = false;
    std::vector<QTextBlock> blocks;
    std::vector<LineData*> lines;
    blocks.reserve(static_cast<std::size_t>(doc->blockCount()));
    lines.reserve(blocks.capacity());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        blocks.push_back(b);
        // dataOf may be null for a block not yet coloured; cross_line_problems then reads the
        // empty analysis.
        lines.push_back(dataOf(b));
    }

    // Few lines have problems from other lines: they are gathered in one list.
    std::vector<std::pair<std::size_t, Problem>> found;
    quenlo::cross_line_problems(
        lines.size(),
        [&](std::size_t i) -> const LineAnalysis& { return lines[i] ? lines[i]->analysis : emptyAnalysis(); },
        [&](std::size_t i, const Problem& p) { found.emplace_back(i, p); });

    std::vector<Problem> across;
    auto next = found.begin();
    // `next` only moves forward, so this relies on `found` arriving in line order.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        across.clear();
        for (; next != found.end() && next->first == i; ++next) across.push_back(next->second);
        LineData* d = lines[i];
        if (!d || sameProblems(d->across, across)) continue;
        d->across = across;
        // Only lines whose list changed share again and are recoloured.
        share(*d);
        rehighlightBlock(blocks[i]);
    }
    // Sharing again asks for this pass, which has just been made.
    totals_->lookAtEveryLine = false;
}
