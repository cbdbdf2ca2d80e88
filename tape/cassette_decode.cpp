#include "tape/cassette_decode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "tape/header.h"

namespace quenlo {

namespace {

// --- From samples to edges ------------------------------------------------

// A second-order section (direct form I): its coefficients and the last two
// inputs and outputs.
struct Biquad {
    static Biquad high_pass(double rate, double hz) { return make(rate, hz, true); }
    static Biquad low_pass(double rate, double hz) { return make(rate, hz, false); }

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

private:
    static Biquad make(double rate, double hz, bool high) {
        const double w = 2 * std::numbers::pi * hz / rate;
        const double alpha = std::sin(w) / std::numbers::sqrt2;  // Q = 1/√2
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad q;
        const double edge = high ? (1 + c) / 2 : (1 - c) / 2;
        q.b0 = edge / a0;
        q.b1 = (high ? -2 * edge : 2 * edge) / a0;
        q.b2 = edge / a0;
        q.a1 = -2 * c / a0;
        q.a2 = (1 - alpha) / a0;
        return q;
    }
};

// The section after input `x`, whose output is then `y1`. By value, so that
// the section can live in registers for a whole stretch of samples: through
// a pointer, every access would be a load and store (and, in the fuzzing
// build, a sanitizer check).
[[nodiscard]] inline Biquad step(Biquad q, double x) {
    const double y = q.b0 * x + q.b1 * q.x1 + q.b2 * q.x2 - q.a1 * q.y1 - q.a2 * q.y2;
    q.x2 = q.x1;
    q.x1 = x;
    q.y2 = q.y1;
    q.y1 = y;
    return q;
}

// A half wave: the time between two edges and the side of zero it lay on.
struct Half {
    double start;   // sample time of the edge that began it
    double length;  // in samples
    bool high;
};

// Hum and drifting DC go through a high-pass, hiss through a low-pass; the
// level is followed by an envelope, and an edge is a zero crossing confirmed by
// the signal reaching a quarter of the envelope on the other side.
class EdgeFinder {
public:
    explicit EdgeFinder(double rate)
        : hum_(Biquad::high_pass(rate, 120)),
          hiss_(Biquad::low_pass(rate, std::min(6000.0, rate * 0.4))),
          release_(std::exp(-1.0 / (0.02 * rate))),
          floor_(1e-4) {}

    // Calls `on_half` for each half wave completed by the samples. The state
    // is taken into locals for the stretch and stored back at its end, so
    // that it stays in registers from sample to sample.
    template <class F>
    void push(std::span<const float> samples, F&& on_half) {
        Biquad hum = hum_, hiss = hiss_;
        const double release = release_, floor = floor_;
        double envelope = envelope_, previous = previous_, crossing = crossing_, edge = edge_, index = index_;
        bool high = high_;
        const float* const end = samples.data() + samples.size();
        for (const float* at = samples.data(); at != end; ++at) {
            const float x = *at;
            hum = step(hum, x);
            hiss = step(hiss, hum.y1);
            const double y = hiss.y1;
            const double a = std::abs(y);
            envelope = a > envelope ? envelope + (a - envelope) * 0.25 : envelope * release;
            if ((y >= 0) != (previous >= 0)) crossing = index - 1 + previous / (previous - y);
            previous = y;
            const double threshold = std::max(envelope * 0.25, floor);
            if (high ? y < -threshold : y > threshold) {
                if (edge >= 0) on_half(Half{edge, crossing - edge, high});
                edge = crossing;
                high = !high;
            }
            ++index;
        }
        hum_ = hum;
        hiss_ = hiss;
        envelope_ = envelope, previous_ = previous, crossing_ = crossing, edge_ = edge, index_ = index;
        high_ = high;
    }

private:
    Biquad hum_, hiss_;
    double release_, floor_;
    double envelope_ = 0, previous_ = 0, crossing_ = 0;
    double edge_ = -1;
    double index_ = 0;
    bool high_ = false;
};

// --- From half waves to pulses --------------------------------------------

enum class Kind : std::uint8_t { Short, Long, Bad };

// A block holds up to about 1.2 million pulses: each keeps its start, in
// samples from the block's tape mark, in a float (exact to a few samples).
struct Pulse {
    float start;
    Kind kind;
};

// The running lengths of short and long half waves, which follow the speed of
// the tape; they start at the nominal 258 µs and 482 µs.
class Speed {
public:
    explicit Speed(double rate)
        : nominal_short_(258.5e-6 * rate), nominal_long_(482.5e-6 * rate),
          short_(nominal_short_), long_(nominal_long_) {}

