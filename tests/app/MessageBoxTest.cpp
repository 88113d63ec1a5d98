/*
 * Drives a real application instance through its message boxes and measures them while they are
 * open. A modal box holds up the call that opens it, so the checks run from a timer inside the
 * box's own event loop, which then closes the box and lets that call return. Each test gets a
 * fresh platform, application and temporary folder. The platform shows real boxes but only notes
 * requests for help, so the tests can compare the notes.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <memory>

#include "tests/app/AppTestSupport.h"
#include "app/FittingMessageBox.h"
#include "app/MainFrame.h"
#include "app/QtPlatform.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"

namespace {

using enum TreeAttribute;

// Runs `show`, which opens a message box, and calls `inspect` on the box once it is on screen; the
// box is then closed.
// The box may come only after work that runs its own event loop (a Process run waits for its
// worker), so the box is looked for until it shows.
void InspectMessageBox(const std::function<void()>& show, const std::function<void(QMessageBox*)>& inspect) {
    // Shared with the timer callback by reference. It stays false if show() returns without a box
    // having been seen, which fails the test.
    bool inspected = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer must be running before show(), because show() does not return while the box is
    // open. The callback then fires from the box's event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null both when nothing is modal and when the modal window is not a
        // message box, so polling goes on past other dialogs.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // Stopped before inspect runs, because inspect may process events and a further tick would
        // start a second inspection of the same box.
        poll.stop();
        inspected = true;
        inspect(box);
        // A failing QVERIFY inside inspect returns only from inspect, so this line is still
        // reached. Without it show() would stay blocked.
        box->done(QMessageBox::Ok);
    });
    poll.start();
    show();
    QVERIFY2(inspected, "no message box was shown");
}

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Fails the test unless the box and every one of its buttons are on screen and the box keeps to
// two thirds of the screen's height.
void VerifyFits(QMessageBox* box) {
    // The frame is measured, not just the client area, so the title bar and borders count towards
    // the limit.
    const QSize limit = FittingMessageBox::MaximumSize(Available());
    QVERIFY2(box->frameGeometry().height() <= limit.height(),
             qPrintable(QString::number(box->frameGeometry().height())));
    QVERIFY2(box->frameGeometry().width() <= limit.width(), qPrintable(QString::number(box->frameGeometry().width())));
    QVERIFY(Available().contains(box->frameGeometry()));
    for (QAbstractButton* button : box->buttons()) {
        // A button's own position is relative to its parent, so it is mapped to screen coordinates
        // before being compared with the screen area.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(button->isVisible() && Available().contains(onScreen), qPrintable(button->text()));
    }
}

// Opens the box's details and checks that it still fits.
void VerifyFitsWithDetailsOpen(QMessageBox* box) {
    // Qt gives its Show Details button the action role, which is how it is found among the
    // buttons. The click toggles the details, so the box must come here with them closed.
    QAbstractButton* details = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::ActionRole) details = button;
    }
    QVERIFY(details != nullptr);
    details->click();
    VerifyFits(box);
}

// QRect::center() works in whole pixels, so two centred windows can differ by one pixel along each
// axis. The callers allow for that.
QPoint Centre(const QWidget* window) { return window->frameGeometry().center(); }

// The Qt platform with the help it is asked for recorded instead of shown.
class HelpRecordingPlatform : public QtPlatform {
public:
    // Both kinds of request go into one list, the topic with a "help " prefix, so a single
    // comparison checks what was asked for and in which order.
    void ShowHelp(QWidget*, const QString& topic) override { help << "help " + topic; }
    void EnterContextHelpMode() override { help << "context help"; }

    QStringList help;
};

}  // namespace

// The message boxes of the Qt platform on a 1024 x 768 screen: whatever their texts, they keep to
// two thirds of the screen's height with their buttons on screen, nothing of a text that had to be
// cut is lost, and F1 and Shift+F1 work in them.
class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void doneBoxOf240UnknownSpeciesCodesFitsTheScreen();
    void longSecondaryTextIsCutAndKeptWholeInTheDetails_data();
    void longSecondaryTextIsCutAndKeptWholeInTheDetails();
    void shortTextsShowAsTheyAre();
    void helpKeysWorkInMessageBoxes();
    void startUpMessageStandsCentredOverTheMainWindow();

private:
    // The application holds a raw pointer to the platform, so the platform is created first and
    // released after it.
    std::unique_ptr<HelpRecordingPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
};

void MessageBoxTest::init() {
    // The size limits depend on the screen, so a run on a screen of another size stops here.
    QCOMPARE(Available().size(), QSize(1024, 768));
    platform = std::make_unique<HelpRecordingPlatform>();
    app = std::make_unique<CTallyformApp>(platform.get());
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void MessageBoxTest::cleanup() {
    app.reset();
    platform.reset();
    dir.reset();
}

void MessageBoxTest::doneBoxOf240UnknownSpeciesCodesFitsTheScreen() {
    QByteArray inventory = "DF,12.5\r\nDF,20.0\r\n";
    // Two base 36 digits keep the codes distinct: 0 gives X00, 35 gives X0z, 36 gives X10 and 239
    // gives X6n. Each code is used once, so codes and records both number 240 in the warning, and
    // the two DF rows are not counted.
    for (int code = 0; code < 240; ++code)
        inventory += QStringLiteral("X%1,10\r\n").arg(code, 2, 36, QLatin1Char('0')).toLatin1();
    QWidget* form = app->view()->form();
    EditOf(form, kInputFileNameEdit)->setText(WriteTextFile(dir->filePath("trees.csv"), inventory));
    EditOf(form, kOutputFileNameEdit)->setText(dir->filePath("trees.grm"));
    ButtonOf(form, kDelimitedRadio)->click();
    EditOf(form, RowIds(SpeciesCode).fieldEdit)->setText("1");
    EditOf(form, RowIds(Dbh).fieldEdit)->setText("2");

    InspectMessageBox([&] { ButtonOf(form, kProcessButton)->click(); },
                      [&](QMessageBox* box) {
                          QCOMPARE(box->text(), QStringLiteral("   Processing Complete                 "));
                          const QStringList shown = box->informativeText().split('\n');
                          QCOMPARE(shown.size(), 5);
                          QCOMPARE(
                              shown.last(),
                              QStringLiteral("Warning: 240 species codes (240 records) are not species of the selected "
                                             "variant; GRM will not recognise them."));
                          // The leading newline makes the count cover only warnings that begin a
                          // line, one for each unknown code.
                          QCOMPARE(box->detailedText().count(QStringLiteral("\nWarning: species code X")), 240);
                          VerifyFits(box);
                          QVERIFY(qAbs(Centre(box).x() - Centre(app->mainFrame()).x()) <= 1);
                          VerifyFitsWithDetailsOpen(box);
                      });
}

void MessageBoxTest::longSecondaryTextIsCutAndKeptWholeInTheDetails_data() {
    QTest::addColumn<QString>("secondary");
    QString many;
    for (int line = 1; line <= 300; ++line) many += QStringLiteral("Line %1 of a long report\n").arg(line);
    // Drops the last newline, so the text is exactly 300 lines with no empty one at the end.
    many.chop(1);
    // The 500 digits hold no space to wrap at and the text has no newline, so this row tests
    // cutting within a line.
    const QString wide = QStringLiteral("Line 7 of the input, field text \"%1\".").arg(QString(500, QLatin1Char('9')));
    QTest::newRow("300 lines") << many;
    QTest::newRow("one line of 540 characters") << wide;
    QTest::newRow("both") << wide + QLatin1Char('\n') + many;
}

void MessageBoxTest::longSecondaryTextIsCutAndKeptWholeInTheDetails() {
    QFETCH(QString, secondary);
    MessageRequest request{.text = "Output Data File could not be written.",
                           .informativeText = secondary,
                           .title = "Error",
                           .icon = MessageIcon::Exclamation};
    InspectMessageBox([&] { platform->ShowMessage(app->view(), request); },
                      [&](QMessageBox* box) {
                          VerifyFits(box);
                          // The request sets no details of its own, so the details must equal the
                          // secondary text exactly.
                          QCOMPARE(box->detailedText(), secondary);
                          QVERIFY(box->informativeText() != secondary);
                          // U+2026 is the ellipsis that marks the cut. The check below drops the
                          // last character of the first shown line, which is the ellipsis if the
                          // cut fell there. If that line is whole, it loses an ordinary letter and
                          // is still a prefix.
                          QVERIFY(box->informativeText().contains(QChar(0x2026)));
                          // What the box still shows is the start of the text.
                          QVERIFY(secondary.startsWith(box->informativeText().section('\n', 0, 0).chopped(1)));
                          VerifyFitsWithDetailsOpen(box);
                      });
}

void MessageBoxTest::shortTextsShowAsTheyAre() {
    MessageRequest request{.text = "error processing dbh",
                           .informativeText = "Line 3 of the input, field text \"x\".",
                           .title = "Error",
                           .icon = MessageIcon::Stop,
                           .detailedText = "every warning"};
    InspectMessageBox([&] { platform->ShowMessage(app->view(), request); },
                      [&](QMessageBox* box) {
                          QCOMPARE(box->informativeText(), request.informativeText);
                          QCOMPARE(box->detailedText(), request.detailedText);
                          VerifyFits(box);
                          QVERIFY((Centre(box) - Centre(app->mainFrame())).manhattanLength() <= 2);
                      });
    // The lambdas capture the request by reference, so the second box is opened without details.
    // The count of one button then shows that no details button was added.
    request.detailedText.clear();
    InspectMessageBox([&] { platform->ShowMessage(app->view(), request); },
                      [&](QMessageBox* box) {
                          QVERIFY(box->detailedText().isEmpty());
                          QCOMPARE(box->buttons().size(), 1);
                      });
}

void MessageBoxTest::helpKeysWorkInMessageBoxes() {
    auto pressHelpKeys = [](QMessageBox* box) {
        // The keys go to the widget that has focus inside the box, or to the box itself if none
        // has.
        QWidget* focused = box->focusWidget() != nullptr ? box->focusWidget() : box;
        QTest::keyClick(focused, Qt::Key_F1);
        QTest::keyClick(focused, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(box->isVisible());
    };
    InspectMessageBox([&] { app->mainFrame()->OnCommand(kAppExitCommand); }, pressHelpKeys);
    QCOMPARE(platform->help, (QStringList{"help settings-exit", "context help"}));
    QVERIFY(app->mainFrame()->isVisible());  // the question was not answered Yes or No

    // The notes pile up across boxes, so they are cleared for the next exact comparison. The form
    // is still empty here, which makes the Process button open a box.
    platform->help.clear();
    InspectMessageBox([&] { ButtonOf(app->view()->form(), kProcessButton)->click(); }, pressHelpKeys);
    QCOMPARE(platform->help, (QStringList{"help process", "context help"}));  // Input Data File Name required.
}

void MessageBoxTest::startUpMessageStandsCentredOverTheMainWindow() {
    // The instance made by init() is destroyed first, so that two applications never exist at
    // once.
    app.reset();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({WriteTextFile(dir->filePath("junk.fmt"), "junk\r\n")}));
    // InspectMessageBox does not fit here: the box opens from the event loop after InitInstance
    // has returned, not from a call the test makes. This timer is not stopped, so the flag keeps
    // later ticks from inspecting again.
    bool inspected = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || inspected) return;
        inspected = true;
        // The main window must already be on screen when the message appears.
        QVERIFY(app->mainFrame()->windowHandle()->isExposed());
        QVERIFY((Centre(box) - Centre(app->mainFrame())).manhattanLength() <= 2);
        box->done(QMessageBox::Ok);
    });
    watch.start(10);
    // Runs the event loop, which lets the box open and the timer fire, until the flag is set or
    // the wait times out.
    QTRY_VERIFY(inspected);
}

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
