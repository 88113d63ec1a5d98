/*
 * Drives the two class definition dialogs, status and value, with simulated keys and clicks and
 * checks what ends up in the stored code lists and in the engine's translation. Both dialogs go
 * through the same test bodies; what differs between them sits in a table of expectations and
 * function pointers. A typical test fills the lists with known codes, opens the dialog through its
 * command, acts on it in a callback, then reads the lists back and converts single codes. The
 * definitions belong to the converter, so an edit made in the dialog can be seen in the next
 * conversion.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/DefinitionsTestSupport.h"
#include "app/DefinitionsCommands.h"
#include "app/StatusDefinitionsDlg.h"
#include "app/ValueDefinitionsDlg.h"
#include "engine/TreeDataConverter.h"

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// One of the two class dialogs as the tests drive it.
struct ClassDialogCase {
    const char* name;
    void (*command)(QWidget*, CodeDefinitions*);
    QString caption;
    // Indexed by class, and its length is the class count. labels and grmCodes run parallel to it
    // and need one entry per class in the same order.
    std::vector<int> boxIds;
    QStringList labels;
    QList<int> tabOrder;
    // Plain function pointers, so the lambdas that fill get and set cannot capture anything.
    std::string (*get)(const CodeDefinitions&, int);
    void (*set)(CodeDefinitions*, int, std::string);
    // The class number that a record converted through the engine shows for a code; -1 when the record
    // fails. An untranslated code of letters reads as 0.
    int (*converted)(TreeDataConverter*, std::string_view code);
    // The number expected from converted for a code of class i. It is not the index: status class
    // 1 reads as 7.
    std::vector<int> grmCodes;
};

// Passes the code as the status and leaves the value empty. The -1 keeps a failed conversion apart
// from the 0 of an unknown code.
int ConvertedStatus(TreeDataConverter* converter, std::string_view code) {
    return ConvertCodes(converter, "DF", code, "") == ConversionSucceeded ? converter->record().statusCode : -1;
}

int ConvertedValue(TreeDataConverter* converter, std::string_view code) {
    return ConvertCodes(converter, "DF", "", code) == ConversionSucceeded ? converter->record().valueClass : -1;
}

// Initialized by position, so the entries must follow the member order of ClassDialogCase.
const ClassDialogCase kStatus = {
    "status",
    EditStatusDefinitions,
    "Tree Status Definitions",
    {1057, 1058, 1059},
    {"Live", "Recent Mortality", "Older Dead"},
    {kOkId, 1057, 1058, 1059},
    [](const CodeDefinitions& d, int i) { return d.GetStatusCodes(StatusClass(i)); },
    [](CodeDefinitions* d, int i, std::string list) { d->SetStatusCodes(StatusClass(i), std::move(list)); },
    ConvertedStatus,
    {1, 7, 9},
};

// Unlike the status case, the tab order here includes the Cancel button.
const ClassDialogCase kValue = {
    "value",
    EditValueDefinitions,
    "Tree Value Definitions",
    {1065, 1066, 1067, 1068},
    {"Desirable", "Acceptable", "Undesirable", "Unstockable"},
    {kOkId, kCancelId, 1065, 1066, 1067, 1068},
    [](const CodeDefinitions& d, int i) { return d.GetValueCodes(ValueCategory(i)); },
    [](CodeDefinitions* d, int i, std::string list) { d->SetValueCodes(ValueCategory(i), std::move(list)); },
    ConvertedValue,
    {1, 2, 3, 8},
};

const ClassDialogCase* const kCases[] = {&kStatus, &kValue};

int ClassCount(const ClassDialogCase& c) { return static_cast<int>(c.boxIds.size()); }

// Class i holds "c<i>a,c<i>b".
void FillClasses(const ClassDialogCase& c, CodeDefinitions* definitions) {
    for (int i = 0; i < ClassCount(c); ++i)
        c.set(definitions, i, "c" + std::to_string(i) + "a,c" + std::to_string(i) + "b");
    // Runs once, after the last list is set, so the tables are built from the complete set. The
    // cancel test relies on these codes translating before any dialog stores something.
    definitions->RebuildTables();
}

// Returns copies in class order, so a snapshot taken before the dialog runs stays as it was for
// the later comparison.
std::vector<std::string> Stored(const ClassDialogCase& c, const CodeDefinitions& definitions) {
    std::vector<std::string> lists;
    for (int i = 0; i < ClassCount(c); ++i) lists.push_back(c.get(definitions, i));
    return lists;
}

QLineEdit* Box(QWidget* dialog, const ClassDialogCase& c, int i) { return FindControl<QLineEdit>(dialog, c.boxIds[i]); }

// Replaces the whole content through key events. The selection makes the first key overwrite the
// old text; an empty text has no keys to send, so Delete has to clear the box.
void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
}

}  // namespace

// QTest runs each private slot as a test. A slot loops over both dialogs and returns at the first
// failed check of its own, so a failing status case keeps the value case from running.
class ClassDefinitionsDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheStoredListsWithItsLabelsAndTabOrder();
    void okStoresExactlyWhatWasTypedAndTheEngineTranslatesWithIt();
    void okWithoutEditingStoresTheListsUnchanged();
    void cancelChangesNothing();
    void nothingIsClippedAndTheSizeIsFixed();
};

void ClassDefinitionsDlgTest::opensOnTheStoredListsWithItsLabelsAndTabOrder() {
    for (const ClassDialogCase* c : kCases) {
        QWidget owner;
        TreeDataConverter converter;
        FillClasses(*c, &converter.definitions());
        // A failed check inside the callback returns from the callback only, not from the test.
        // The case name is the message that tells which dialog failed.
        QVERIFY2(RunDialog<CClassDefinitionsDlg>(
                     [&] { c->command(&owner, &converter.definitions()); },
                     [c](CClassDefinitionsDlg* dialog) {
                         QCOMPARE(dialog->windowTitle(), c->caption);
                         QCOMPARE(ControlId(dialog->focusWidget()), kOkId);
                         QCOMPARE(TabOrder(dialog), c->tabOrder);
                         for (int i = 0; i < ClassCount(*c); ++i) {
                             QLineEdit* box = Box(dialog, *c, i);
                             QCOMPARE(box, dialog->classBox(i));
                             // arg replaces both %1 markers with the same number, so class 2
                             // expects "c2a,c2b".
                             QCOMPARE(box->text(), QStringLiteral("c%1a,c%1b").arg(i));
                             // The class's label stands to the left of its box, on its line, ending before it.
                             bool labelled = false;
                             for (QLabel* label : dialog->findChildren<QLabel*>()) {
                                 if (label->text() != c->labels[i]) continue;
                                 // Label and box geometry are compared directly, which needs both
                                 // to have the same parent. right() is left plus width minus one:
                                 // a label at 10 with width 50 ends at 59 and passes with a box
                                 // starting at 60.
                                 labelled = label->geometry().right() < box->geometry().left() &&
                                            box->geometry().top() <= label->geometry().center().y() &&
                                            label->geometry().center().y() <= box->geometry().bottom() &&
                                            (label->alignment() & Qt::AlignRight);
                             }
                             QVERIFY2(labelled, qPrintable(c->labels[i]));
                         }
                     }),
                 c->name);
    }
}

void ClassDefinitionsDlgTest::okStoresExactlyWhatWasTypedAndTheEngineTranslatesWithIt() {
    for (const ClassDialogCase* c : kCases) {
        QWidget owner;
        TreeDataConverter converter;
        FillClasses(*c, &converter.definitions());
        const int last = ClassCount(*c) - 1;
        QVERIFY2(RunDialog<CClassDefinitionsDlg>([&] { c->command(&owner, &converter.definitions()); },
                                                 [c, last](CClassDefinitionsDlg* dialog) {
                                                     // Three kinds of input: an emptied list, a list with
                                                     // spaces around a comma and mixed case, and a
                                                     // trailing comma.
                                                     Type(Box(dialog, *c, 0), QString());
                                                     Type(Box(dialog, *c, 1), QStringLiteral("x , y,Zz"));
                                                     Type(Box(dialog, *c, last), QStringLiteral("q,"));
                                                     QTest::keyClick(Box(dialog, *c, last),
                                                                     Qt::Key_Return);  // the default button
                                                 }),
                 c->name);
        const std::vector<std::string> stored = Stored(*c, converter.definitions());
        QCOMPARE(stored.front(), std::string());
        QCOMPARE(stored[1], std::string("x , y,Zz"));
        QCOMPARE(stored.back(), std::string("q,"));
        // Only the value dialog has a class left untouched: last is 3 there, while in the status
        // dialog class 2 is itself the last one and holds "q,".
        if (last > 2) QCOMPARE(stored[2], std::string("c2a,c2b"));

        // The tables follow: the emptied first class no longer knows its codes, spaces belong to a code.
        QCOMPARE(c->converted(&converter, "c0a"), 0);
        // The list splits at commas into "x ", " y" and "Zz", so " y" is found and "y" alone is
        // not. The test does not rebuild the tables itself; accepting the dialog has to do that.
        QCOMPARE(c->converted(&converter, " y"), c->grmCodes[1]);
        QCOMPARE(c->converted(&converter, "Zz"), c->grmCodes[1]);
        QCOMPARE(c->converted(&converter, "y"), 0);
        QCOMPARE(c->converted(&converter, "q"), c->grmCodes[last]);
        QCOMPARE(c->converted(&converter, ""), 0);  // an empty item is no code: the empty text reads 0
    }
}

void ClassDefinitionsDlgTest::okWithoutEditingStoresTheListsUnchanged() {
    for (const ClassDialogCase* c : kCases) {
        QWidget owner;
        TreeDataConverter converter;
        FillClasses(*c, &converter.definitions());
        const std::vector<std::string> before = Stored(*c, converter.definitions());
        QVERIFY2(RunDialog<CClassDefinitionsDlg>([&] { c->command(&owner, &converter.definitions()); },
                                                 [](CClassDefinitionsDlg* dialog) {
                                                     // Accepts with the mouse, where the previous test
                                                     // uses the Return key.
                                                     QTest::mouseClick(FindControl<QPushButton>(dialog, kOkId),
                                                                       Qt::LeftButton);
                                                 }),
                 c->name);
        QVERIFY2(Stored(*c, converter.definitions()) == before, c->name);
        QCOMPARE(c->converted(&converter, "c1b"), c->grmCodes[1]);
    }
}

void ClassDefinitionsDlgTest::cancelChangesNothing() {
    for (const ClassDialogCase* c : kCases) {
        // Cancel button, Esc, close box, Enter on the focused Cancel button.
        for (int way = 0; way < 4; ++way) {
            // A new owner for each way keeps the dialog count at the end limited to this way's two
            // openings.
            QWidget owner;
            TreeDataConverter converter;
            FillClasses(*c, &converter.definitions());
            const std::vector<std::string> before = Stored(*c, converter.definitions());
            QVERIFY2(RunDialog<CClassDefinitionsDlg>(
                         [&] { c->command(&owner, &converter.definitions()); },
                         [c, way](CClassDefinitionsDlg* dialog) {
                             // Leaves an unsaved edit in the box, so that each way of closing has
                             // something to discard.
                             Type(Box(dialog, *c, 0), QStringLiteral("abandoned"));
                             if (way == 0)
                                 QTest::mouseClick(FindControl<QPushButton>(dialog, kCancelId), Qt::LeftButton);
                             if (way == 1) QTest::keyClick(Box(dialog, *c, 0), Qt::Key_Escape);
                             if (way == 2) dialog->close();
                             if (way == 3) {
                                 // With the focus on Cancel, Return must press that button and not
                                 // the default one, which would store "abandoned".
                                 FindControl<QPushButton>(dialog, kCancelId)->setFocus();
                                 QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
                             }
                             // Checked while still in the callback, so a way that fails to close
                             // the dialog is reported here.
                             QVERIFY(!dialog->isVisible());
                         }),
                     c->name);
            QVERIFY2(Stored(*c, converter.definitions()) == before, c->name);
            QCOMPARE(c->converted(&converter, "c0a"), c->grmCodes[0]);
            QCOMPARE(c->converted(&converter, "abandoned"), 0);

            // The next opening starts from what is stored, in the same dialog.
            QVERIFY(RunDialog<CClassDefinitionsDlg>([&] { c->command(&owner, &converter.definitions()); },
                                                    [c](CClassDefinitionsDlg* dialog) {
                                                        // The box held "abandoned" when the dialog was
                                                        // closed, so a reused dialog must load its boxes
                                                        // again on each opening.
                                                        QCOMPARE(Box(dialog, *c, 0)->text(), QStringLiteral("c0a,c0b"));
                                                    }));
            // Two openings must leave one dialog under the owner; creating a new one each time
            // would give 2.
            QCOMPARE(owner.findChildren<CClassDefinitionsDlg*>().size(), 1);
        }
    }
}

void ClassDefinitionsDlgTest::nothingIsClippedAndTheSizeIsFixed() {
    for (const ClassDialogCase* c : kCases) {
        QWidget owner;
        TreeDataConverter converter;
        // The lists are not filled here, so the layout is checked with the definitions a new
        // converter starts with.
        QVERIFY2(RunDialog<CClassDefinitionsDlg>([&] { c->command(&owner, &converter.definitions()); },
                                                 [](CClassDefinitionsDlg* dialog) {
                                                     VerifyNothingClipped(dialog);
                                                     // Equal minimum and maximum sizes are what stops the
                                                     // user from resizing the dialog.
                                                     QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
                                                     QCOMPARE(dialog->size(), dialog->minimumSize());
                                                 }),
                 c->name);
    }
}

// Supplies a main that creates the application object widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ClassDefinitionsDlgTest)
#include "ClassDefinitionsDlgTest.moc"