    double threshold() const { return (short_ + long_) / 2; }
    bool plausible(double half) const { return half > short_ * 0.5 && half < long_ * 1.7; }
    Kind classify_half(double half) const {
        if (!plausible(half)) return Kind::Bad;
        return half < threshold() ? Kind::Short : Kind::Long;
    }
    // A pulse by its two halves: both must agree; when they do, both are
    // learnt from.
    Kind classify_and_learn(double lead, double trail) {
        const Kind k = classify_half(lead);
        if (k == Kind::Bad || classify_half(trail) != k) return Kind::Bad;
        learn(k, lead);
        learn(k, trail);
        return k;
    }
    void learn(Kind kind, double half) {
        if (kind == Kind::Short) short_ = clamp(short_ + (half - short_) * kLearning, nominal_short_);
        if (kind == Kind::Long) long_ = clamp(long_ + (half - long_) * kLearning, nominal_long_);
    }
    double long_half() const { return long_; }

private:
    static constexpr double kLearning = 1.0 / 32;
    static double clamp(double v, double nominal) {
        const double low = nominal * 0.7, high = nominal * 1.45;
        return v < low ? low : high < v ? high : v;  // std::clamp, written out: small enough to inline in every build
    }
    double nominal_short_, nominal_long_;
    double short_, long_;
};

// --- Reading a block ------------------------------------------------------

// One copy's bytes (data then the two checksum bytes), each known or not,
// with the time its start pulse began.
struct CopyReading {
    Bytes bytes;
    std::vector<bool> known;
    std::vector<double> times;

