#pragma once
// "WAVで書き出し.." and "WAVから読み込み..": the document as a cassette
// recording, and a file of a recording as the document. The sound file is
// written or read on a worker thread while a progress dialog with a Cancel
// button keeps the window responsive.
#include <QCoreApplication>
#include <QString>

class Window1;

class WavFlows {
    Q_DECLARE_TR_FUNCTIONS(WavFlows)

public:
    // Asks where, then writes the document as "ファイル作成" would save it (a
    // BASIC listing tokenised first, with the same refusals) as a WAV file.
    static void exportWav(Window1* w);
    // Asks which recording, finds its files and opens the one chosen (asked
    // when there are several) as the document.
    static void importWav(Window1* w);

    // The two flows after their file dialogs. exportWavTo returns whether the
    // file was written.
    static bool exportWavTo(Window1* w, const QString& path);
    static void importWavFrom(Window1* w, const QString& path);
};
