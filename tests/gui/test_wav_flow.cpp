// "WAVで書き出し.." and "WAVから読み込み.." through the File menu.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/QtText.h"
#include "audio/sound_file.h"
#include "main_window_fixture.h"
#include "mz80/Window8.h"
#include "tests/support/cassette_signal.h"

using namespace main_window_test;

namespace {

// 10 PRINT "A", then the end marker.
const std::string kBody("\x0A\x00\x0A\x00\x85\x20\x22\x41\x22\x0D\x00\x00", 12);

// Fixture for the WAV menu tests. It adds the MZ80 window and the menu bar to the base fixture.
// Its helpers queue the file name in ui_.answers before they trigger a menu action, so the path
// prompt raised during that action finds its answer waiting.
class WavTest : public MainWindowTest {
protected:
    // The base SetUp must run first so that App::current() and the main window exist before m_ and
    // menus_ are taken from them.
    void SetUp() override {
        MainWindowTest::SetUp();
        m_ = Window8::instanceHidden();
        menus_ = App::current()->menus();
    }
    void exportTo(const QString& file) {
        ui_.answers.enqueue(file);
        menus_->FileWavExport->trigger();
    }
    void importFrom(const QString& file) {
        ui_.answers.enqueue(file);
        menus_->FileWavImport->trigger();
    }
    // Writes a recording straight through the codec with a 0.2 s leader, bypassing the GUI, so the
    // import tests start from a known file. EXPECT_TRUE is used rather than ASSERT_TRUE because
    // gtest's ASSERT macros can only be used in functions that return void.
    QString recording(const QString& name, const std::vector<quenlo::TapeFile>& files) {
        const QString p = path(name);
        const auto written = quenlo::write_recording(toPath(p), files, {.leader_seconds = 0.2});
        EXPECT_TRUE(written);
        return p;
    }
    Window8* m_ = nullptr;
    MainMenuBar* menus_ = nullptr;
};

}  // namespace

TEST_F(WavTest, TheFileMenuHoldsBothItems) {
    QStringList captions;
    for (QAction* a : menus_->FileMenu->actions()) captions << a->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("WAVで書き出し..")));
    EXPECT_TRUE(captions.contains(QStringLiteral("WAVから読み込み..")));
}

// FileType 2 is the same code that the tape files in these tests pass for entries the import list
// labels BASIC. The export must then produce exactly what tape saving would produce.
TEST_F(WavTest, AListingWrittenAsWavReadsBackAsTheTapeImageItWouldSaveAs) {
    w_->FileType = 2;
    setListing(QStringLiteral("10 PRINT \"A\""));
    m_->FileName->setText(QStringLiteral("HELLO"));
    const QString file = path(QStringLiteral("hello.wav"));
    exportTo(file);

    EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(QLatin1Char('\n')).toStdString();
    // The dialog's suggested name comes from the MZ80 window's file name field plus ".wav", so
    // "HELLO" becomes "HELLO.wav".
    EXPECT_EQ(ui_.proposed, QStringList{QStringLiteral("HELLO.wav")});
    const auto read = quenlo::read_recording(toPath(file), quenlo::Channel::Left);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->files.size(), 1u);
    const quenlo::Result<quenlo::Bytes> image = w_->tape_image();
    ASSERT_TRUE(image);
    // Header and body read back from the WAV are joined and compared with the window's own tape
    // image. This ties the WAV encoding to the tape encoding byte for byte.
    EXPECT_TRUE(read->files[0].file.header + read->files[0].file.body == *image);
    EXPECT_EQ(read->files[0].file.body, kBody);
    EXPECT_TRUE(w_->statusBar()->currentMessage().startsWith(QStringLiteral("hello.wav に書き出しました")));
}

