/*
 * Turns the document into a cassette recording and reads a recording back into the document.
 * Export builds the tape image from the window, splits it into its files and writes them as sound.
 * Import reads the sound file, tries the right channel when the left one holds no file, lets the
 * user pick among several files, refuses damaged ones and opens the chosen header and body as a
 * tape image. Both the reading and the writing run in runWithProgress: the work runs on a pool
 * thread while a nested event loop keeps the window and a progress dialog live.
 */
#include "app/WavFlows.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <functional>
#include <vector>

#include "app/ErrorText.h"
#include "app/FileFlows.h"
#include "app/QtText.h"
#include "app/UiSeam.h"
#include "app/Window1.h"
#include "audio/sound_file.h"
#include "tape/cassette.h"
#include "tape/header.h"
#include "mz80/Window8.h"

namespace {

// Runs `work` on a worker thread while a progress dialog shows how far it is;
// Cancel asks it to stop. `work` gets a progress callback to call now and then.
template <class T>
T runWithProgress(QWidget* parent, const QString& label, const std::function<T(const quenlo::Progress&)>& work) {
    // Both are shared between the worker and the GUI thread. The worker stores its progress in
    // thousandths, and the callback returns false once Cancel is pressed, telling the work to
    // stop. For example, a fraction of 0.4567 stores 456.
    std::atomic<int> permille{0};
    std::atomic<bool> cancelled{false};
    const quenlo::Progress progress = [&](double fraction) {
        permille.store(static_cast<int>(fraction * 1000));
        return !cancelled.load();
    };

    // The 0 to 1000 range matches the thousandths in permille.
    QProgressDialog dialog(label, WavFlows::tr("キャンセル"), 0, 1000, parent);
    dialog.setWindowModality(Qt::WindowModal);
    // Auto-close and auto-reset are off, so a value of 1000 neither hides nor resets the dialog
    // while the worker is still returning.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // The dialog waits 400 ms before it shows, so short work may finish before it appears.
    dialog.setMinimumDuration(400);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] { cancelled.store(true); });

    // The nested loop runs until the watcher reports the work finished. This keeps repaints and
    // the Cancel button working while the function waits.
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Every 50 ms the latest progress is copied into the dialog; after Cancel the value is
        // left as it was.
        if (!cancelled.load()) dialog.setValue(permille.load());
    });
    // The worker captures these locals by reference. The function does not return until the work
    // is over, so they outlive every use by the worker.
    watcher.setFuture(QtConcurrent::run([&] { return work(progress); }));
    ticker.start(50);
    // When the work is already finished, the nested loop is skipped.
    if (!watcher.isFinished()) loop.exec();
    ticker.stop();
    return watcher.result();
}

// Types 0, 1 and 2 have names; any other value is shown with its number.
QString typeName(int type) {
    switch (type) {
        case 0: return WavFlows::tr("バイナリ");
        case 1: return WavFlows::tr("機械語");
        case 2: return WavFlows::tr("BASIC");
        default: return WavFlows::tr("種類 %1").arg(type);
    }
}

// Which of the two recorded copies of a block gave the bytes, or whether both were merged.
QString copyName(quenlo::CopyUsed used) {
    switch (used) {
        case quenlo::CopyUsed::First: return WavFlows::tr("1 回目のコピー");
        case quenlo::CopyUsed::Second: return WavFlows::tr("2 回目のコピー");
        case quenlo::CopyUsed::Merged: return WavFlows::tr("2 回分のコピーを合成");
        case quenlo::CopyUsed::None: return WavFlows::tr("読めません");
    }
    return {};
}

// One line of the list to choose from.
QString describeFile(const quenlo::FoundFile& f, int index) {
    // For example, "3: NAME  BASIC  1024 バイト  12.5 秒". The index is shown 1-based, and the time
    // has one decimal place.
    const QString at = QString::number(f.seconds, 'f', 1);
    if (!f.header_found) return WavFlows::tr("%1: （ヘッダなしの本体）%2 秒").arg(index + 1).arg(at);
    const auto h = quenlo::read_header(bytesOf(f.file.header));
    QString line = WavFlows::tr("%1: %2  %3  %4 バイト  %5 秒")
                       .arg(index + 1)
                       .arg(toQt(h->name), typeName(h->FileType))
                       .arg(quenlo::body_length(f.file.header))
                       .arg(at);
    if (!f.intact()) line += WavFlows::tr("  （破損）");
    return line;
}

// Where a file could not be read, one line per place.
QString damageText(const quenlo::FoundFile& f) {
    QStringList lines;
    if (!f.header_found) lines << WavFlows::tr("この本体の前にヘッダがありません。");
    if (!f.body_found) lines << WavFlows::tr("このヘッダの後に本体がありません。");
    for (const quenlo::Damage& d : f.damage) {
        const QString block = d.block == quenlo::BlockKind::Header ? WavFlows::tr("ヘッダ") : WavFlows::tr("本体");
        const QString at = QString::number(d.seconds, 'f', 2);
        if (d.offset)
            lines << WavFlows::tr("%1の %2 バイト目（%3 秒）がどちらのコピーからも読めません。")
                         .arg(block)
                         .arg(*d.offset)
                         .arg(at);
        else
            lines << WavFlows::tr("%1（%2 秒）のチェックサムが合いません。").arg(block, at);
    }
    // The lines are joined with CR; message() shows them as separate lines.
    return lines.join(QLatin1Char('\r'));
}

