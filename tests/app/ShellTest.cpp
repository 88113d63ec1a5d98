/*
 * Runs the whole application object against a ScriptedPlatform and checks the main window from the
 * outside: menus, accelerators, help, the About box and the layout. Input goes in as triggered
 * actions, key presses, clicks or help events, and results are read from the platform's event
 * list, the form settings or the widgets. Modal dialogs block the call that opens them, so those
 * tests queue a callback beforehand that works on the dialog and closes it, and check most of the
 * results afterwards.
 */
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWhatsThis>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/AboutDlg.h"
#include "app/ContextHelp.h"
#include "app/FittingMessageBox.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/PreviewWindow.h"
#include "app/QtText.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"
#include "resources/DefinitionsIds.h"
#include "resources/HelpTopics.h"
#include "resources/SpeciesDefinitionsTemplate.h"

namespace {

using enum TreeAttribute;

// The texts of a menu's items, "-" for a separator, with their commands.
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator()
                      ? QStringLiteral("-")
                      : action->text() + QStringLiteral(" = ") + action->property(kCommandIdProperty).toString());
    }
    return texts;
}

// Controls whose text does not fit their rectangle at the current font.
QStringList ClippedTexts(const QWidget* root) {
    // Looks at all descendants, hidden ones too, and returns one line for each that is too small.
    // Labels that show a picture and widgets of other kinds are skipped.
    QStringList clipped;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        QString text;
        QSize needed;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->pixmap().isNull()) {
            text = label->text();
            // Wrapped text adapts to any width, so only its height at the present width counts; a
            // label without wrapping needs the full size of its text.
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->fontMetrics().size(0, text);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // The width the style asks for, and one line of text in the height.
            text = button->text();
            needed = QSize(button->sizeHint().width(), button->fontMetrics().height());
            if (text.isEmpty()) continue;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            text = group->title();
            // Only the title's width matters here; a height of 0 passes any group box.
            needed = QSize(group->fontMetrics().horizontalAdvance(text), 0);
        } else {
            continue;
        }
        // An exact fit passes. The words " needs " in the entry are also what the About box test
        // filters on.
        if (needed.width() > widget->width() || needed.height() > widget->height()) {
            clipped << QStringLiteral("%1 needs %2x%3, has %4x%5")
                           .arg(text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(widget->width())
                           .arg(widget->height());
        }
    }
    return clipped;
}

}  // namespace

// The main window, its menus, accelerators and help, and the About box.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menusHoldEveryItemInOrder();
    void acceleratorsWorkWhileTheFocusIsInAField_data();
    void acceleratorsWorkWhileTheFocusIsInAField();
    void definitionsItemsWorkWhileTheirButtonsAreOff();
    void helpOpensAtTheFocusedControlsTopic();
    void contextHelpModeShowsTheClickedControlsTopic();
    void helpInAMenuShowsTheHighlightedItemsTopic();
    void helpKeysWorkInEveryDialog_data();
    void helpKeysWorkInEveryDialog();
    void helpModeEndsWithTheClickThatShowsHelp_data();
    void helpModeEndsWithTheClickThatShowsHelp();
    void helpModeInTheMainWindowEndsWithItsClick();
    void helpKeysWorkInThePreview();
    void everyHelpTopicIsInTheHelpFile();
    void aboutBoxShowsTheVersionAndClosesWithOk();
    void windowFitsTheFormWithoutGrowing();
    void noTextIsClipped();

private:
    QWidget* Form() const { return app->view()->form(); }

    std::unique_ptr<ScriptedPlatform> platform;
    // Declared after the platform it points to, so it is destroyed first.
    std::unique_ptr<CTallyformApp> app;
};

// Builds a new application for each test and row, so no settings or open windows carry over. The
// window must be active, because focus and key handling depend on it.
void ShellTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void ShellTest::cleanup() {
    QWhatsThis::leaveWhatsThisMode();  // whatever a failed test left
    // The application was given a plain pointer to the platform, so it has to go before the
    // platform does.
    app.reset();
    platform.reset();
}

