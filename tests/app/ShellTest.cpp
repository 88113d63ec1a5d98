#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/AboutDlg.h"
#include "app/ContextHelp.h"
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
        texts << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + QStringLiteral(" = ") +
                                              action->property(kCommandIdProperty).toString());
    }
    return texts;
}

// Controls whose text does not fit their rectangle at the current font.
QStringList ClippedTexts(const QWidget* root) {
    QStringList clipped;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        QString text;
        QSize needed;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->pixmap().isNull()) {
            text = label->text();
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->fontMetrics().size(0, text);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // The width the style asks for, and one line of text in the height.
            text = button->text();
            needed = QSize(button->sizeHint().width(), button->fontMetrics().height());
            if (text.isEmpty()) continue;
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            text = group->title();
            needed = QSize(group->fontMetrics().horizontalAdvance(text), 0);
        } else {
            continue;
        }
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
    void helpKeysWorkInThePreview();
    void everyHelpTopicIsInTheHelpFile();
    void aboutBoxShowsTheVersionAndClosesWithOk();
    void windowFitsTheFormWithoutGrowing();
    void noTextIsClipped();

private:
    QWidget* Form() const { return app->view()->form(); }

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
};

void ShellTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void ShellTest::cleanup() {
    app.reset();
    platform.reset();
}

void ShellTest::menusHoldEveryItemInOrder() {
    const QList<QAction*> menus = app->mainFrame()->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
    QCOMPARE(MenuTexts(menus[0]->menu()),
             (QStringList{"&New\tCtrl+N = 57600", "-", "&Open Settings...\tCtrl+O = 57601",
                          "&Save Settings\tCtrl+S = 57603", "Save Settings &As... = 57604", "-", "E&xit = 57665"}));
    QCOMPARE(menus[1]->text(), QStringLiteral("&Edit"));
    QCOMPARE(MenuTexts(menus[1]->menu()),
             (QStringList{"&Clear Settings\tCtrl+Del = 57633", "-", "Define &Species Codes = 32773",
                          "Define &Value Class Codes = 32774", "Define S&tatus Codes = 32775", "-",
                          "&Preview Mapping = 32800", "Check &Whole File = 32801", "&Detect Fields from Header = 32900"}));
    QCOMPARE(menus[2]->text(), QStringLiteral("&Help"));
    QCOMPARE(MenuTexts(menus[2]->menu()),
             (QStringList{"&Help Topics = 57667", "-", "&About Tallyform... = 57664"}));
    for (const QAction* menu : menus) {
        for (const QAction* item : menu->menu()->actions()) QVERIFY(item->isEnabled());
    }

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
    ButtonOf(Form(), kDelimitedRadio)->click();
    ButtonOf(Form(), RowIds(PlotId).includeBox)->click();
    QLineEdit* field = EditOf(Form(), RowIds(PlotId).fieldEdit);
    field->setText("17");
    field->setFocus();
    field->setCursorPosition(0);
    QCOMPARE(QApplication::focusWidget(), field);
    platform->Clear();

    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(platform->events.value(0), event);
    const FormSettings& settings = app->view()->settings();
    if (key == Qt::Key_N) QCOMPARE(settings.inputFormat, -1);
    if (key == Qt::Key_Delete) {
        QCOMPARE(settings.row(PlotId).include, 0);
        QCOMPARE(field->text(), QStringLiteral("0"));  // cleared, not a word deleted
        QCOMPARE(settings.inputFormat, 0);
    }
    if (key == Qt::Key_S) QCOMPARE(settings.row(PlotId).fieldNumber, 17);  // Save read the form
}

void ShellTest::definitionsItemsWorkWhileTheirButtonsAreOff() {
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
        AnswerNextDialog(false, &shown);
        action->trigger();
        QCOMPARE(shown, QString(item.caption));
    }
    QVERIFY(platform->messages.empty());
}

void ShellTest::helpOpensAtTheFocusedControlsTopic() {
    struct Focus { int control; const char* topic; };
    const Focus cases[] = {{kInputFileNameEdit, "input-file"}, {kOutputFileNameEdit, "output-file"},
                           {kProcessButton, "process"}, {RowIds(Dbh).includeBox, "row-dbh"},
                           {kDbhUnitsList, "row-dbh"}, {kUseSpeciesBox, "species-definitions"},
                           {kColumnFormattedRadio, "input-format"}, {kPreviewButton, "preview"}};
    for (const Focus& focus : cases) {
        QWidget* control = app->view()->control(focus.control);
        control->setEnabled(true);
        control->setFocus();
        platform->Clear();
        app->mainFrame()->OnHelp();
        QCOMPARE(platform->helpTopics, QStringList{QLatin1String(focus.topic)});
    }
}

void ShellTest::contextHelpModeShowsTheClickedControlsTopic() {
    QWidget* edit = app->view()->control(RowIds(CrownRatio).beginEdit);  // disabled controls have help too
    QHelpEvent click(QEvent::WhatsThis, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &click);
    QVERIFY(click.isAccepted());
    QHelpEvent onLabel(QEvent::WhatsThis, QPoint(2, 2), QPoint());
    QLabel* label = Form()->findChildren<QLabel*>().constFirst();
    QApplication::sendEvent(label, &onLabel);
    QCOMPARE(platform->helpTopics, (QStringList{"row-crown-ratio", "contents"}));
}