    bool complete() const { return std::all_of(known.begin(), known.end(), [](bool k) { return k; }); }
};

// The byte whose start pulse is `at` and whose 8 bits follow it.
bool byte_at(const Pulse* at, std::uint8_t& value) {
    if (at->kind != Kind::Long) return false;  // the start pulse
    unsigned v = 0;
    for (std::size_t i = 1; i <= 8; ++i) {
        const Kind k = at[i].kind;
        if (k == Kind::Bad) return false;
        v = v << 1 | (k == Kind::Long ? 1u : 0u);
    }
    value = static_cast<std::uint8_t>(v);
    return true;
}

// Reads forwards from the first pulse until a byte does not frame, then
// backwards from the end pulse: a stretch of lost or extra pulses costs only
// the bytes it touches.
CopyReading read_copy(const std::vector<Pulse>& pulses, std::size_t n, double origin) {
    const std::size_t count = n + 2;
    CopyReading r{Bytes(count, '\0'), std::vector<bool>(count, false), std::vector<double>(count, 0)};
    std::size_t forward = 0;
    for (; forward < count && 9 * forward + 8 < pulses.size(); ++forward) {
        std::uint8_t v = 0;
        if (!byte_at(pulses.data() + 9 * forward, v)) break;
        r.bytes[forward] = static_cast<char>(v);
        r.known[forward] = true;
        r.times[forward] = origin + pulses[9 * forward].start;
    }
    if (forward < count && !pulses.empty() && pulses.back().kind == Kind::Long) {
        const std::size_t end = pulses.size() - 1;
        for (std::size_t b = count; b-- > forward;) {
            const std::size_t back = 9 * (count - b);
            if (back > end || end - back < 9 * forward) break;
            std::uint8_t v = 0;
            if (!byte_at(pulses.data() + (end - back), v)) break;
            r.bytes[b] = static_cast<char>(v);
            r.known[b] = true;
            r.times[b] = origin + pulses[end - back].start;
        }
    }
    // Times of unread bytes: spread evenly between the read bytes around them.
    const double front = origin + (pulses.empty() ? 0 : pulses.front().start);
    const double back = origin + (pulses.empty() ? 0 : pulses.back().start);
    long previous = -1;
    double previous_time = front;
    for (long i = 0; i <= static_cast<long>(count); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < count && !r.known[at]) continue;
        const double time = at < count ? r.times[at] : back;
        for (long j = previous + 1; j < i; ++j) {
            r.times[static_cast<std::size_t>(j)] =
                previous_time + (time - previous_time) * static_cast<double>(j - previous) /
                                    static_cast<double>(i - previous);
        }
        previous = i;
        previous_time = time;
    }
    return r;
}

bool checksum_holds(std::string_view bytes) {
    const std::size_t n = bytes.size() - 2;
    const unsigned stored = static_cast<std::uint8_t>(bytes[n]) * 256u + static_cast<std::uint8_t>(bytes[n + 1]);
    return block_checksum(bytes.substr(0, n)) == stored;
}

struct BlockResult {
    Bytes data;
    CopyUsed used = CopyUsed::None;
    std::vector<Damage> damage;
};

// Where the copies differ and both were read, either byte may be the right
// one: the merge is taken when exactly one choice makes the checksum hold.
constexpr std::size_t kMaxChoices = 12;

BlockResult resolve(BlockKind kind, const CopyReading& first, const CopyReading& second,
                    double rate) {
    const std::size_t count = first.bytes.size();
    BlockResult result;
    const auto done = [&](const Bytes& bytes, CopyUsed used) {
        result.data = bytes.substr(0, count - 2);
        result.used = used;
        return result;
    };
    if (first.complete() && checksum_holds(first.bytes)) return done(first.bytes, CopyUsed::First);
    if (second.complete() && checksum_holds(second.bytes)) return done(second.bytes, CopyUsed::Second);

    Bytes merged(count, '\0');
    std::vector<std::size_t> unread, differing;
    for (std::size_t i = 0; i < count; ++i) {
        if (first.known[i]) merged[i] = first.bytes[i];
        else if (second.known[i]) merged[i] = second.bytes[i];
        else unread.push_back(i);
        if (first.known[i] && second.known[i] && first.bytes[i] != second.bytes[i]) differing.push_back(i);
    }
    if (unread.empty() && differing.size() <= kMaxChoices) {
        // Only the differing bytes change between choices: the rest of the
        // data's sum is counted once.
        const std::size_t n = count - 2;
        const auto bits = [](char c) { return static_cast<unsigned>(std::popcount(static_cast<unsigned char>(c))); };
        Bytes same = merged;
        for (const std::size_t i : differing) same[i] = '\0';
        const unsigned base = block_checksum(std::string_view(same).substr(0, n));
        std::optional<std::uint32_t> holding;
        int holds = 0;
        for (std::uint32_t choice = 0; choice < (1u << differing.size()); ++choice) {
            unsigned sum = base;
            Bytes stored = merged.substr(n);
            for (std::size_t d = 0; d < differing.size(); ++d) {
                const std::size_t i = differing[d];
                const char c = ((choice >> d) & 1) ? second.bytes[i] : first.bytes[i];
                if (i < n) sum += bits(c);
                else stored[i - n] = c;
            }
            const unsigned want = static_cast<std::uint8_t>(stored[0]) * 256u + static_cast<std::uint8_t>(stored[1]);
            if ((sum & 0xFFFF) == want) {
                ++holds;
                holding = choice;
            }
        }
        if (holds == 1) {
            for (std::size_t d = 0; d < differing.size(); ++d) {
                const std::size_t i = differing[d];
                merged[i] = ((*holding >> d) & 1) ? second.bytes[i] : first.bytes[i];
            }
            return done(merged, CopyUsed::Merged);
        }
    }

    result.data = merged.substr(0, count - 2);
    std::vector<std::size_t> places = unread;
    places.insert(places.end(), differing.begin(), differing.end());
    std::sort(places.begin(), places.end());
    for (const std::size_t i : places) {
        const double t = first.known[i] || !second.known[i] ? first.times[i] : second.times[i];
        result.damage.push_back(Damage{kind, i, t / rate});
    }
    if (places.empty()) {
        result.damage.push_back(Damage{kind, std::nullopt, (first.times.empty() ? 0 : first.times[0]) / rate});
    }
    return result;
}

// The pulses of a block copy when its length is not known from a header: a
// copy whose pulses frame whole bytes tells it.
std::optional<std::size_t> length_from_pulses(std::size_t pulses) {
    if (pulses < copy_pulses(0) || (pulses - 1) % 9 != 0) return std::nullopt;
    return (pulses - 1) / 9 - 2;
}

}  // namespace