void ShellTest::menusHoldEveryItemInOrder() {
    const QList<QAction*> menus = app->mainFrame()->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
    // An item's text holds its shortcut after a tab, and the number is the command id, so the list
    // pins wording, order, shortcut and command together.
    QCOMPARE(MenuTexts(menus[0]->menu()),
             (QStringList{"&New\tCtrl+N = 57600", "-", "&Open Settings...\tCtrl+O = 57601",
                          "&Save Settings\tCtrl+S = 57603", "Save Settings &As... = 57604", "-", "E&xit = 57665"}));
    QCOMPARE(menus[1]->text(), QStringLiteral("&Edit"));
    QCOMPARE(
        MenuTexts(menus[1]->menu()),
        (QStringList{"&Clear Settings\tCtrl+Del = 57633", "-", "Define &Species Codes = 32773",
                     "Define &Value Class Codes = 32774", "Define S&tatus Codes = 32775", "-",
                     "&Preview Mapping = 32800", "Check &Whole File = 32801", "&Detect Fields from Header = 32900"}));
    QCOMPARE(menus[2]->text(), QStringLiteral("&Help"));
    QCOMPARE(MenuTexts(menus[2]->menu()), (QStringList{"&Help Topics = 57667", "-", "&About Tallyform... = 57664"}));
    // On a fresh start no item may be disabled, not even those for the definitions, whose buttons
    // on the form are off.
    for (const QAction* menu : menus) {
        for (const QAction* item : menu->menu()->actions()) QVERIFY(item->isEnabled());
    }

    // Help Topics opens the contents whatever has the focus, unlike F1, which picks the focused
    // control's topic.
    app->mainFrame()->action(kHelpTopicsCommand)->trigger();
    QCOMPARE(platform->events, QStringList{"help contents"});
}

void ShellTest::acceleratorsWorkWhileTheFocusIsInAField_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("event");  // what the command shows first; empty for nothing
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << "open Open Format File";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << "save Settings File Name";
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "";
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "help row-plot-id";
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << "context help";
}

void ShellTest::acceleratorsWorkWhileTheFocusIsInAField() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, event);
    // Choosing delimited input and including the row brings its field edit into use; the focus
    // check below confirms that it can take the keys.
    ButtonOf(Form(), kDelimitedRadio)->click();
    ButtonOf(Form(), RowIds(PlotId).includeBox)->click();
    QLineEdit* field = EditOf(Form(), RowIds(PlotId).fieldEdit);
    field->setText("17");
    field->setFocus();
    // With the cursor in front of 17, a Ctrl+Delete handled by the edit itself would leave it
    // empty. Clear Settings leaves 0 instead, which tells the two apart.
    field->setCursorPosition(0);
    QCOMPARE(QApplication::focusWidget(), field);
    // Drops whatever the set-up recorded, so that the first event below comes from the key.
    platform->Clear();

    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // On an empty list value(0) gives an empty string, so the rows with no event check that
    // nothing was shown.
    QCOMPARE(platform->events.value(0), event);
    const FormSettings& settings = app->view()->settings();
    // New takes the input format back to -1, no choice, while Clear Settings resets the row but
    // keeps the 0 of the delimited format.
    if (key == Qt::Key_N) QCOMPARE(settings.inputFormat, -1);
    if (key == Qt::Key_Delete) {
        QCOMPARE(settings.row(PlotId).include, 0);
        QCOMPARE(field->text(), QStringLiteral("0"));  // cleared, not a word deleted
        QCOMPARE(settings.inputFormat, 0);
    }
    // No file answer is queued, so the save dialog counts as cancelled; the 17 is in the settings
    // because the form is read before the dialog's outcome matters.
    if (key == Qt::Key_S) QCOMPARE(settings.row(PlotId).fieldNumber, 17);  // Save read the form
}

void ShellTest::definitionsItemsWorkWhileTheirButtonsAreOff() {
    // The precondition of the test: the menu item has to work although the form's own button is
    // disabled.
    QVERIFY(!app->view()->control(kSpeciesDefinitionsButton)->isEnabled());
    const struct {
        int command;
        const char* caption;
    } items[] = {{kSpeciesDefinitionsCommand, "Species Definitions"},
                 {kValueDefinitionsCommand, "Tree Value Definitions"},
                 {kStatusDefinitionsCommand, "Tree Status Definitions"}};
    for (const auto& item : items) {
        QAction* action = app->mainFrame()->action(item.command);
        QVERIFY(action != nullptr && action->isEnabled());
        QString shown;
        // Has to be arranged before the trigger, which does not return until the dialog is closed;
        // by then the caption has been filled in.
        AnswerNextDialog(false, &shown);
        action->trigger();
        QCOMPARE(shown, QString(item.caption));
    }
    // The dialogs must open directly, without a message box about the options that are off.
    QVERIFY(platform->messages.empty());
}