void ShellTest::helpInAMenuShowsTheHighlightedItemsTopic() {
    QMenu* file = app->mainFrame()->menuBar()->actions().constFirst()->menu();
    file->popup(app->mainFrame()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(app->mainFrame()->action(kFileOpenCommand));
    QTest::keyClick(file, Qt::Key_F1);
    QCOMPARE(platform->helpTopics, QStringList{"settings-open"});
    QVERIFY(!file->isVisible());
    QVERIFY(platform->fileDialogs.empty());  // the command itself did not run
}

void ShellTest::helpKeysWorkInEveryDialog_data() {
    QTest::addColumn<int>("command");  // opens the dialog
    QTest::addColumn<int>("control");  // has the focus
    QTest::addColumn<QString>("topic");
    QTest::newRow("species, in a row") << kSpeciesDefinitionsCommand << SpeciesRowControlIds(3).listBox << "species-definitions";
    QTest::newRow("species, on OK") << kSpeciesDefinitionsCommand << kOkButton << "species-definitions";
    QTest::newRow("status") << kStatusDefinitionsCommand << kStatusListEdits[1] << "status-definitions";
    QTest::newRow("value") << kValueDefinitionsCommand << kValueListEdits[3] << "value-definitions";
    QTest::newRow("About box") << kAppAboutCommand << kOkButton << "about";
}

void ShellTest::helpKeysWorkInEveryDialog() {
    QFETCH(int, command);
    QFETCH(int, control);
    QFETCH(QString, topic);
    bool open = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        open = true;
        QWidget* focused = FindControl(dialog, control);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_F1);
        QTest::keyClick(focused, Qt::Key_F1, Qt::ShiftModifier);
        // The click that follows: on a label, which has no topic of its own.
        QLabel* label = dialog->findChildren<QLabel*>().constLast();
        QHelpEvent click(QEvent::WhatsThis, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(label, &click);
        QVERIFY(dialog->isVisible());  // the keys did not close it
        dialog->reject();
    });
    app->mainFrame()->action(command)->trigger();
    QVERIFY(open);
    QCOMPARE(platform->events, (QStringList{"help " + topic, "context help", "help " + topic}));
}

void ShellTest::helpKeysWorkInThePreview() {
    app->mainFrame()->action(kPreviewCommand)->trigger();
    PreviewWindow* preview = app->view()->previewWindow();
    QVERIFY(ShowActive(preview));
    preview->refreshButton()->setFocus();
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
    const QRegularExpression name(QStringLiteral("name=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : name.globalMatch(html)) anchors.insert(match.captured(1));
    QStringList missing;
    for (const HelpTopicResource& entry : kHelpTopics) {
        if (!anchors.contains(TextToQString(entry.topic))) missing << TextToQString(entry.topic);
    }
    for (const AttributeInfo& info : kAttributes) {
        if (!anchors.contains(TextToQString(info.helpTopic))) missing << TextToQString(info.helpTopic);
    }
    if (!anchors.contains(TextToQString(kSummaryTopic))) missing << TextToQString(kSummaryTopic);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    // Every control the user can reach has a topic of its own.
    for (QWidget* widget : Form()->findChildren<QWidget*>()) {
        const int id = ControlId(widget);
        if (id != kStaticId && widget->focusPolicy() != Qt::NoFocus) {
            QVERIFY2(!HelpTopicForId(id).isEmpty(), qPrintable(QString::number(id)));
        }
    }
}

void ShellTest::aboutBoxShowsTheVersionAndClosesWithOk() {
    QStringList texts;
    QString caption;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (about == nullptr) return;
        caption = about->windowTitle();
        for (const QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
        texts << ClippedTexts(about);
        FindControl<QPushButton>(about, kOkButton)->click();
        closed = !about->isVisible();
    });
    app->mainFrame()->action(kAppAboutCommand)->trigger();
    QVERIFY(closed);
    QCOMPARE(caption, QStringLiteral("About Tallyform"));
    QVERIFY(texts.contains(QStringLiteral("Tallyform Version 04.08.10")));
    QVERIFY(texts.contains(QStringLiteral("For help with this application select \"Help Topics\" from the Help menu.")));
    QVERIFY2(texts.filter(QStringLiteral(" needs ")).isEmpty(), qPrintable(texts.filter(QStringLiteral(" needs ")).join("; ")));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.3.0.0"));
    QCOMPARE(app->mainFrame()->windowTitle(), QStringLiteral("Untitled - Tallyform"));
}

void ShellTest::windowFitsTheFormWithoutGrowing() {
    const QSize chrome = app->mainFrame()->size() - app->view()->size();
    const QSize form = Form()->size();
    QVERIFY(app->mainFrame()->width() <= form.width() + chrome.width());
    QVERIFY(app->mainFrame()->height() <= form.height() + chrome.height());
    const QSize before = app->mainFrame()->size();
    app->mainFrame()->resize(before / 2);
    app->mainFrame()->FitToForm(form);
    QCOMPARE(app->mainFrame()->size(), before / 2);  // never enlarged; the form scrolls
}

void ShellTest::noTextIsClipped() {
    const QStringList clipped = ClippedTexts(Form());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