TEST_F(WavTest, AListingTheTapeWouldRefuseIsRefusedBeforeAnyDialog) {
    w_->FileType = 2;
    setListing(QStringLiteral("10 PRINT \"A\"\n20 PRINT \"本\""));
    exportTo(path(QStringLiteral("refused.wav")));
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].startsWith(QStringLiteral("リストの 2 行目（行番号 20）: 文字「本」には MZ80 の文字コードがありません。")));
    EXPECT_TRUE(ui_.proposed.isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("refused.wav"))));
}

// With exactly one file on the recording, it opens with no choice list. The file name field takes
// the tape header's name, and the status bar reports which copy of the header and of the body was
// used.
TEST_F(WavTest, OneFileOnARecordingOpensAsTheDocument) {
    const QString file = recording(QStringLiteral("one.wav"), {quenlo::testing::tape_file("ONE", 2, kBody)});
    setListing(QStringLiteral("old"));
    importFrom(file);
    EXPECT_TRUE(ui_.messages.isEmpty()) << ui_.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui_.chooseTexts.isEmpty());
    EXPECT_EQ(listing(), QStringLiteral("10 PRINT \"A\"\n"));
    EXPECT_EQ(m_->FileName->text(), QStringLiteral("ONE"));
    EXPECT_TRUE(w_->windowTitle().startsWith(QStringLiteral("one.wav"))) << w_->windowTitle().toStdString();
    EXPECT_EQ(w_->statusBar()->currentMessage(), QStringLiteral("one.wav: ヘッダ: 1 回目のコピー、本体: 1 回目のコピー"));
}

// listChoice is a zero-based index into the offered list. Choice 1 picks the second item, "2:
// CODE", and its three bytes appear as a listing line at the shown address. Choice -1 closes the
// list without opening anything, so the listing stays "unchanged".
TEST_F(WavTest, SeveralFilesOfferAListToChooseFrom) {
    const QString file = recording(QStringLiteral("two.wav"), {quenlo::testing::tape_file("FIRST", 2, kBody),
                                                               quenlo::testing::tape_file("CODE", 1, "\x3E\x01\xC9")});
    struct Case {
        int choice;
        QString listing;
    };
    const Case cases[] = {{1, QStringLiteral("1200 3E 01 C9")}, {-1, QStringLiteral("unchanged")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        setListing(QStringLiteral("unchanged"));
        ui_.listChoice = c.choice;
        // chooseLists is cleared on every pass so that its size counts only this import.
        // chooseTexts is not cleared, which is why its last() entry is checked.
        ui_.chooseLists.clear();
        importFrom(file);
        ASSERT_EQ(ui_.chooseLists.size(), 1);
        EXPECT_EQ(ui_.chooseTexts.last(), QStringLiteral("two.wav に 2 個のファイルがあります。開くファイルを選んでください。"));
        const QStringList& items = ui_.chooseLists[0];
        ASSERT_EQ(items.size(), 2);
        EXPECT_TRUE(items[0].startsWith(QStringLiteral("1: FIRST  BASIC  12 バイト  "))) << items[0].toStdString();
        EXPECT_TRUE(items[1].startsWith(QStringLiteral("2: CODE  機械語  3 バイト  "))) << items[1].toStdString();
        EXPECT_EQ(listing(), c.listing);
    }
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Both copies of the body are damaged near body byte 4 of file 0. A 200-sample drop-out starts 30
// samples after that byte, so neither copy can supply it. The error message is expected to point
// at that byte.
TEST_F(WavTest, ADamagedFileIsNotOpenedAndTheMessageSaysWhere) {
    const std::vector<quenlo::TapeFile> files{quenlo::testing::tape_file("WORN", 2, kBody)};
    const quenlo::CassetteFormat format{.leader_seconds = 0.2};
    auto samples = quenlo::testing::record(files, format);
    for (const int copy : {1, 2}) {
        const std::size_t at = quenlo::testing::byte_sample(files, format, 0, quenlo::BlockKind::Body, copy, 4);
        quenlo::testing::drop_out(samples, at + 30, 200);
    }
    // Written through the codec's own sink into a sound file.
    const QString file = path(QStringLiteral("worn.wav"));
    {
        const auto written = quenlo::write_recording(toPath(file), files, format);
        ASSERT_TRUE(written);
    }
    // Overwrite the samples with the damaged ones: same length, same header.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The samples are 2 bytes each, so everything before the last samples.size()*2 bytes is taken
    // as header. For example, 10000 samples in a 20044-byte file leave a 44-byte header. This
    // relies on write_recording putting exactly these samples at the end.
    const qint64 header = f.size() - static_cast<qint64>(samples.size() * 2);
    f.seek(header);
    f.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size() * 2));
    f.close();

    setListing(QStringLiteral("unchanged"));
    importFrom(file);
    EXPECT_EQ(listing(), QStringLiteral("unchanged"));
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_TRUE(ui_.messages[0].startsWith(QStringLiteral("worn.wav: 1: WORN  BASIC  12 バイト  ")));
    EXPECT_TRUE(ui_.messages[0].contains(QStringLiteral("は読めない部分があるため開きません。\r本体の 4 バイト目（")))
        << ui_.messages[0].toStdString();
}

