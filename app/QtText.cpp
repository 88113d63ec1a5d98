#include "app/QtText.h"

#include <QByteArrayView>
#include <QFile>
#include <QLocale>

namespace {

// The lone surrogates that stand for the bytes 0x80 to 0xFF outside a valid sequence (bytes below
// 0x80 are always valid).
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = kEscapeBase + 0x80;
constexpr char16_t kLastEscape = kEscapeBase + 0xFF;

// The length of the sequence a lead byte starts, by its high bits; 0 for a byte that starts none.
qsizetype SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

QString DecodeRun(QByteArrayView bytes) { return QFile::decodeName(bytes.toByteArray()); }

void AppendEncoded(std::string* bytes, QStringView text) {
    const QByteArray encoded = QFile::encodeName(text.toString());
    bytes->append(encoded.constData(), static_cast<size_t>(encoded.size()));
}

bool IsEscape(QStringView text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    // The low half of a surrogate pair is a character of the name, not an escaped byte.
    return unit >= kFirstEscape && unit <= kLastEscape && (at == 0 || !text[at - 1].isHighSurrogate());
}

}  // namespace

QString PathToQString(std::string_view path) {
    const QByteArrayView bytes(path.data(), static_cast<qsizetype>(path.size()));
    if (bytes.isValidUtf8()) return DecodeRun(bytes);
    QString text;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = SequenceLength(lead);
        if (length > 0 && at + length <= bytes.size() && bytes.sliced(at, length).isValidUtf8()) {
            at += length;
            continue;
        }
        text += DecodeRun(bytes.sliced(runStart, at - runStart));
        text += QChar(static_cast<char16_t>(kEscapeBase + lead));
        runStart = ++at;
    }
    text += DecodeRun(bytes.sliced(runStart));
    return text;
}

std::string PathFromQString(const QString& path) {
    std::string bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!IsEscape(path, at)) continue;
        AppendEncoded(&bytes, QStringView(path).sliced(runStart, at - runStart));
        bytes += static_cast<char>(path[at].unicode() - kEscapeBase);
        runStart = at + 1;
    }
    AppendEncoded(&bytes, QStringView(path).sliced(runStart));
    return bytes;
}

QString CountText(long count) {
    const QLocale locale;
    QString text = locale.toString(static_cast<qlonglong>(count));
    const QString separator = locale.groupSeparator();
    if (separator.size() == 1 && separator.front().unicode() > 0xFF) text.replace(separator.front(), QChar(0x00A0));
    for (const QChar character : text) {
        if (character.unicode() > 0xFF) return QString::number(count);
    }
    return text;
}