void ShellTest::helpOpensAtTheFocusedControlsTopic() {
    struct Focus {
        int control;
        const char* topic;
    };
    const Focus cases[] = {{kInputFileNameEdit, "input-file"},
                           {kOutputFileNameEdit, "output-file"},
                           {kProcessButton, "process"},
                           {RowIds(Dbh).includeBox, "row-dbh"},
                           {kDbhUnitsList, "row-dbh"},
                           {kUseSpeciesBox, "species-definitions"},
                           {kColumnFormattedRadio, "input-format"},
                           {kPreviewButton, "preview"}};
    for (const Focus& focus : cases) {
        QWidget* control = app->view()->control(focus.control);
        // Many controls start disabled, and Qt gives no focus to a disabled widget.
        control->setEnabled(true);
        control->setFocus();
        platform->Clear();
        // Calls the handler directly; the way from the F1 key to it is covered by the accelerator
        // test.
        app->mainFrame()->OnHelp();
        // Controls of one row share a topic, as the include box and the units list of Dbh do with
        // row-dbh.
        QCOMPARE(platform->helpTopics, QStringList{QLatin1String(focus.topic)});
    }
}

void ShellTest::contextHelpModeShowsTheClickedControlsTopic() {
    QWidget* edit = app->view()->control(RowIds(CrownRatio).beginEdit);  // disabled controls have help too
    // This is the event Qt sends to a widget clicked in context-help mode; sending it by hand
    // tests the answer without entering the mode.
    QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &click);
    QVERIFY(click.isAccepted());
    QHelpEvent onLabel(QEvent::WhatsThis, QPoint(2, 2), QPoint());
    // The form's first label has no topic of its own, so the click falls back to the contents.
    QLabel* label = Form()->findChildren<QLabel*>().constFirst();
    QApplication::sendEvent(label, &onLabel);
    QCOMPARE(platform->helpTopics, (QStringList{"row-crown-ratio", "contents"}));
}