QString soundFilter() {
    return WavFlows::tr("録音 (*.wav *.flac)") + QStringLiteral(";;") + WavFlows::tr("すべてのファイル (*)");
}

}  // namespace

void WavFlows::exportWav(Window1* w) {
    // The tape image is checked before a path is asked for, so a listing that cannot be tokenised
    // is reported without a file dialog.
    const quenlo::Result<quenlo::Bytes> image = w->tape_image();
    if (!image) {
        ui().message(ErrorText::describe(image.error()));
        return;
    }
    // The file name from the MZ80 window is proposed, with ".wav" added.
    const QString name = Window8::instanceHidden()->FileName->text();
    QString path = ui().saveFileName(soundFilter(), w->flows()->startFolder(), name + QStringLiteral(".wav"));
    if (path.isEmpty()) return;
    // ".wav" is added only when the name has no suffix and no file of that exact name exists. So
    // "game" becomes "game.wav", but an existing extensionless file picked in the dialog keeps its
    // name.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path)) path += QStringLiteral(".wav");
    w->flows()->rememberFolder(path);
    exportWavTo(w, path);
}

bool WavFlows::exportWavTo(Window1* w, const QString& path) {
    // The image is built again here, so that exportWavTo also works when called without exportWav.
    const quenlo::Result<quenlo::Bytes> image = w->tape_image();
    if (!image) {
        ui().message(ErrorText::describe(image.error()));
        return false;
    }
    // A tape image may hold several files; each is recorded in turn.
    const quenlo::Result<std::vector<quenlo::TapeFile>> files = quenlo::split_tape_image(*image);
    if (!files) {
        ui().message(ErrorText::describe(files.error()));
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    const quenlo::CassetteFormat format;
    const auto written = runWithProgress<quenlo::Result<quenlo::Writing>>(
        w, tr("%1 を書き出しています…").arg(fileName), [&](const quenlo::Progress& progress) {
            return quenlo::write_recording(toPath(path), *files, format, progress);
        });
    if (!written) {
        ui().message(ErrorText::describe(written.error(), fileName));
        return false;
    }
    // Stopped means Cancel was pressed; this is not reported as an error.
    if (*written == quenlo::Writing::Stopped) return false;
    // The length from cassette_length divided by format.rate gives seconds; for example, 441000 at
    // a rate of 44100 shows 10.0.
    const double seconds = static_cast<double>(*quenlo::cassette_length(*files, format)) / format.rate;
    w->statusBar()->showMessage(tr("%1 に書き出しました（%2 秒）").arg(fileName, QString::number(seconds, 'f', 1)));
    return true;
}

void WavFlows::importWav(Window1* w) {
    const QString path = ui().openFileName(soundFilter(), w->flows()->startFolder());
    if (path.isEmpty()) return;
    w->flows()->rememberFolder(path);
    importWavFrom(w, path);
}

void WavFlows::importWavFrom(Window1* w, const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    const auto read = runWithProgress<quenlo::Result<quenlo::RecordingRead>>(
        w, tr("%1 を読み込んでいます…").arg(fileName), [&](const quenlo::Progress& progress) {
            quenlo::Result<quenlo::RecordingRead> left = quenlo::read_recording(toPath(path), quenlo::Channel::Left, progress);
            // A stereo recording may hold the tape on the right channel only.
            if (left && !left->stopped && left->files.empty() && left->channels > 1)
                return quenlo::read_recording(toPath(path), quenlo::Channel::Right, progress);
            // The left channel's result is kept when it failed, was stopped, found files, or the
            // recording has one channel.
            return left;
        });
    if (!read) {
        ui().message(ErrorText::describe(read.error(), fileName));
        return;
    }
    if (read->stopped) return;
    const std::vector<quenlo::FoundFile>& found = read->files;
    if (found.empty()) {
        // A readable recording with no file in it is reported as its own error.
        ui().message(ErrorText::describe(quenlo::Error{.kind = quenlo::ErrorKind::NoFileOnRecording}, fileName));
        return;
    }
    int chosen = 0;
    // A single file opens without asking; several are listed for the user to choose from.
    if (found.size() > 1) {
        QStringList items;
        for (std::size_t i = 0; i < found.size(); ++i) items << describeFile(found[i], static_cast<int>(i));
        chosen = ui().chooseItem(tr("%1 に %2 個のファイルがあります。開くファイルを選んでください。")
                                     .arg(fileName)
                                     .arg(found.size()),
                                 items);
        if (chosen < 0) return;
    }
    const quenlo::FoundFile& f = found[static_cast<std::size_t>(chosen)];
    // A damaged file is not opened. The message names it and lists each place that could not be
    // read.
    if (!f.intact()) {
        ui().message(tr("%1: %2 は読めない部分があるため開きません。").arg(fileName, describeFile(f, chosen)) +
                     QLatin1Char('\r') + damageText(f));
        return;
    }
    // Only now is the user asked about unsaved edits. Cancelling there leaves the document as it
    // was.
    if (!w->may_replace_listing()) return;
    // The header bytes followed by the body bytes make the tape image that open_tape_image reads.
    w->open_tape_image(f.file.header + f.file.body, fileName);
    w->statusBar()->showMessage(tr("%1: ヘッダ: %2、本体: %3")
                                    .arg(fileName, copyName(f.header_copy), copyName(f.body_copy)));
}