// With Cancel as the answer to the unsaved-edits question, one question is asked and the edited
// text survives the import.
TEST_F(WavTest, UnsavedEditsAreAskedAboutAndNothingFoundIsSaid) {
    const QString file = recording(QStringLiteral("one.wav"), {quenlo::testing::tape_file("ONE", 2, kBody)});
    w_->TextArea1->setPlainText(QStringLiteral("edited"));
    w_->TextArea1->document()->setModified(true);
    ui_.choice = UiSeam::SaveChoice::Cancel;
    importFrom(file);
    EXPECT_EQ(ui_.questions.size(), 1);
    EXPECT_EQ(listing(), QStringLiteral("edited"));

    // The edits are still marked modified and Cancel is still the choice, yet the not-found
    // message is expected. An empty recording is therefore reported without that question stopping
    // it.
    const QString silent = recording(QStringLiteral("empty.wav"), {});
    importFrom(silent);
    ASSERT_EQ(ui_.messages.size(), 1);
    EXPECT_EQ(ui_.messages[0], QStringLiteral("empty.wav: 録音の中にファイルが見つかりません。"));
}

// Six 2000-byte files make the recording long enough that the work is still running when the
// zero-delay timer fires inside the progress dialog's event loop.
TEST_F(WavTest, CancelStopsTheWorkAndChangesNothing) {
    std::vector<quenlo::TapeFile> many;
    for (int i = 0; i < 6; ++i) many.push_back(quenlo::testing::tape_file("LONG", 1, quenlo::testing::counting_body(2000)));
    const QString file = recording(QStringLiteral("long.wav"), many);
    const QByteArray before = readAll(file);
    // Cancel, as the dialog's button does, as soon as its event loop runs.
    const auto cancelSoon = [this] {
        // The timer only fires once events are processed. It emits canceled on every
        // QProgressDialog child of w_, just as the dialog's own button would.
        QTimer::singleShot(0, [this] {
            for (QProgressDialog* d : w_->findChildren<QProgressDialog*>()) emit d->canceled();
        });
    };
    setListing(QStringLiteral("unchanged"));
    cancelSoon();
    importFrom(file);
    EXPECT_EQ(listing(), QStringLiteral("unchanged"));
    EXPECT_TRUE(ui_.chooseTexts.isEmpty());
    EXPECT_TRUE(ui_.messages.isEmpty());

    // The export of 60000 bytes is cancelled onto the existing long.wav. The file's bytes must
    // still equal the snapshot taken before, so a cancelled export leaves an existing target
    // untouched.
    w_->FileType = 1;
    w_->BinDATA = quenlo::testing::counting_body(60000);
    m_->LoadAddL->setText(QStringLiteral("12"));
    cancelSoon();
    exportTo(file);
    EXPECT_TRUE(readAll(file) == before);
    EXPECT_TRUE(ui_.messages.isEmpty());
}