void ShellTest::helpInAMenuShowsTheHighlightedItemsTopic() {
    QMenu* file = app->mainFrame()->menuBar()->actions().constFirst()->menu();
    // popup returns at once, unlike exec, so the test can go on while the menu is open.
    file->popup(app->mainFrame()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    // Only highlights the item, as moving over it would; it does not trigger it.
    file->setActiveAction(app->mainFrame()->action(kFileOpenCommand));
    QTest::keyClick(file, Qt::Key_F1);
    QCOMPARE(platform->helpTopics, QStringList{"settings-open"});
    // F1 must close the menu too, or it would stay open in front of the help.
    QVERIFY(!file->isVisible());
    QVERIFY(platform->fileDialogs.empty());  // the command itself did not run
}

void ShellTest::helpKeysWorkInEveryDialog_data() {
    QTest::addColumn<int>("command");          // opens the dialog
    QTest::addColumn<int>("control");          // has the focus
    QTest::addColumn<QString>("topic");        // of the control
    QTest::addColumn<QString>("windowTopic");  // of the dialog, for a control without a topic
    // The dialogs number their controls as the main form does; each id is named with its meaning
    // on the form, whose topic the dialog's control must not show.
    QTest::newRow("species, row 1 (1018: the form's Save As)")
        << kSpeciesDefinitionsCommand << SpeciesRowControlIds(1).listBox << "species-codes"
        << "species-definitions";
    QTest::newRow("species, row 3 (1020: the tree count scale)")
        << kSpeciesDefinitionsCommand << SpeciesRowControlIds(3).listBox << "species-codes"
        << "species-definitions";
    QTest::newRow("species, variant list (1017: the DBH increment units)")
        << kSpeciesDefinitionsCommand << kVariantList << "species-variant"
        << "species-definitions";
    QTest::newRow("species, reference list (1062: the DBH's begin edit)")
        << kSpeciesDefinitionsCommand << kSpeciesReferenceList << "species-reference"
        << "species-definitions";
    // OK has no topic of its own, so the focused control and the label both lead to the topic of
    // the dialog.
    QTest::newRow("species, on OK") << kSpeciesDefinitionsCommand << kOkButton << "species-definitions"
                                    << "species-definitions";
    QTest::newRow("status, Live (1057: the plot id's begin edit)")
        << kStatusDefinitionsCommand << kStatusListEdits[0] << "status-live"
        << "status-definitions";
    QTest::newRow("status, Recent Mortality")
        << kStatusDefinitionsCommand << kStatusListEdits[1] << "status-recent-mortality"
        << "status-definitions";
    QTest::newRow("status, Older Dead") << kStatusDefinitionsCommand << kStatusListEdits[2] << "status-older-dead"
                                        << "status-definitions";
    QTest::newRow("status, on OK") << kStatusDefinitionsCommand << kOkButton << "status-definitions"
                                   << "status-definitions";
    QTest::newRow("value, Desirable (1065: the crown ratio's begin edit)")
        << kValueDefinitionsCommand << kValueListEdits[0] << "value-desirable"
        << "value-definitions";
    QTest::newRow("value, Acceptable") << kValueDefinitionsCommand << kValueListEdits[1] << "value-acceptable"
                                       << "value-definitions";
    QTest::newRow("value, Undesirable") << kValueDefinitionsCommand << kValueListEdits[2] << "value-undesirable"
                                        << "value-definitions";
    QTest::newRow("value, Unstockable") << kValueDefinitionsCommand << kValueListEdits[3] << "value-unstockable"
                                        << "value-definitions";
    QTest::newRow("About box") << kAppAboutCommand << kOkButton << "about"
                               << "about";
}

void ShellTest::helpKeysWorkInEveryDialog() {
    QFETCH(int, command);
    QFETCH(int, control);
    QFETCH(QString, topic);
    QFETCH(QString, windowTopic);
    bool open = false;
    bool focused = false;
    // Queued before the trigger and run by the dialog's own event loop, since the trigger call
    // does not return while the dialog is open.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Without a dialog the flag stays false, and the check after the trigger reports it.
        if (dialog == nullptr) return;
        open = true;
        QWidget* widget = FindControl(dialog, control);
        if (ShowActive(dialog) && widget != nullptr) {
            widget->setFocus();
            focused = QApplication::focusWidget() == widget;
            QTest::keyClick(widget, Qt::Key_F1);
            // Qt's help mode is not switched on in this test, so the key only records "context
            // help", and the clicks that would follow are sent as events.
            QTest::keyClick(widget, Qt::Key_F1, Qt::ShiftModifier);
            // The clicks that follow: on the control, and on a label without a topic of its own.
            QHelpEvent click(QEvent::WhatsThis, QPoint(1, 1), widget->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(widget, &click);
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // Labels with an id may have a topic; the first one with the static id has to show
                // the dialog's own.
                if (ControlId(label) != kStaticId) continue;
                QHelpEvent onLabel(QEvent::WhatsThis, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(label, &onLabel);
                break;
            }
            QVERIFY(dialog->isVisible());  // the keys did not close it
        }
        // Ends the dialog's event loop, without which the trigger below would never return.
        dialog->reject();
    });
    app->mainFrame()->action(command)->trigger();
    QVERIFY(open);
    QVERIFY(focused);
    // The order is F1, Shift+F1, the click on the control, the click on the label. For Live that
    // is help status-live, context help, help status-live, help status-definitions.
    QCOMPARE(platform->events, (QStringList{"help " + topic, "context help", "help " + topic, "help " + windowTopic}));
}

void ShellTest::helpModeEndsWithTheClickThatShowsHelp_data() {
    QTest::addColumn<int>("command");  // opens the window; 0 for a message box
    QTest::addColumn<int>("control");  // clicked in help mode; 0 for the message box's OK
    QTest::addColumn<QString>("topic");
    QTest::newRow("About box, on OK") << kAppAboutCommand << kOkButton << "about";
    QTest::newRow("status dialog, on Live") << kStatusDefinitionsCommand << kStatusListEdits[0] << "status-live";
    QTest::newRow("status dialog, on OK") << kStatusDefinitionsCommand << kOkButton << "status-definitions";
    QTest::newRow("value dialog, on Cancel") << kValueDefinitionsCommand << kCancelButton << "value-definitions";
    // A message box is built by the test itself, so it has neither a command nor a control id.
    QTest::newRow("a message box, on OK") << 0 << 0 << "process";
}

