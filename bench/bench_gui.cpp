// Speed of the desktop application as a person meets it: start-up until the
// main window is on the screen, "ファイル開く" of a 64 KB tape until its listing
// shows, one key typed with the ten-key on, and replace-all over a 1 MB
// listing. Every figure runs to the end of the repaint that shows the result.
//
//   bench_gui [benchmark flags]
//
// Qt draws offscreen unless QT_QPA_PLATFORM names a platform, e.g. under Xvfb:
//   QT_QPA_PLATFORM=xcb xvfb-run -a bench_gui --benchmark_filter=StartUp
//
// Start-up is measured on whole processes: the program starts itself with
// --start-and-report, and that copy does what the application's main() does,
// runs the event loop until the main window has been painted, prints its
// clock readings and exits.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/BasicAssist.h"
#include "app/BasicHighlighter.h"
#include "app/MainMenuBar.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "app/Window7.h"
#include "bench/inputs.h"
#include "mz80/Window8.h"
#include "settings/Preferences.h"
#include "settings/prefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kStartFlag = "--start-and-report";

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Processor time of the whole process, in nanoseconds. On a shared machine the
// elapsed time of an operation grows with the load; this does much less.
std::int64_t cpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Notes the paint events of one widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    void reset() { painted_ = false; }
    // Runs the event loop until the widget has been painted since reset();
    // false when no paint came within `limitMs`.
    bool wait(int limitMs = 10000) {
        QElapsedTimer clock;
        clock.start();
        QTimer wake;  // lets a loop that waits for the window system look at the clock
        wake.start(50);
        while (!painted_ && clock.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return painted_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) painted_ = true;
        return false;
    }

private:
    QPointer<QWidget> widget_;
    bool painted_ = false;
};

// Handles whatever the last operation left in the event queue (repaints of
// other windows, deferred deletions) so that it is not counted in the next.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++i) {
    }
}

// --- The copy of the program that starts the application ------------------

// Whatever the process maps (libraries, plugins, font files, font caches).
std::vector<std::string> mappedFiles() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string path = line.substr(slash);
        if (path.ends_with(" (deleted)")) continue;
        files.insert(path);
    }
    return {files.begin(), files.end()};
}

// bench_gui --start-and-report PREFS [FILE_LIST]
// Starts the application as its main() does, with PREFS as its preferences
// file, and waits for the first paint of the main window. Prints the clock
// at entry and at that paint (nanoseconds of the monotonic clock) and the
// processor time used until then; with FILE_LIST also writes there every
// file the process has mapped.
int startAndReport(int argc, char** argv) {
    const std::int64_t entered = nowNs();
    int appArgc = 1;
    App app(appArgc, argv);
    setPrefsPath(QString::fromLocal8Bit(argv[2]));
    app.start();
    Window1* w = Window1::existing();
    if (!w) return 2;
    PaintWatch watch(w);
    if (!watch.wait()) return 3;
    const std::int64_t shown = nowNs();
    const std::int64_t cpu = cpuNs();
    std::printf("%lld %lld %lld\n", static_cast<long long>(entered), static_cast<long long>(shown),
                static_cast<long long>(cpu));
    std::fflush(stdout);
    if (argc > 3) {
        std::ofstream list(argv[3]);
        for (const std::string& f : mappedFiles()) list << f << '\n';
    }
    // The measurement is over; tearing the windows down is not part of it.
    std::_Exit(0);
}

// --- Start-up, measured from the parent -----------------------------------

struct StartTimes {
    double processMs;    // from spawning the process to the painted main window
    double inProcessMs;  // from main() to the painted main window
    double cpuMs;        // processor time of the process until then
};

std::string selfPath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).string();
}

std::optional<StartTimes> startOnce(const std::string& prefs, const std::string& fileList) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Qt's notes on the platform would repeat for every start.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string self = selfPath();
    std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>(kStartFlag),
                               const_cast<char*>(prefs.c_str())};
    if (!fileList.empty()) args.push_back(const_cast<char*>(fileList.c_str()));
    args.push_back(nullptr);

    const std::int64_t spawned = nowNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string reply;
    if (!failed) {
        char buffer[128];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (failed) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

    long long entered = 0;
    long long shown = 0;
    long long cpu = 0;
    std::istringstream in(reply);
    if (!(in >> entered >> shown >> cpu)) return std::nullopt;
    return StartTimes{static_cast<double>(shown - spawned) / 1e6, static_cast<double>(shown - entered) / 1e6,
                      static_cast<double>(cpu) / 1e6};
}

