#pragma once
// Conversions between the core's UTF-8 texts and Qt strings, in one place.

#include <QFile>
#include <QString>

#include <string>

namespace kontorix::gui {

inline QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string Std(const QString& s) {
    return s.toStdString();
}

/// A path as the core's file functions expect it (the bytes the file system uses).
inline std::string StdPfad(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

inline QString QsPfad(const std::string& pfad) {
    return QFile::decodeName(QByteArray::fromStdString(pfad));
}

/// Message texts mark line breaks with "\r"; a Qt label needs "\n".
inline QString MeldungsText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace kontorix::gui