void ShellTest::helpModeEndsWithTheClickThatShowsHelp() {
    QFETCH(int, command);
    QFETCH(int, control);
    QFETCH(QString, topic);
    // The test follows the mode through QWhatsThis, so it must really be entered and not just
    // recorded.
    platform->realContextHelpMode = true;
    // The callback only notes what it sees, and the checks come after the window has closed: a
    // failing QVERIFY inside it would leave just the callback, with the window still open.
    struct {
        bool open = false;
        bool modeEntered = false;
        bool openAfterClick = false;
        bool modeLeft = false;
        bool closedByEsc = false;
    } seen;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) return;
        seen.open = ShowActive(window);
        auto* box = qobject_cast<QMessageBox*>(window);
        // A message box makes its own buttons, which are found by their role; in the other windows
        // the control is found by its id.
        QWidget* target = box != nullptr ? box->button(QMessageBox::Ok) : FindControl(window, control);
        if (seen.open && target != nullptr) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
            seen.modeEntered = QWhatsThis::inWhatsThisMode();
            // In help mode this click asks for help on the target and must not press it, or OK
            // would close the window.
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            seen.openAfterClick = window->isVisible();  // the click pressed nothing
            seen.modeLeft = !QWhatsThis::inWhatsThisMode();
            // While help mode is on, Qt uses Esc to leave the mode. One press closing the window
            // therefore shows that the mode had ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // closes at the first press
            seen.closedByEsc = !window->isVisible();
        }
        // Tidies up for a run that went wrong halfway: the mode belongs to the whole application,
        // and a window left open would keep exec from returning.
        QWhatsThis::leaveWhatsThisMode();
        if (window->isVisible()) window->close();
    });
    if (command != 0) {
        app->mainFrame()->action(command)->trigger();
    } else {
        // Made directly, because the scripted platform answers message boxes without ever showing
        // one.
        FittingMessageBox box(QMessageBox::Information, QStringLiteral("Done"), QStringLiteral("Processing Complete"),
                              app->mainFrame());
        // The box has no place in the topic tables, so its topic travels with it as a property.
        box.setProperty(kHelpTopicProperty, QStringLiteral("process"));
        box.exec();
    }
    QVERIFY(seen.open);
    QVERIFY(seen.modeEntered);
    // Exactly two events: the click shows one topic, and leaving the mode adds nothing.
    QCOMPARE(platform->events, (QStringList{"context help", "help " + topic}));
    QVERIFY(seen.openAfterClick);
    QVERIFY(seen.modeLeft);
    QVERIFY(seen.closedByEsc);
}

