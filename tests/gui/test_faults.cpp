// The windows when things go wrong: writers that fail part-way or cannot
// write at all, hostile tape images opened through "ファイル開く", files over
// the size limit, and preferences files full of garbage. Nothing may crash,
// the user is told in words, and nothing the user had is lost.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "tests/support/test_files.h"

#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "settings/Window2.h"
#include "settings_test_support.h"

// Texts in failure reports as text, not as code units.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using main_window_test::MainWindowTest;
using main_window_test::readAll;
using main_window_test::writeAll;

namespace {

const QString kInUse = QStringLiteral("そのファイルは他のアプリで使用されてます。");

// While it lives, files this process writes may grow to `bytes` and no
// further; a write beyond fails as on a full disk (EFBIG, the signal
// ignored). Root is held to it as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
    bool ok_ = false;
};


QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A listing of a few hundred bytes with characters the escape export writes
// as escapes, so that each writer writes something of its own.
QString sampleListing() {
    QString text;
    for (int line = 10; line <= 120; line += 10) {
        text += QStringLiteral("%1 PRINT \"\uFF71\u2665 HELLO\"\n").arg(line);
    }
    return text;
}

class Faults : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_ = Window8::instanceHidden();
        pad_ = Window2::instanceHidden();
        pad_->set_rows_from_header(quenlo::JoyPad{});
        ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("out")));
        out_ = path(QStringLiteral("out"));
    }
    // A listing with edits not yet written to a file.
    void editListing() {
        setListing(sampleListing());
        QTextCursor end(w_->TextArea1->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("130 END"));
        w_->TextArea1->setTextCursor(end);
        ASSERT_TRUE(w_->hasUnsavedEdits());
        w_->FileType = 2;
        m_->FileName->setText(QStringLiteral("GAME"));
    }
    void openTape(const QString& file) {
        ui_.answers.enqueue(file);
        QTest::mouseClick(m_->PushButton4, Qt::LeftButton);
    }

    struct Writer {
        const char* name;
        std::function<void()> press;  // the control that writes, its dialog answered first
    };
    // The three writers of the listing, each through its own control.
    std::vector<Writer> writers() {
        return {
            {"ファイル作成", [this] { QTest::mouseClick(m_->PushButton3, Qt::LeftButton); }},
            {"保存", [this] { QTest::mouseClick(w_->PushButton2, Qt::LeftButton); }},
            {"アスキーで保存..", [] { App::current()->menus()->FileSaveAs->trigger(); }},
        };
    }
    // Writes with `writer` to `target`; returns the messages shown.
    QStringList write(const Writer& writer, const QString& target) {
        ui_.messages.clear();
        ui_.answers.clear();
        ui_.answers.enqueue(target);
        writer.press();
        return ui_.messages;
    }

    Window8* m_ = nullptr;
    Window2* pad_ = nullptr;
    QString out_;
};

const QByteArray kOld("the old file, byte for byte\r\n\xFF\x00", 31);

// --- Writers failing part-way --------------------------------------------

TEST_F(Faults, AWriterFailingAtAnyByteKeepsTheOldFile) {
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        editListing();
        // What the writer writes when nothing fails.
        const QString reference = path(QStringLiteral("reference.mzt"));
        ASSERT_TRUE(write(writer, reference).isEmpty());
        const QByteArray full = readAll(reference);
        ASSERT_GT(full.size(), 200);
        QFile::remove(reference);
        editListing();

        const QString target = QDir(out_).filePath(QStringLiteral("GAME.mzt"));
        const auto size = static_cast<std::size_t>(full.size());
        for (std::size_t failAfter : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128},
                                      size / 2, size - 1}) {
            SCOPED_TRACE(failAfter);
            writeAll(target, kOld);
            w_->writeFailAfter = failAfter;
            EXPECT_EQ(write(writer, target), QStringList{kInUse});
            EXPECT_EQ(readAll(target), kOld);
            EXPECT_EQ(entries(out_), QStringList{QStringLiteral("GAME.mzt")});
            EXPECT_TRUE(w_->hasUnsavedEdits()) << "a failed write is no save";
        }
        // Failing only after the last byte is no failure.
        w_->writeFailAfter = size;
        EXPECT_TRUE(write(writer, target).isEmpty());
        EXPECT_EQ(readAll(target), full);
        EXPECT_EQ(entries(out_), QStringList{QStringLiteral("GAME.mzt")});
        // An escape export is not the document: its edits stay unsaved.
        EXPECT_EQ(w_->hasUnsavedEdits(), std::string(writer.name) == "アスキーで保存..");
        w_->writeFailAfter = std::numeric_limits<std::size_t>::max();
        QFile::remove(target);
    }
}

