// Draws byte BYTE of the first block copy on a cassette recording: the
// samples as a waveform, each pulse labelled with its role (start pulse or
// bit), its value and the samples of its high and low phase.
//
//   wav_plot REC.wav BYTE OUT.png
#include <sndfile.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A Run is a stretch of consecutive samples of the same sign: the first sample index, the number
// of samples and the sign.
struct Run {
    std::size_t start, length;
    int level;  // 1, -1 or 0
};

// Runs are found in one pass; a new run starts whenever the sign changes. For example, samples 5,
// 3, −2, −4, 0 give runs {0,2,1}, {2,2,−1}, {4,1,0}. An empty recording gives no runs.
std::vector<Run> runs_of(const std::vector<short>& s) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int level = s[i] > 0 ? 1 : s[i] < 0 ? -1 : 0;
        if (runs.empty() || runs.back().level != level) runs.push_back({i, 0, level});
        ++runs.back().length;
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: wav_plot REC.wav BYTE OUT.png\n", stderr);
        return 2;
    }
    // The QGuiApplication object is created before QFont and QPainter are used to draw text.
    QGuiApplication app(argc, argv);
    SF_INFO info{};
    SNDFILE* f = sf_open(argv[1], SFM_READ, &info);
    // Only one-channel files are accepted, since the code treats each frame as one sample.
    if (f == nullptr || info.channels != 1) {
        std::fprintf(stderr, "wav_plot: %s: not a mono recording\n", argv[1]);
        return 1;
    }
    std::vector<short> samples(static_cast<std::size_t>(info.frames));
    sf_readf_short(f, samples.data(), info.frames);
    sf_close(f);
    const std::size_t byte = static_cast<std::size_t>(std::atoi(argv[2]));

    // Pulses: a phase then the opposite one; long when the pair passes the
    // middle of 23 and 43 samples (at 44100 Hz).
    const std::vector<Run> runs = runs_of(samples);
    // The 33-sample threshold is scaled to the file's rate: at 48000 Hz it is 33 × 48000 / 44100 ≈
    // 35.9. At 44100 Hz, a pair of 11 + 12 = 23 samples is short and 21 + 22 = 43 is long.
    const double middle = 33.0 * info.samplerate / 44100;
    struct Pulse {
        std::size_t run;
        bool is_long;
    };
    std::vector<Pulse> pulses;
    // A pulse is a nonzero run followed by a run of the opposite sign. ++i skips that second
    // phase, so the next pulse is looked for after it; a run followed by a zero or same-sign run
    // is dropped.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i].level == 0) continue;
        if (runs[i + 1].level != -runs[i].level) continue;
        pulses.push_back({i, static_cast<double>(runs[i].length + runs[i + 1].length) > middle});
        ++i;
    }
    // The first tape mark: longs after at least 100 shorts; then its shorts,
    // the sync pulse, and 9 pulses to a byte.
    std::size_t at = 0, shorts = 0;
    while (at < pulses.size() && !(pulses[at].is_long && shorts >= 100)) shorts = pulses[at++].is_long ? 0 : shorts + 1;
    while (at < pulses.size() && pulses[at].is_long) ++at;
    while (at < pulses.size() && !pulses[at].is_long) ++at;
    // Here at is on the sync pulse. Adding 1 skips it, and 9 × byte skips the earlier bytes; for
    // byte 2, at moves on 19 pulses to the start pulse of the third byte.
    at += 1 + 9 * byte;
    // The start pulse and its 8 bit pulses must all exist.
    if (at + 9 > pulses.size()) {
        std::fputs("wav_plot: the recording has no such byte\n", stderr);
        return 1;
    }
    unsigned value = 0;
    // Bits are read most significant first: pulse at+1 is bit 7. Long pulses are 1 and short ones
    // 0, so long, short, then six shorts give 0x80.
    for (std::size_t i = 1; i <= 8; ++i) value = value << 1 | (pulses[at + i].is_long ? 1u : 0u);

    const std::size_t margin = 12;
    // A 12-sample margin is added on each side of the plotted byte.
    const std::size_t first = runs[pulses[at].run].start - margin;
    // last is one past the final sample of the last bit pulse's second phase, plus the margin.
    const std::size_t last = runs[pulses[at + 8].run + 1].start + runs[pulses[at + 8].run + 1].length + margin;

    const int width = 1400, height = 460, left = 70, right = 20, top = 90, plot = 200;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    // scale is pixels per sample. With 324 samples shown, it is 1310 / 324 ≈ 4.04.
    const double scale = static_cast<double>(width - left - right) / static_cast<double>(last - first);
    const auto x_of = [&](double sample) { return left + (sample - static_cast<double>(first)) * scale; };
    // The ±32768 range of 16-bit samples maps to ±100 pixels around the zero line at y = 190.
    const auto y_of = [&](double v) { return top + plot / 2.0 - v / 32768.0 * plot / 2.0; };

    char title[200];
    // The title shows the value in hex and its bits from bit 7 down to bit 0.
    std::snprintf(title, sizeof title,
                  "Byte %zu of the first header copy = 0x%02X (%c%c%c%c %c%c%c%c), %d Hz, %zu samples shown",
                  byte, value, '0' + (value >> 7 & 1), '0' + (value >> 6 & 1), '0' + (value >> 5 & 1),
                  '0' + (value >> 4 & 1), '0' + (value >> 3 & 1), '0' + (value >> 2 & 1), '0' + (value >> 1 & 1),
                  '0' + (value & 1), info.samplerate, last - first);
    p.drawText(left, 30, QString::fromLatin1(title));

    // Axes: zero line and a tick every 10 samples.
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawLine(QPointF(left, y_of(0)), QPointF(width - right, y_of(0)));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Ticks fall on multiples of 10 after first: with first = 1234, the first tick is at 1240.
    for (std::size_t s = first - first % 10 + 10; s < last; s += 10) {
        p.drawLine(QPointF(x_of(static_cast<double>(s)), top + plot + 4), QPointF(x_of(static_cast<double>(s)), top + plot + 10));
    }
    p.drawText(5, static_cast<int>(y_of(24576)) + 5, QStringLiteral("+24576"));
    p.drawText(5, static_cast<int>(y_of(-24576)) + 5, QStringLiteral("−24576"));
    // The tick spacing is also given in microseconds, 10 / 44100 s ≈ 226.8 µs at 44100 Hz.
    p.drawText(left, top + plot + 28,
               QStringLiteral("ticks every 10 samples (%1 µs)").arg(10e6 / info.samplerate, 0, 'f', 1));

    // Pulse boundaries and labels.
    for (std::size_t i = 0; i < 9; ++i) {
        // "high" is the pulse's first run and "low" the run after it, whichever sign each has.
        const Run& high = runs[pulses[at + i].run];
        const Run& low = runs[pulses[at + i].run + 1];
        const double x0 = x_of(static_cast<double>(high.start));
        const double x1 = x_of(static_cast<double>(low.start + low.length));
        p.setPen(QPen(QColor(180, 180, 230), 1, Qt::DashLine));
        p.drawLine(QPointF(x0, top - 30), QPointF(x0, top + plot + 60));
        p.setPen(Qt::black);
        // Pulse 0 is the start pulse, and pulses 1..8 are labelled bit 7 down to bit 0.
        const QString role = i == 0 ? QStringLiteral("start") : QStringLiteral("bit %1").arg(8 - i);
        const QString what = pulses[at + i].is_long ? QStringLiteral("long") : QStringLiteral("short");
        const QString bit = i == 0 ? QString() : (pulses[at + i].is_long ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
        p.drawText(QRectF(x0, top - 40, x1 - x0, 20), Qt::AlignCenter, role + bit);
        p.drawText(QRectF(x0, top + plot + 36, x1 - x0, 20), Qt::AlignCenter, what);
        p.drawText(QRectF(x0, top + plot + 56, x1 - x0, 20), Qt::AlignCenter,
                   QStringLiteral("%1 + %2").arg(high.length).arg(low.length));
    }
    p.setPen(QPen(QColor(180, 180, 230), 1, Qt::DashLine));
    // The end of the last pulse gets a closing dashed line, since the loop draws only the left
    // edges.
    const Run& end = runs[pulses[at + 8].run + 1];
    const double xe = x_of(static_cast<double>(end.start + end.length));
    p.drawLine(QPointF(xe, top - 30), QPointF(xe, top + plot + 60));

    // The samples as steps, each sample a dot.
    QPainterPath wave;
    // Each sample is held flat for one sample's width, so the wave is drawn as steps. The dots sit
    // at the middle of each step (s + 0.5).
    wave.moveTo(x_of(static_cast<double>(first)), y_of(samples[first]));
    for (std::size_t s = first; s < last; ++s) {
        wave.lineTo(x_of(static_cast<double>(s)), y_of(samples[s]));
        wave.lineTo(x_of(static_cast<double>(s + 1)), y_of(samples[s]));
    }
    p.setPen(QPen(QColor(20, 60, 160), 2));
    p.drawPath(wave);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    for (std::size_t s = first; s < last; ++s) p.drawEllipse(QPointF(x_of(static_cast<double>(s) + 0.5), y_of(samples[s])), 1.8, 1.8);

    p.setPen(Qt::black);
    p.drawText(left, height - 20,
               QStringLiteral("Each pulse: high phase + low phase, in samples. Short = 0 bit, long = 1 bit; "
                              "the start pulse is always long."));
    p.end();
    // The exit code is 1 if the PNG cannot be saved.
    return image.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