void ShellTest::helpModeInTheMainWindowEndsWithItsClick() {
    platform->realContextHelpMode = true;
    QWidget* browse = app->view()->control(kBrowseInputButton);
    // Sent to the edit that has the neighbouring Browse button; both have the topic input-file.
    QTest::keyClick(app->view()->control(kInputFileNameEdit), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(browse, Qt::LeftButton);
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QCOMPARE(platform->events, (QStringList{"context help", "help input-file"}));  // Browse did not run
    // With the mode over, the same click on the same button opens the file dialog, which is
    // cancelled because no answer is queued.
    QTest::mouseClick(browse, Qt::LeftButton);                                     // the next click presses it
    QCOMPARE(platform->events, (QStringList{"context help", "help input-file", "open Open Input Data File"}));
}

void ShellTest::helpKeysWorkInThePreview() {
    // The preview is not modal, so the trigger returns and the test can work on the window without
    // a queued callback.
    app->mainFrame()->action(kPreviewCommand)->trigger();
    PreviewWindow* preview = app->view()->previewWindow();
    QVERIFY(ShowActive(preview));
    preview->refreshButton()->setFocus();
    // Opening the preview may have recorded events of its own; only those of the two keys are
    // compared.
    platform->Clear();
    QTest::keyClick(preview->refreshButton(), Qt::Key_F1);
    QTest::keyClick(preview->refreshButton(), Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(platform->events, (QStringList{"help preview", "context help"}));
}

void ShellTest::everyHelpTopicIsInTheHelpFile() {
    QFile file(HelpFilePath(QStringLiteral(TALLYFORM_BUILD_FOLDER)));  // the file the built program opens
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QSet<QString> anchors;
    // Captures the value of each name attribute, so name="process" yields process.
    const QRegularExpression name(QStringLiteral("name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : name.globalMatch(html)) anchors.insert(match.captured(1));
    // Collected rather than checked one by one, so that a single failure names all missing topics.
    QStringList missing;
    for (const HelpTopicResource& entry : kHelpTopics) {
        if (!anchors.contains(TextToQString(entry.topic))) missing << TextToQString(entry.topic);
    }
    // The attribute rows keep their topics in a table of their own, and the summary topic is in
    // neither table, so each source is looked up separately.
    for (const AttributeInfo& info : kAttributes) {
        if (!anchors.contains(TextToQString(info.helpTopic))) missing << TextToQString(info.helpTopic);
    }
    if (!anchors.contains(TextToQString(kSummaryTopic))) missing << TextToQString(kSummaryTopic);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    // Every control the user can reach has a topic of its own.
    for (QWidget* widget : Form()->findChildren<QWidget*>()) {
        const int id = ControlId(widget);
        // Static texts and widgets that never take the focus are left out, as F1 cannot be pressed
        // on them.
        if (id != kStaticId && widget->focusPolicy() != Qt::NoFocus) {
            QVERIFY2(!HelpTopicFor(kMainFormTemplate, id).isEmpty(), qPrintable(QString::number(id)));
        }
    }
}

void ShellTest::aboutBoxShowsTheVersionAndClosesWithOk() {
    QStringList texts;
    QString caption;
    bool closed = false;
    // Runs inside the About box's event loop. The texts are copied out here because the box is
    // gone when the trigger returns.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (about == nullptr) return;
        caption = about->windowTitle();
        for (const QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
        // Measured while the box is on screen with its final layout; the entries join the label
        // texts and are told apart by " needs ".
        texts << ClippedTexts(about);
        FindControl<QPushButton>(about, kOkButton)->click();
        closed = !about->isVisible();
    });
    app->mainFrame()->action(kAppAboutCommand)->trigger();
    QVERIFY(closed);
    QCOMPARE(caption, QStringLiteral("About Tallyform"));
    QVERIFY(texts.contains(QStringLiteral("Tallyform Version 04.08.10")));
    QVERIFY(
        texts.contains(QStringLiteral("For help with this application select \"Help Topics\" from the Help menu.")));
    // An empty filter result means that no label, button or group title is cut off.
    QVERIFY2(texts.filter(QStringLiteral(" needs ")).isEmpty(),
             qPrintable(texts.filter(QStringLiteral(" needs ")).join("; ")));
    // The application version is a number separate from the one in the box, and both are pinned
    // here.
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.3.0.0"));
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("Untitled - Tallyform"));
}

void ShellTest::windowFitsTheFormWithoutGrowing() {
    // What the frame adds around the view, such as the menu bar and borders.
    const QSize chrome = app->mainFrame()->size() - app->view()->size();
    const QSize form = Form()->size();
    // An upper limit, not an exact size: with a form of 600 and 10 around it the frame may be at
    // most 610 wide, but it may be narrower.
    QVERIFY(app->mainFrame()->width() <= form.width() + chrome.width());
    QVERIFY(app->mainFrame()->height() <= form.height() + chrome.height());
    const QSize before = app->mainFrame()->size();
    app->mainFrame()->resize(before / 2);
    // Asked to fit the full form while at half size, the frame has to keep its size.
    app->mainFrame()->FitToForm(form);
    QCOMPARE(app->mainFrame()->size(), before / 2);  // never enlarged; the form scrolls
}

void ShellTest::noTextIsClipped() {
    // Hidden controls are measured as well, so a text that appears only with another choice on the
    // form is covered too.
    const QStringList clipped = ClippedTexts(Form());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
