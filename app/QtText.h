#pragma once
// The one place where text crosses between the conversion library (UTF-8
// std::string, CR line ends) and Qt (QString, the editor's lines).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

inline QString toQt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toStd(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A file name as the file system spells it.
inline std::filesystem::path toPath(const QString& fileName) {
    const QByteArray bytes = QFile::encodeName(fileName);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

inline std::span<const std::uint8_t> bytesOf(std::string_view data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// Text with CR, LF or CR LF line ends as the editor's lines (LF).
inline QString toLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The editor's lines with `lineEnd` between them.
inline QString withLineEnd(QString lines, const QString& lineEnd) {
    if (lineEnd != QStringLiteral("\n")) lines.replace(QLatin1Char('\n'), lineEnd);
    return lines;
}

// Characters (code points), not UTF-16 units: a surrogate pair counts once.
inline qsizetype codePointCount(const QString& text) {
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) --n, ++i;
    return n;
}

// The UTF-16 index of the character at 0-based code-point index `cp`
// (text.size() when it lies past the end).
inline qsizetype utf16Index(const QString& text, qsizetype cp) {
    qsizetype i = 0;
    for (; i < text.size() && cp > 0; --cp)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}
