/*
 * Checks the conversions between byte strings and QString: path names there and back, and counts
 * written in the user's locale. A path byte that is not part of valid UTF-8 becomes the lone low
 * surrogate U+DC00 plus the byte, so 0xFF is shown as U+DCFF and can be turned back exactly. The
 * table rows pin the form of single cases, and a loop over byte pairs checks the way back more
 * widely.
 */
#include <QFile>
#include <QLocale>
#include <QtTest>

#include <string>

#include "app/QtText.h"

namespace {

// A string of UTF-16 units, lone surrogates included.
QString Units(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

// File names between the core's bytes and Qt's strings.
class QtTextTest : public QObject {
    Q_OBJECT
private slots:
    void namesComeBackToTheirBytes_data();
    void namesComeBackToTheirBytes();
    void everyShortByteStringComesBack();
    void lowSurrogateOfAPairIsACharacter();
    void countsAreWrittenInTheLocaleInSingleByteText_data();
    void countsAreWrittenInTheLocaleInSingleByteText();
};

void QtTextTest::namesComeBackToTheirBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");  // the QString it becomes
    QTest::newRow("plain") << QByteArray("/data/stand.fmt") << QStringLiteral("/data/stand.fmt");
    QTest::newRow("valid UTF-8") << QByteArray("/data/r\xc3\xa9sum\xc3\xa9.fmt") << QStringLiteral("/data/résumé.fmt");
    QTest::newRow("four-byte character") << QByteArray("\xf0\x9f\x8c\xb2.fmt") << QStringLiteral("🌲.fmt");
    // The literals are split because a hex escape takes in all hex digits that follow; the b of
    // the name would otherwise become part of the number.
    QTest::newRow("0xFF") << QByteArray(
                                 "/data/a\xff"
                                 "b.fmt")
                          << Units(
                                 u"/data/a\xdcff"
                                 "b.fmt");
    QTest::newRow("Latin-1 name") << QByteArray("/data/r\xe9sum\xe9.fmt") << Units(u"/data/r\xdce9sum\xdce9.fmt");
    // Each byte of the broken sequence is escaped on its own: E2 gives DCE2 and 82 gives DC82.
    QTest::newRow("cut-off sequence at the end") << QByteArray("a\xe2\x82") << Units(u"a\xdce2\xdc82");
    QTest::newRow("cut-off sequence before a valid one")
        << QByteArray("\xe2\x82\xc3\xa9") << Units(u"\xdce2\xdc82\u00e9");
    // Plain bit arithmetic would turn C0 AF into 2F, a slash; UTF-8 forbids the longer form, so
    // both bytes are escaped.
    QTest::newRow("overlong slash") << QByteArray(
                                           "a\xc0\xaf"
                                           "b")
                                    << Units(
                                           u"a\xdcc0\xdcaf"
                                           "b");
    // ED A0 80 would work out as U+D800, which UTF-8 may not encode.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << Units(u"\xdced\xdca0\xdc80");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << Units(u"\xdcf4\xdc90\xdc80\xdc80");
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << Units(u"\xdc80");
}

void QtTextTest::namesComeBackToTheirBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const std::string path(bytes.constData(), static_cast<size_t>(bytes.size()));
    const QString text = PathToQString(path);
    QCOMPARE(text, shown);
    QCOMPARE(PathFromQString(text), path);
    // For valid UTF-8 the text must be the one Qt itself makes of the name.
    if (bytes.isValidUtf8()) QCOMPARE(text, QFile::decodeName(bytes));
}

void QtTextTest::everyShortByteStringComesBack() {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            // The list constructor keeps a zero byte, where a C string would end. The x at the end
            // puts a plain character after a second byte that starts a longer sequence.
            const std::string path{'/', static_cast<char>(first), static_cast<char>(second), 'x'};
            if (PathFromQString(PathToQString(path)) != path)
                QFAIL(qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
        }
    }
}

void QtTextTest::lowSurrogateOfAPairIsACharacter() {
    // U+1F480 is the pair D83D DC80; its low half is no escaped byte 0x80.
    const QString name = QString::fromUcs4(U"\U0001F480.fmt");
    QCOMPARE(PathFromQString(name), std::string("\xf0\x9f\x92\x80.fmt"));
}

void QtTextTest::countsAreWrittenInTheLocaleInSingleByteText_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("written");
    QTest::newRow("English: commas") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("1,234,567");
    QTest::newRow("German: points") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("1.234.567");
    // The narrow space U+202F is beyond the 256 values of a Latin-1 byte, while U+00A0 is within
    // them.
    QTest::newRow("French: its narrow space is a no-break space")
        << QLocale(QLocale::French, QLocale::France) << QStringLiteral("1\u00a0234\u00a0567");
    QTest::newRow("Arabic digits: plain digits")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("1234567");
}

void QtTextTest::countsAreWrittenInTheLocaleInSingleByteText() {
    QFETCH(QLocale, locale);
    QFETCH(QString, written);
    // A default-constructed QLocale takes the default of this moment, so it must be made before
    // setDefault.
    const QLocale previous;
    QLocale::setDefault(locale);
    const QString text = CountText(1234567);
    const std::string core = LocaleCount(1234567);
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the changed locale to the next row.
    QLocale::setDefault(previous);
    QCOMPARE(text, written);
    QCOMPARE(TextToQString(core), written);  // the core's byte text says the same
}

QTEST_APPLESS_MAIN(QtTextTest)
#include "QtTextTest.moc"