// --- Writers failing for real --------------------------------------------

TEST_F(Faults, AWriterThatCannotWriteSaysSoAndChangesNothing) {
    ASSERT_TRUE(QDir(out_).mkpath(QStringLiteral("folder")));
    writeAll(QDir(out_).filePath(QStringLiteral("folder/inside")), "kept");
    writeAll(QDir(out_).filePath(QStringLiteral("plain")), "a file, not a folder");
    const QString old = QDir(out_).filePath(QStringLiteral("old.mzt"));
    struct Failure {
        const char* what;
        QString target;
        rlim_t limit;  // 0: none
    };
    const Failure failures[] = {
        {"the target is a folder", QDir(out_).filePath(QStringLiteral("folder")), 0},
        {"the folder does not exist", QDir(out_).filePath(QStringLiteral("no/such/GAME")), 0},
        {"the folder is a file", QDir(out_).filePath(QStringLiteral("plain/GAME")), 0},
        // A real full disk, part-way through the file; root is held to it too.
        {"the disk fills after 100 bytes", old, 100},
    };
    for (const Writer& writer : writers()) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(writer.name) + ": " + f.what);
            editListing();
            const QString before = listing();
            writeAll(old, kOld);
            const QStringList filesBefore = entries(out_);
            QStringList shown;
            if (f.limit != 0) {
                FileSizeLimit limit(f.limit);
                ASSERT_TRUE(limit.ok());
                shown = write(writer, f.target);
            } else {
                shown = write(writer, f.target);
            }
            EXPECT_EQ(shown, QStringList{kInUse});
            EXPECT_EQ(readAll(old), kOld);
            EXPECT_EQ(entries(out_), filesBefore);
            EXPECT_EQ(entries(QDir(out_).filePath(QStringLiteral("folder"))), QStringList{QStringLiteral("inside")});
            EXPECT_EQ(listing(), before);
            EXPECT_TRUE(w_->hasUnsavedEdits());
        }
    }
}

TEST_F(Faults, AFolderEvenRootCannotWriteIn) {
    // sysfs refuses new files to every user, root included.
    if (!QFileInfo(QStringLiteral("/sys/kernel")).isDir()) GTEST_SKIP() << "no /sys on this system";
    const QString target = QStringLiteral("/sys/quenlo_test_GAME");
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        editListing();
        EXPECT_EQ(write(writer, target), QStringList{kInUse});
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(w_->hasUnsavedEdits());
    }
}

TEST_F(Faults, AReadOnlyFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which writes into a folder without write permission; "
                        "AFolderEvenRootCannotWriteIn and the full disk above cover a refused write";
    }
    const QString ro = QDir(out_).filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir(out_).mkpath(QStringLiteral("ro")));
    const QString target = QDir(ro).filePath(QStringLiteral("GAME"));
    writeAll(target, kOld);
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        editListing();
        EXPECT_EQ(write(writer, target), QStringList{kInUse});
        EXPECT_EQ(readAll(target), kOld);
        EXPECT_EQ(entries(ro), QStringList{QStringLiteral("GAME")});
    }
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// --- Hostile tape images through "ファイル開く" ---------------------------

