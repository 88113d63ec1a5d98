/*
 * Checks the desktop program's command line at two levels. The first test calls ReadDesktopStartup
 * directly and compares the kind of start with its text; the second runs the built program as a
 * separate process without a display and compares exit status and both output streams. The same
 * refusals appear in both tables, so a changed message has to be changed in each.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <string>
#include <vector>

#include "app/StartupOptions.h"

// The desktop program's command line: what each asks for, and the message and exit status of each
// as the built program answers it without a display (never an abort).
class StartupOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void eachLineAsksForItsStart_data();
    void eachLineAsksForItsStart();
    void withoutADisplayTheProgramAnswersOnStandardStreams_data();
    void withoutADisplayTheProgramAnswersOnStandardStreams();
};

using Kind = DesktopStartup::Kind;

void StartupOptionsTest::eachLineAsksForItsStart_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");  // the settings file, or the problem
    QTest::newRow("nothing") << QStringList{} << int(Kind::Run) << "";
    QTest::newRow("a settings file") << QStringList{"stand.fmt"} << int(Kind::Run) << "stand.fmt";
    // A bare "--" ends the options, so the name after it is taken as a settings file despite its
    // leading dash.
    QTest::newRow("a file named like an option") << QStringList{"--", "-x.fmt"} << int(Kind::Run) << "-x.fmt";
    QTest::newRow("help") << QStringList{"--help"} << int(Kind::Help) << "";
    QTest::newRow("-h") << QStringList{"-h"} << int(Kind::Help) << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Kind::Version) << "";
    QTest::newRow("help file") << QStringList{"--help-file"} << int(Kind::HelpFile) << "";
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << int(Kind::Refused)
                                       << "--bogus is not an option of tallyform.";
    QTest::newRow("version and more") << QStringList{"--version", "extra"} << int(Kind::Refused)
                                      << "--version takes no other option or argument.";
    QTest::newRow("two settings files") << QStringList{"a.fmt", "b.fmt"} << int(Kind::Refused)
                                        << "\"b.fmt\" is one argument too many.";
}

void StartupOptionsTest::eachLineAsksForItsStart() {
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QString, text);
    std::vector<std::string> given;
    for (const QString& argument : arguments) given.push_back(argument.toStdString());
    const DesktopStartup startup = ReadDesktopStartup(given);
    QCOMPARE(int(startup.kind), kind);
    // Refused lines are judged by their problem, all others by their settings file, which must be
    // empty for help, version and a bare start.
    QCOMPARE(QString::fromStdString(kind == int(Kind::Refused) ? startup.problem : startup.settingsFile), text);
}

// Answers that need no window exit with 0 and write to standard output only; refusals and a
// missing display exit with 2 and write to standard error only.
void StartupOptionsTest::withoutADisplayTheProgramAnswersOnStandardStreams_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // the start of standard error
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: tallyform [SETTINGS]\n"
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "tallyform "
                             << "";
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << 2 << ""
                                       << "tallyform: --bogus is not an option of tallyform.\n"
                                          "Run \"tallyform --help\" to see what it takes.\n";
    QTest::newRow("version and more") << QStringList{"--version", "extra"} << 2 << ""
                                      << "tallyform: --version takes no other option or argument.\n";
    // This line is valid, as the table above shows, so only the missing display makes it fail.
    QTest::newRow("a settings file") << QStringList{"stand.fmt"} << 2 << ""
                                     << "tallyform: there is no display to show the window on";
}

void StartupOptionsTest::withoutADisplayTheProgramAnswersOnStandardStreams() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a platform such as offscreen set there would let Qt start
    // without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TALLYFORM_BUILD_FOLDER "/tallyform"), arguments);
    // Also fails when the program could not be started, or is still running after ten seconds.
    QVERIFY(program.waitForFinished(10000));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    const QString shownOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString shownErr = QString::fromUtf8(program.readAllStandardError());
    // An empty expectation is nothing at all.
    QVERIFY2(out.isEmpty() ? shownOut.isEmpty() : shownOut.startsWith(out), qPrintable(shownOut));
    QVERIFY2(err.isEmpty() ? shownErr.isEmpty() : shownErr.startsWith(err), qPrintable(shownErr));
}

// Makes a QCoreApplication only, so the test itself runs on a machine without a display.
QTEST_GUILESS_MAIN(StartupOptionsTest)
#include "StartupOptionsTest.moc"
