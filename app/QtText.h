#ifndef TALLYFORM_APP_QTTEXT_H
#define TALLYFORM_APP_QTTEXT_H

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

// The one boundary between the core's byte strings and Qt's strings. File names are the file
// system's bytes; every other text is single-byte (Latin-1).

inline QString PathToQString(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

inline std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

inline QString TextToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string TextFromQString(const QString& text) { return text.toLatin1().toStdString(); }

#endif
