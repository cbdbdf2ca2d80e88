/*
 * Turns library errors into sentences for the windows, each passed through tr. what picks one
 * sentence per error kind and fills it from the error's fields: byte position, record, number,
 * character or BASIC line. osReason words an OS error number, and sizeText words a size limit.
 * describe wraps what's sentence with the listing line and the BASIC line, then puts the file name
 * in front.
 */
#include "app/ErrorText.h"

#include <cerrno>
#include <optional>
#include <string>

#include "app/QtText.h"
#include "charset/error_text.h"

namespace {

// A limit that is a whole number of mebibytes reads in MiB, anything else in bytes. For example,
// 2097152 gives "2 MiB" and 1500000 gives the byte count. Any limit under 1 MiB fails the first
// test and reads in bytes.
QString sizeText(std::uint64_t limit) {
    constexpr std::uint64_t kMiB = 1024u * 1024u;
    if (limit >= kMiB && limit % kMiB == 0) return QStringLiteral("%1 MiB").arg(limit / kMiB);
    return ErrorText::tr("%1 バイト").arg(limit);
}

}  // namespace

// An error number not named below falls to the last case, which still gives a sentence by quoting
// the number itself, zero included.
QString ErrorText::osReason(int osError) {
    switch (osError) {
        case ENOENT: return tr("ファイルまたはフォルダがありません");
        case EACCES:
        case EPERM: return tr("アクセスが許可されていません");
        case EISDIR: return tr("フォルダです");
        case ENOTDIR: return tr("途中の名前がフォルダではありません");
        case ENOSPC: return tr("ディスクに空きがありません");
        case EDQUOT: return tr("ディスクの使用量の上限に達しました");
        case EROFS: return tr("読み取り専用の場所です");
        case EEXIST: return tr("同じ名前のファイルがすでにあります");
        case EBUSY:
        case ETXTBSY: return tr("ほかのプログラムが使用中です");
        case ENAMETOOLONG: return tr("名前が長すぎます");
        case EIO: return tr("読み書きの途中で装置のエラーが起きました");
        default: return tr("システムのエラー %1").arg(osError);
    }
}