TEST_F(Faults, HostileTapesOpenAsFarAsTheyAreUsable) {
    const QString kept = QStringLiteral("10 REM KEEP");
    struct Case {
        const char* file;
        QString message;  // empty: none
        QString listing;
        const char* name;  // the name field afterwards
        bool titled;       // the title names the file
        bool opened;       // the MZ80 settings window was hidden
        bool edited;       // headers were taken over, the listing was not
    };
    const QString cut = QStringLiteral(": 行レコードの途中（バイト位置 %1）でファイルが終わっています。それより前の行は読み込みました。");
    const QString notTape = QStringLiteral(
        ": レコード %1 のファイルタイプ %2 は、テープのレコードの種類（0、1、2）ではありません。\rファイルは開きませんでした。");
    const Case cases[] = {
        {"length_past_end.mzt", QStringLiteral("length_past_end.mzt") + cut.arg(138), QStringLiteral("10 PRINT \"A\"\n"),
         "CUT", true, true, false},
        // Nothing of the body could be read: the document stays as it was.
        {"length_past_end_first.mzt",
         QStringLiteral("length_past_end_first.mzt") + cut.arg(128) +
             QStringLiteral("\r1 行も読めなかったので、何も変えていません。"),
         kept, "before", false, false, false},
        // A type above 2 abandons the open; the good records before it have
        // set the fields, which the document now holds as edits.
        {"type_above_2_after_good.mzt", QStringLiteral("type_above_2_after_good.mzt") + notTape.arg(3).arg(255), kept,
         "SECOND", false, false, true},
        {"all_ff.mzt", QStringLiteral("all_ff.mzt") + notTape.arg(1).arg(255), kept, "before", false, false, false},
        {"unclosed_last_line.mzt", {}, QStringLiteral("10 PRINT \"A\"\n20 PRINT\"A:B\n"), "OPEN", true, true, false},
        {"end_marker_only.mzt", {}, QString(), "EMPTY", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ui_.messages.clear();
        setListing(kept);
        m_->FileName->setText(QStringLiteral("before"));
        w_->setWindowTitle(QStringLiteral("before[*]"));
        w_->document()->setModified(false);
        m_->show();
        openTape(QStringLiteral(QUENLO_TEST_DATA "/hostile/") + QString::fromLatin1(c.file));
        EXPECT_EQ(ui_.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(listing(), c.listing);
        EXPECT_EQ(m_->FileName->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(w_->windowTitle(), (c.titled ? QString::fromLatin1(c.file) : QStringLiteral("before")) +
                                         QStringLiteral("[*]"));
        EXPECT_EQ(m_->isVisible(), !c.opened);
        EXPECT_EQ(w_->hasUnsavedEdits(), c.edited);
    }
}

TEST_F(Faults, FilesOverTheLimitAreRefusedWithoutBeingRead) {
    const QString tape = path(QStringLiteral("huge.mzt"));
    const QString text = path(QStringLiteral("huge.txt"));
    for (const QString& file : {tape, text}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));  // sparse: nothing written
    }
    struct Case {
        const char* what;
        QString file;
        std::function<void()> press;
        QString message;
    };
    const Case cases[] = {
        {"ファイル開く", tape, [this] { QTest::mouseClick(m_->PushButton4, Qt::LeftButton); },
         QStringLiteral("huge.mzt: ファイルが 16 MiB を超えています。")},
        {"開く", text, [this] { QTest::mouseClick(w_->PushButton1, Qt::LeftButton); },
         QStringLiteral("Error accessing file.\rファイルが 16 MiB より大きいためです。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.messages.clear();
        setListing(QStringLiteral("10 REM KEEP"));
        ui_.answers.enqueue(c.file);
        const std::optional<long long> before = quenlo::testing::bytes_read_so_far();
        c.press();
        const std::optional<long long> after = quenlo::testing::bytes_read_so_far();
        EXPECT_EQ(ui_.messages, QStringList{c.message});
        EXPECT_EQ(listing(), QStringLiteral("10 REM KEEP"));
        if (before && after) {
            EXPECT_LT(*after - *before, 1024 * 1024) << "bytes read to refuse the file";
        }
    }
}

// --- Preferences files full of garbage -------------------------------------

using Preferences = settings_test::SettingsTest;

const QByteArray kDefaultsWritten("\n\n\n\n\n\nMonaco\n12\nレイアウト1\nTenKey=False\n");

// A file of `hugeLine` zero bytes (sparse) between `before` and `after`.
void writeWithHugeLine(const QString& file, const QByteArray& before, qint64 hugeLine, const QByteArray& after) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(before);
    ASSERT_TRUE(f.resize(before.size() + hugeLine));
    ASSERT_TRUE(f.seek(before.size() + hugeLine));
    f.write(after);
}

TEST_F(Preferences, GarbageStartsWithDefaultsAndIsWrittenBackAsTenGoodLines) {
    QByteArray binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x02\xBC", 20);
    for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    const QByteArray good("1\n2\n3\n4\n5\n6\nOsaka\n14\nレイアウト2\nTenKey=True\n");
    const qint64 k100MB = 100LL * 1000 * 1000;
    struct Case {
        const char* what;
        QByteArray file;             // ignored when hugeAfter is set
        std::optional<QByteArray> hugeBefore;  // a 100 MB line after these bytes
        QByteArray hugeAfter;
        QByteArray written;          // what "設定保存" writes, unchanged
    };
    const Case cases[] = {
        {"binary bytes", binary, std::nullopt, {}, kDefaultsWritten},
        {"a 100 MB first line, good lines after it", {}, QByteArray(), "\n" + good, kDefaultsWritten},
        {"six good lines, then a 100 MB line", {}, QByteArray("1\n2\n3\n4\n5\n6\n"), "\n" + good,
         "1\n2\n3\n4\n5\n6\nMonaco\n12\nレイアウト1\nTenKey=False\n"},
        {"invalid UTF-8 in some lines",
         "\xFF\n2\n\xE3\x81\n4\n5\n6\nMon\xC0\xAF" "aco\n14\nレイアウト2\nTenKey=True\n", std::nullopt, {},
         "\n2\n\n4\n5\n6\nMonaco\n14\nレイアウト2\nTenKey=True\n"},
        {"a layout name in Shift_JIS", "\n\n\n\n\n\n\n\n\x83\x8C\x83\x43\x83\x41\x83\x45\x83\x67\x82\x51\nTenKey=True\n",
         std::nullopt, {}, "\n\n\n\n\n\nMonaco\n12\nレイアウト1\nTenKey=True\n"},
        {"UTF-16 with its byte order mark", QByteArray("\xFF\xFE" "1\0\n\0" "2\0\n\0", 10), std::nullopt, {},
         kDefaultsWritten},
        {"four lines only", "a\nb\nc\nd", std::nullopt, {}, "a\nb\nc\nd\n\n\nMonaco\n12\nレイアウト1\nTenKey=False\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hugeBefore) {
            writeWithHugeLine(prefsFile_, *c.hugeBefore, k100MB, c.hugeAfter);
        } else {
            writePrefs(c.file);
        }
        Window1* main = startMainWindow();
        Window2* settings = Window2::existing();
        ASSERT_NE(settings, nullptr);
        QTest::mouseClick(settings->PushButton1, Qt::LeftButton);  // "設定保存"
        EXPECT_TRUE(ui_.messages.isEmpty());
        EXPECT_EQ(readPrefs(), c.written);
        EXPECT_EQ(QFileInfo(prefsFile_).size(), c.written.size());

        // What was written loads as what the windows showed, and is written
        // again unchanged.
        const std::array<QString, 6> keys = main->TenKey;
        const bool tenk = main->Tenk;
        const QString font = settings->Text_Font->text();
        const QString size = settings->Text_Size->text();
        main = startMainWindow();
        settings = Window2::existing();
        EXPECT_EQ(main->TenKey, keys);
        EXPECT_EQ(main->Tenk, tenk);
        EXPECT_EQ(settings->Text_Font->text(), font);
        EXPECT_EQ(settings->Text_Size->text(), size);
        QTest::mouseClick(settings->PushButton1, Qt::LeftButton);
        EXPECT_EQ(readPrefs(), c.written);
    }
}

TEST_F(Preferences, AWriteThatFailsPartWayLeavesTheOldFileQuietly) {
    const QByteArray old("1\n2\n3\n4\n5\n6\nOsaka\n14\nレイアウト2\nTenKey=True\n");
    writePrefs(old);
    startMainWindow();
    Window2* settings = Window2::existing();
    settings->Text_Font->setText(QString(200, QLatin1Char('F')));
    const QStringList filesBefore = entries(temp_.path());
    {
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        QTest::mouseClick(settings->PushButton1, Qt::LeftButton);  // "設定保存"
    }
    EXPECT_TRUE(ui_.messages.isEmpty());
    EXPECT_EQ(readPrefs(), old);
    EXPECT_EQ(entries(temp_.path()), filesBefore);

    // Without the limit the same press writes the new ten lines.
    QTest::mouseClick(settings->PushButton1, Qt::LeftButton);
    EXPECT_EQ(readPrefs(), "1\n2\n3\n4\n5\n6\n" + QByteArray(200, 'F') + "\n14\nレイアウト2\nTenKey=True\n");
}

}  // namespace