// --- The decoder ----------------------------------------------------------

struct CassetteDecoder::Impl {
    explicit Impl(double r) : rate(r), edges(r), speed(r) {}

    enum class State { Gap, Mark, MarkShorts, First, Separator, Second };

    double rate;
    EdgeFinder edges;
    Speed speed;
    double clock = 0;        // where the next half wave given by its length starts
    bool next_high = true;   // and its side

    State state = State::Gap;
    int short_halves = 0;       // consecutive short half waves while searching
    bool lead_high = true;      // the side a pulse begins on: the polarity
    bool has_lead = false;      // the first half of a pulse is known:
    double lead_start = 0, lead_length = 0;  // where it began and how long it was
    int mark_longs = 0, mark_shorts = 0, run_shorts = 0;
    double mark_start = 0;
    BlockKind kind = BlockKind::Header;
    std::size_t expected = 0;   // data bytes of the block being read
    bool length_known = false;  // `expected` comes from a header, not from counting
    std::vector<Pulse> first, second;

    std::optional<FoundFile> pending;  // a header block waiting for its body
    std::vector<FoundFile> files;

    static constexpr int kGapHalves = 200;     // 100 short pulses before a mark
    static constexpr int kSeparatorRun = 64;   // data never has 9 shorts in a row

    void half(const Half& h) {
        if (state == State::Gap) {
            search(h);
            return;
        }
        if (!has_lead) {
            if (h.high != lead_high) return;  // cannot happen: edges alternate
            lead_start = h.start;
            lead_length = h.length;
            has_lead = true;
            return;
        }
        has_lead = false;
        pulse(Pulse{static_cast<float>(lead_start - mark_start), speed.classify_and_learn(lead_length, h.length)});
    }

    void search(const Half& h) {
        const Kind k = speed.classify_half(h.length);
        if (k == Kind::Short) {
            ++short_halves;
            if (short_halves > 16) speed.learn(k, h.length);
            return;
        }
        if (k == Kind::Long && short_halves >= kGapHalves) {
            state = State::Mark;
            lead_high = h.high;
            lead_start = h.start;
            lead_length = h.length;
            has_lead = true;
            mark_longs = mark_shorts = 0;
            mark_start = h.start;
        }
        short_halves = 0;
    }

    void restart_search() {
        state = State::Gap;
        short_halves = 0;
        has_lead = false;
        first.clear();
        second.clear();
    }

    void pulse(Pulse p) {
        switch (state) {
            case State::Gap: break;
            case State::Mark:
                if (p.kind == Kind::Long) ++mark_longs;
                else if (p.kind == Kind::Short) (state = State::MarkShorts, mark_shorts = 1);
                else restart_search();
                break;
            case State::MarkShorts:
                if (p.kind == Kind::Short) ++mark_shorts;
                else if (p.kind == Kind::Long) begin_block();
                else restart_search();
                break;
            case State::First:
                store(first, p);
                run_shorts = p.kind == Kind::Short ? run_shorts + 1 : 0;
                if (run_shorts == kSeparatorRun) {
                    first.resize(first.size() - kSeparatorRun);
                    state = State::Separator;
                } else if (first.size() > copy_pulses(kMaxLength) + 64) {
                    restart_search();
                }
                break;
            case State::Separator:
                if (p.kind == Kind::Long) {
                    state = State::Second;
                    run_shorts = 0;
                    store(second, p);
                    if (!length_known) expected = measured_length();
                }
                break;
            case State::Second:
                store(second, p);
                run_shorts = p.kind == Kind::Short ? run_shorts + 1 : 0;
                if (run_shorts == kSeparatorRun) {
                    // The next block's gap: this copy ended early.
                    second.resize(second.size() - kSeparatorRun);
                    end_block();
                    short_halves = 2 * kSeparatorRun;
                } else if (second.size() >= copy_pulses(expected)) {
                    end_block();
                }
                break;
        }
    }

    static constexpr std::size_t kMaxLength = 65535;
    static constexpr std::size_t kReservedBytes = 4096;