// Drops a file, or every file under a folder, from the page cache. Pages that
// a running process has mapped stay.
void evict(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::recursive_directory_iterator(path, error))
            if (entry.is_regular_file(error)) evict(entry.path());
        return;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// What a start-up reads: the files the first start mapped, the pictures, the
// preferences and the font configuration.
struct StartUpFiles {
    QTemporaryDir dir;
    std::string prefs;
    std::vector<fs::path> read;
};

StartUpFiles& startUpFiles() {
    static StartUpFiles files = [] {
        StartUpFiles f;
        f.prefs = f.dir.filePath(QStringLiteral("Quenlo.prefs")).toStdString();
        // The preferences a user has after the first session: a ten-key
        // assignment, the font and the keyboard layout.
        quenlo::Prefs prefs;
        prefs.TenKey = {"7", "8", "9", "4", "5", "6"};
        prefs.font = "Monaco";
        prefs.size = "12";
        prefs.layout = "レイアウト1";
        prefs.Tenk = true;
        (void)quenlo::write_prefs(f.prefs, prefs);
        return f;
    }();
    return files;
}

void BM_StartUp(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    StartUpFiles& files = startUpFiles();
    if (cold && files.read.empty()) {
        const std::string list = files.dir.filePath(QStringLiteral("mapped")).toStdString();
        if (!startOnce(files.prefs, list)) {
            state.SkipWithError("the application did not start");
            return;
        }
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) files.read.emplace_back(line);
        const fs::path self = fs::path(selfPath()).parent_path();
        files.read.push_back(self / "resources");
        files.read.push_back(files.prefs);
        files.read.emplace_back("/etc/fonts");
    }
    double inProcess = 0;
    double cpu = 0;
    for (auto _ : state) {
        if (cold)
            for (const fs::path& f : files.read) evict(f);
        const std::optional<StartTimes> t = startOnce(files.prefs, {});
        if (!t) {
            state.SkipWithError("the application did not start or its main window was not painted");
            break;
        }
        state.SetIterationTime(t->processMs / 1e3);
        inProcess += t->inProcessMs;
        cpu += t->cpuMs;
    }
    state.counters["in_process_ms"] = benchmark::Counter(inProcess, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
// One start per repetition; the median of the repetitions is the figure.
BENCHMARK(BM_StartUp)
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// --- Operations in the running application -------------------------------

class AnsweringUi final : public UiSeam {
public:
    QString openFileName(const QString&, const QString&) override { return openPath; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    void message(const QString& text) override { messages.append(text); }
    SaveChoice askSave(const QString&) override { return SaveChoice::Discard; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    void openUrl(const QUrl&) override {}
    void setClipboardText(const QString&) override {}

    QString openPath;
    QStringList messages;
};

int appArgc = 1;
char appName[] = "bench_gui";
char* appArgv[] = {appName, nullptr};

// The application with its main window, made on first use so that the
// start-up measurements run in a process that has not touched Qt yet.
struct Session {
    Session() : app(appArgc, appArgv) {
        setPrefsPath(dir.filePath(QStringLiteral("Quenlo.prefs")));
        setUi(&ui);
        app.start();
        main = Window1::existing();
        settle();
    }
    ~Session() {
        if (Window1* w = Window1::existing()) {
            w->document()->setModified(false);
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setUi(nullptr);
    }
    App app;
    QTemporaryDir dir;
    AnsweringUi ui;
    Window1* main = nullptr;
};

std::unique_ptr<Session>& sessionSlot() {
    static std::unique_ptr<Session> s;
    return s;
}

Session& session() {
    auto& s = sessionSlot();
    if (!s) s = std::make_unique<Session>();
    return *s;
}

// The benchmarks' program with one full tape record of body, as a tape file.
struct TapeFile {
    quenlo::bench::Program program = quenlo::bench::make_program(1);
    QString path;
};

const TapeFile& tapeFile() {
    static const TapeFile t = [] {
        TapeFile f;
        f.path = session().dir.filePath(QStringLiteral("BENCH.mzt"));
        std::ofstream out(f.path.toStdString(), std::ios::binary);
        out.write(f.program.tape.data(), static_cast<std::streamsize>(f.program.tape.size()));
        return f;
    }();
    return t;
}

double ms(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1e6; }

// Elapsed time of each iteration as the benchmark's time, and the processor
// time spent meanwhile as the counter cpu_ms.
class OperationClock {
public:
    explicit OperationClock(benchmark::State& state) : state_(state) {}
    ~OperationClock() {
        state_.counters["cpu_ms"] = benchmark::Counter(cpuMs_, benchmark::Counter::kAvgIterations);
    }
    void start() {
        wall_ = nowNs();
        cpu_ = cpuNs();
    }
    void stop() {
        const std::int64_t cpu = cpuNs();
        const std::int64_t wall = nowNs();
        state_.SetIterationTime(ms(wall_, wall) / 1e3);
        cpuMs_ += ms(cpu_, cpu);
    }

private:
    benchmark::State& state_;
    std::int64_t wall_ = 0;
    std::int64_t cpu_ = 0;
    double cpuMs_ = 0;
};

// "MZ80", then "ファイル開く" with the dialog answered by the 64 KB tape, until
// the listing is painted.
void BM_OpenTape64K(benchmark::State& state) {
    Session& s = session();
    const TapeFile& tape = tapeFile();
    s.ui.openPath = tape.path;
    Window1* w = s.main;
    PaintWatch watch(w->TextArea1->viewport());
    OperationClock clock(state);
    for (auto _ : state) {
        w->TextArea1->setPlainText(QString());
        w->document()->setModified(false);
        QTest::mouseClick(w->PushButton5, Qt::LeftButton);  // "MZ80"
        Window8* mz80 = Window8::existing();
        settle();
        watch.reset();
        clock.start();
        QTest::mouseClick(mz80->PushButton4, Qt::LeftButton);
        const bool painted = watch.wait();
        clock.stop();
        if (!painted || !s.ui.messages.isEmpty() || w->listingUtf8() != tape.program.listing) {
            state.SkipWithError("the tape did not open into the expected listing");
            break;
        }
    }
    state.counters["body_bytes"] = static_cast<double>(tape.program.body_bytes);
    state.counters["listing_chars"] = static_cast<double>(w->TextArea1->document()->characterCount());
}
BENCHMARK(BM_OpenTape64K)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// One key of the numeric keypad typed into the middle of the 64 KB
// program's listing with the ten-key on; the key becomes the letter A.
void BM_TypeTenKey64K(benchmark::State& state) {
    Session& s = session();
    Window1* w = s.main;
    w->Open_File_Path(tapeFile().path);
    w->TenKey = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                 QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    w->Tenk = true;
    QTextDocument* doc = w->TextArea1->document();
    QTextCursor cursor(doc->findBlockByNumber(doc->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    w->TextArea1->setTextCursor(cursor);
    w->TextArea1->ensureCursorVisible();
    w->activateWindow();
    w->TextArea1->setFocus();
    settle();
    const QChar letter = QString::fromStdString(w->chr[0x41]).front();
    PaintWatch watch(w->TextArea1->viewport());
    OperationClock clock(state);
    for (auto _ : state) {
        watch.reset();
        clock.start();
        QTest::keyClick(w->TextArea1, '7', Qt::KeypadModifier);
        const bool painted = watch.wait();
        clock.stop();
        const QTextCursor after = w->TextArea1->textCursor();
        if (!painted || doc->characterAt(after.position() - 1) != letter) {
            state.SkipWithError("the key did not type the letter");
            break;
        }
        // Every key is typed into the same listing at the same place.
        QTextCursor back = w->TextArea1->textCursor();
        back.deletePreviousChar();
        settle();
    }
    state.counters["listing_chars"] = static_cast<double>(doc->characterCount());
}
BENCHMARK(BM_TypeTenKey64K)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// "ファイル開く" of the 64 KB tape as above, with the BASIC colours and problem
// marks on (1) or off (0), until the listing is painted.
void BM_OpenTape64KMarks(benchmark::State& state) {
    Session& s = session();
    const TapeFile& tape = tapeFile();
    Window1* w = s.main;
    w->basicAssist()->setEnabled(state.range(0) != 0);
    PaintWatch watch(w->TextArea1->viewport());
    OperationClock clock(state);
    for (auto _ : state) {
        w->TextArea1->setPlainText(QString());
        w->TextArea1->document()->setModified(false);
        settle();
        watch.reset();
        clock.start();
        w->Open_File_Path(tape.path);
        const bool painted = watch.wait();
        clock.stop();
        if (!painted || w->listingUtf8() != tape.program.listing) {
            state.SkipWithError("the tape did not open into the expected listing");
            break;
        }
    }
    state.counters["problems"] = w->basicAssist()->highlighter()->errorCount() +
                                 w->basicAssist()->highlighter()->warningCount();
    w->basicAssist()->setEnabled(true);
}
BENCHMARK(BM_OpenTape64KMarks)->ArgName("marks")->Arg(1)->Arg(0)->UseManualTime()->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// One letter typed into the middle of the 64 KB listing, with the colours
// and problem marks on (1) or off (0), until the repaint. The letter makes a
// target name no line, so the marks of the line change with each key.
void BM_TypeKey64KMarks(benchmark::State& state) {
    Session& s = session();
    Window1* w = s.main;
    w->Open_File_Path(tapeFile().path);
    w->Tenk = false;
    w->basicAssist()->setEnabled(state.range(0) != 0);
    QTextDocument* doc = w->TextArea1->document();
    QTextBlock middle = doc->findBlockByNumber(doc->blockCount() / 2);
    QTextCursor cursor(middle);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(":GOTO 1"));
    w->TextArea1->setTextCursor(cursor);
    w->TextArea1->ensureCursorVisible();
    w->activateWindow();
    w->TextArea1->setFocus();
    settle();
    PaintWatch watch(w->TextArea1->viewport());
    OperationClock clock(state);
    for (auto _ : state) {
        watch.reset();
        clock.start();
        QTest::keyClick(w->TextArea1, '7');
        const bool painted = watch.wait();
        clock.stop();
        const QTextCursor after = w->TextArea1->textCursor();
        if (!painted || doc->characterAt(after.position() - 1) != QLatin1Char('7')) {
            state.SkipWithError("the key did not type");
            break;
        }
        QTextCursor back = w->TextArea1->textCursor();
        back.deletePreviousChar();
        settle();
    }
    state.counters["listing_chars"] = static_cast<double>(doc->characterCount());
    w->basicAssist()->setEnabled(true);
}
BENCHMARK(BM_TypeKey64KMarks)->ArgName("marks")->Arg(1)->Arg(0)->UseManualTime()->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// At least 1 MiB of listing (UTF-8), whole lines of the benchmarks' program,
// LF between them as the editor holds them.
QString megabyteListing() {
    constexpr std::size_t kMiB = 1024 * 1024;
    std::string text;
    for (int programs = 8; text.size() < kMiB; programs *= 2)
        text = quenlo::bench::make_program(programs).listing;
    text.resize(text.find('\r', kMiB) + 1);
    std::replace(text.begin(), text.end(), '\r', '\n');
    return QString::fromStdString(text);
}

struct ReplaceCase {
    const char* name;
    const char* find;
    const char* replacement;
};
// From a few hundred occurrences to one every 30 characters: a graphic
// symbol of the string literals, a keyword, a variable, the equals sign, and
// the statement separator.
const ReplaceCase kReplaceCases[] = {
    {"\u25CF to \u25EF", "\u25CF", "\u25EF"},
    {"PRINT to ?", "print", "?"},
    {"A to Q", "A", "Q"},
    {"= to ' = '", "=", " = "},
    {": to ': '", ":", ": "},
};

// "文字変換" with both fields filled, then "変換", until the listing is painted.
void BM_ReplaceAll1MB(benchmark::State& state) {
    const ReplaceCase& c = kReplaceCases[state.range(0)];
    state.SetLabel(c.name);
    Session& s = session();
    Window1* w = s.main;
    static const QString original = megabyteListing();
    const QString find = QString::fromUtf8(c.find);
    const QString replacement = QString::fromUtf8(c.replacement);
    QString expected = original;
    expected.replace(find, replacement, Qt::CaseInsensitive);

    s.app.menus()->Moji_Change->trigger();
    Window7* dialog = Window7::existing();
    dialog->TextField1->setText(find);
    dialog->TextField2->setText(replacement);
    PaintWatch watch(w->TextArea1->viewport());
    OperationClock clock(state);
    for (auto _ : state) {
        w->TextArea1->setPlainText(original);
        w->document()->setModified(false);
        w->TextArea1->moveCursor(QTextCursor::Start);
        settle();
        watch.reset();
        clock.start();
        QTest::mouseClick(dialog->PushButton1, Qt::LeftButton);
        const bool painted = watch.wait();
        clock.stop();
        if (!painted || w->listing() != expected) {
            state.SkipWithError("replace-all did not give the expected listing");
            break;
        }
    }
    state.counters["occurrences"] = static_cast<double>(original.count(find, Qt::CaseInsensitive));
    state.counters["listing_chars"] = static_cast<double>(original.size());
    dialog->close();
    settle();
}
BENCHMARK(BM_ReplaceAll1MB)
    ->DenseRange(0, static_cast<int>(std::size(kReplaceCases)) - 1)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The offscreen platform says for every window brought to the front that it
// cannot do so; the rest of Qt's messages go through.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support raise()"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kStartFlag) == 0) return startAndReport(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sessionSlot().reset();
    return 0;
}