QString ErrorText::what(const quenlo::Error& e) {
    using quenlo::ErrorKind;
    // Both are worked out for every kind. Only the file kinds use the reason, and only the two
    // character kinds use the code point name.
    const QString reason = osReason(e.os_error);
    const std::optional<std::string> codePoint = quenlo::code_point_name(e.character);
    switch (e.kind) {
        // The library has already worded this kind, so its message passes through untranslated.
        case ErrorKind::Other: return toQt(e.message);
        case ErrorKind::NoSuchFile: return tr("ファイルがありません。");
        case ErrorKind::CannotOpen: return tr("ファイルを開けません（%1）。").arg(reason);
        case ErrorKind::CannotRead: return tr("ファイルを読み込めません（%1）。").arg(reason);
        case ErrorKind::CannotCreateBeside: return tr("保存先のフォルダにファイルを作れません（%1）。").arg(reason);
        case ErrorKind::CannotWrite: return tr("ファイルに書き込めません（%1）。").arg(reason);
        case ErrorKind::CannotWriteStandardOutput: return tr("標準出力に書き込めません（%1）。").arg(reason);
        case ErrorKind::FileTooLarge: return tr("ファイルが %1 を超えています。").arg(sizeText(e.number));
        case ErrorKind::NotTapeImage:
            return tr("テープイメージではありません。128 バイトのヘッダより短いファイルです。");
        case ErrorKind::EndsBeforeEndMarker:
            return tr("BASIC プログラムの終了マークより前（バイト位置 %1）でファイルが終わっています。"
                      "それより前の行は読み込みました。")
                .arg(e.byte);
        case ErrorKind::EndsInsideLineRecord:
            return tr("行レコードの途中（バイト位置 %1）でファイルが終わっています。"
                      "それより前の行は読み込みました。")
                .arg(e.byte);
        case ErrorKind::EndsInsideHeader:
            return tr("ヘッダの途中（バイト位置 %1）でファイルが終わっています。"
                      "それより前のレコードは読み込みました。")
                .arg(e.byte);
        case ErrorKind::TrailingBytes:
            return tr("最後のレコードの後ろのバイト位置 %1 からの %2 バイトは、ヘッダに足りないので読み飛ばしました。")
                .arg(e.byte)
                .arg(e.number);
        case ErrorKind::NotRecordType:
            return tr("レコード %1 のファイルタイプ %2 は、テープのレコードの種類（0、1、2）ではありません。")
                .arg(e.record)
                .arg(e.number);
        case ErrorKind::NotUtf8:
            // The byte shows as two upper-case hex digits padded with a zero: 10 gives "0A".
            return tr("バイト 0x%1 は UTF-8 の文字ではありません。")
                .arg(QStringLiteral("%1").arg(e.number, 2, 16, QLatin1Char('0')).toUpper());
        case ErrorKind::NoMz80Code:
            // When the code point has a name, the sentence uses that name unquoted. Otherwise the
            // raw character is quoted in corner brackets.
            if (codePoint) return tr("文字 %1 には MZ80 の文字コードがありません。").arg(toQt(*codePoint));
            return tr("文字「%1」には MZ80 の文字コードがありません。").arg(toQt(e.character));
        case ErrorKind::OnlyInText:
            if (codePoint)
                return tr("文字 %1 は文字列・コメント・DATA の中にしか書けません。").arg(toQt(*codePoint));
            return tr("文字「%1」は文字列・コメント・DATA の中にしか書けません。").arg(toQt(e.character));
        // The line number arrives as text, so a value past 65535 shows exactly as it was written.
        case ErrorKind::LineNumberTooLarge: return tr("行番号 %1 が 65535 を超えています。").arg(toQt(e.basic_line));
        case ErrorKind::ProgramTooLong:
            return tr("プログラムがテープの 1 レコードに入る 65535 バイトを超えています。");
        case ErrorKind::BodyTooLong:
            return tr("本体が %1 バイトあり、テープの 1 レコードに入る 65535 バイトを超えています。").arg(e.number);
        case ErrorKind::HeaderCut:
            return tr("レコード %1（バイト位置 %2）のヘッダの途中でファイルが終わっています。").arg(e.record).arg(e.byte);
        case ErrorKind::BodyCut:
            return tr("レコード %1 の本体はヘッダによると %2 バイトですが、その途中（本体の始まりはバイト位置 %3）でファイルが終わっています。")
                .arg(e.record)
                .arg(e.number)
                .arg(e.byte);
        case ErrorKind::BodyLengthDiffers:
            return tr("レコード %1 の本体の長さがヘッダの %2 バイトと違います。").arg(e.record).arg(e.number);
        case ErrorKind::EmptyTapeImage: return tr("テープイメージにレコードがありません。");
        case ErrorKind::UnsupportedRate:
            return tr("サンプリング周波数は 44100 か 48000 です（%1 は使えません）。").arg(e.number);
        case ErrorKind::LeaderTooLong: return tr("先頭の無音は 0 秒から 3600 秒までです。");
        case ErrorKind::NotSoundFile: return tr("読み込める音声ファイルではありません。");
        case ErrorKind::OneChannel: return tr("この録音にはチャンネルが一つしかありません。");
        case ErrorKind::NoFileOnRecording: return tr("録音の中にファイルが見つかりません。");
    }
    // A kind that no case returns for falls back to the library's own message.
    return toQt(e.message);
}

QString ErrorText::describe(const quenlo::Error& error, const QString& fileName) {
    QString text = what(error);
    // A too-large line number is named in the sentence itself.
    const bool basicLine = !error.basic_line.empty() && error.kind != quenlo::ErrorKind::LineNumberTooLarge;
    // A line of 0 means no listing line. So the two prefixes can appear together, either one
    // alone, or neither.
    if (error.line > 0 && basicLine)
        text = tr("リストの %1 行目（行番号 %2）: %3").arg(error.line).arg(toQt(error.basic_line), text);
    else if (error.line > 0)
        text = tr("リストの %1 行目: %2").arg(error.line).arg(text);
    else if (basicLine)
        text = tr("行番号 %1: %2").arg(toQt(error.basic_line), text);
    // The file name is added last so that it comes first.
    if (!fileName.isEmpty()) text = fileName + QStringLiteral(": ") + text;
    return text;
}