    // Adds a pulse at the end of a copy: constructed in place, then assigned,
    // so that no copy of it has to live in memory for push_back's sake: this
    // runs for every pulse, and in the fuzzing build the sanitizers guard
    // each such local in every call.
    static void store(std::vector<Pulse>& pulses, Pulse p) { pulses.emplace_back() = p; }

    // The data bytes of a block without a readable header, from its first copy.
    [[gnu::noinline]] std::size_t measured_length() const {
        return length_from_pulses(first.size()).value_or(kMaxLength);
    }

    // Once a block each, these two stay out of the per-pulse path (whose
    // frame would otherwise carry their locals at every pulse).
    [[gnu::noinline]] void begin_block() {
        // The mark counts are exact on the machine; a reading allows some
        // slack for a pulse lost to a dropout.
        const bool header = mark_longs >= 30 && mark_longs <= 50;
        const bool body = mark_longs >= 12 && mark_longs <= 28;
        if (!(header || body) || mark_shorts < 8) {
            restart_search();
            return;
        }
        kind = header ? BlockKind::Header : BlockKind::Body;
        // A header's length field is believed even when it says 0 or 65535;
        // only a body without a readable header is measured by its pulses.
        length_known = header || (pending && pending->header_copy != CopyUsed::None);
        expected = header ? kHeaderSize : length_known ? body_length(pending->file.header) : 0;
        first.clear();
        second.clear();
        if (length_known) {
            // Room for the copies the header announces, up to some thousand
            // bytes: a damaged header may announce far more than the
            // recording holds, and a longer copy grows as it comes.
            const std::size_t room = copy_pulses(std::min<std::size_t>(expected, kReservedBytes));
            first.reserve(room + kSeparatorRun);
            second.reserve(room);
        }
        run_shorts = 0;
        state = State::First;
    }

    [[gnu::noinline]] void end_block() {
        std::size_t n = expected;
        if (!length_known) {
            std::optional<std::size_t> counted = length_from_pulses(first.size());
            if (!counted) counted = length_from_pulses(second.size());
            n = counted.value_or(0);
        }
        const BlockResult r = resolve(kind, read_copy(first, n, mark_start), read_copy(second, n, mark_start), rate);
        if (kind == BlockKind::Header) {
            flush_pending();
            FoundFile f;
            f.file.header = r.data;
            f.header_copy = r.used;
            f.seconds = mark_start / rate;
            f.damage = r.damage;
            pending = std::move(f);
        } else {
            FoundFile f;
            if (pending) {
                f = std::move(*pending);
                pending.reset();
            } else {
                f.header_found = false;
                f.seconds = mark_start / rate;
            }
            f.file.body = r.data;
            f.body_copy = r.used;
            f.damage.insert(f.damage.end(), r.damage.begin(), r.damage.end());
            files.push_back(std::move(f));
        }
        restart_search();
    }

    void flush_pending() {
        if (!pending) return;
        pending->body_found = false;
        files.push_back(std::move(*pending));
        pending.reset();
    }

    void finish() {
        if (state == State::Second || state == State::Separator) end_block();
        else if (state == State::First && !first.empty()) end_block();
        restart_search();
        flush_pending();
    }
};

CassetteDecoder::CassetteDecoder(double rate) : impl_(std::make_unique<Impl>(rate)) {}
CassetteDecoder::~CassetteDecoder() = default;

void CassetteDecoder::feed(std::span<const float> samples) {
    Impl& d = *impl_;
    d.edges.push(samples, [&d](const Half& h) { d.half(h); });
}

void CassetteDecoder::feed_half_waves(std::span<const float> lengths) {
    Impl& d = *impl_;
    double clock = d.clock;
    bool high = d.next_high;
    const float* const end = lengths.data() + lengths.size();
    for (const float* at = lengths.data(); at != end; ++at) {
        const float length = *at;
        d.half(Half{clock, length, high});
        clock += length;
        high = !high;
    }
    d.clock = clock;
    d.next_high = high;
}

void CassetteDecoder::finish() { impl_->finish(); }

std::vector<FoundFile> CassetteDecoder::take_files() { return std::exchange(impl_->files, {}); }

std::vector<FoundFile> decode_cassette(std::span<const float> samples, double rate) {
    CassetteDecoder decoder(rate);
    decoder.feed(samples);
    decoder.finish();
    return decoder.take_files();
}

}  // namespace quenlo
