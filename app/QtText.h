#ifndef TALLYFORM_APP_QTTEXT_H
#define TALLYFORM_APP_QTTEXT_H

#include <QString>

#include <string>
#include <string_view>

// The one boundary between the core's byte strings and Qt's strings. Every other text is single-byte
// (Latin-1).
//
// File names are the file system's bytes, in the platform's file-name encoding (UTF-8 here) as far as
// they are valid in it. A byte that is not part of a valid sequence (0xFF, a cut-off sequence, an
// overlong form) stands in the QString as the lone low surrogate U+DC00 + byte, as other programs do
// it, so that every name comes back to exactly its bytes: a settings, input or output file whose name
// is not valid UTF-8 opens and saves like any other. Qt's own decoding would turn such a byte into
// U+FFFD and lose the name.
QString PathToQString(std::string_view path);
std::string PathFromQString(const QString& path);

inline QString TextToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string TextFromQString(const QString& text) { return text.toLatin1().toStdString(); }

// A count as every window of the desktop program writes it: in the user's locale ("12,345" in
// English), and single-byte like all its text, so a group separator beyond Latin-1 (U+202F) is a
// no-break space and a locale's digits beyond Latin-1 give plain digits.
QString CountText(long count);

// CountText for the core's texts (a CountFormat of the run summary and the check).
inline std::string LocaleCount(long count) { return TextFromQString(CountText(count)); }

#endif
