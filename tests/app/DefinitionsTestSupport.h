#ifndef TALLYFORM_TESTS_APP_DEFINITIONSTESTSUPPORT_H
#define TALLYFORM_TESTS_APP_DEFINITIONSTESTSUPPORT_H

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string>

#include "app/DialogBuilder.h"
#include "engine/TreeDataConverter.h"

// What the tests of the definitions dialogs share: running a definitions command while a script acts
// on its modal dialog, the checks that nothing in a dialog is clipped, and a record converted
// through the engine with every translation switched on.

// Runs `command`, which opens a modal dialog of type Dialog; `act` is called once the dialog shows
// and should close it. A dialog that `act` leaves open is cancelled, so a failing test cannot wait
// for a user. Returns whether `act` ran.
template <typename Dialog>
bool RunDialog(const std::function<void()>& command, const std::function<void(Dialog*)>& act) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        ran = true;
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    command();
    return ran;
}

// The ids of the controls that Tab visits, in the order it visits them, starting at the dialog's
// first control.
inline QList<int> TabOrder(QWidget* dialog) {
    QList<int> ids;
    QWidget* widget = dialog;
    do {
        widget = widget->nextInFocusChain();
        if (widget != dialog && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(dialog)) {
            ids << ControlId(widget);
        }
    } while (widget != dialog);
    return ids;
}

// Fails the test for every control of `dialog` that shows less than all of its text, that is too
// low for its font, or that reaches outside the dialog.
inline void VerifyNothingClipped(QWidget* dialog) {
    const QRect inside = dialog->rect();
    for (QWidget* widget : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisibleTo(dialog)) continue;
        const QString what = QStringLiteral("control %1 \"%2\"").arg(ControlId(widget)).arg(widget->objectName());
        QVERIFY2(inside.contains(widget->geometry()), qPrintable(what + " reaches outside the dialog"));
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QRect text = label->contentsRect();
            const QString message = what + ": " + label->text();
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(message));
            } else {
                QVERIFY2(metrics.horizontalAdvance(label->text()) <= text.width(), qPrintable(message));
                QVERIFY2(metrics.height() <= text.height(), qPrintable(message));
            }
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // The caption fits inside the button's frame and margins.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            QVERIFY2(metrics.horizontalAdvance(button->text()) + 2 * (margin + frame) <= button->width(),
                     qPrintable(what));
            QVERIFY2(metrics.height() + 2 * frame <= button->height(), qPrintable(what));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // A line of text fits inside the frame.
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            QVERIFY2(metrics.height() <= contents.height(), qPrintable(what));
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            QVERIFY2(list->minimumSizeHint().height() <= list->height(), qPrintable(what));
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QRect field =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i) {
                QVERIFY2(metrics.horizontalAdvance(list->itemText(i)) <= field.width(),
                         qPrintable(what + ": " + list->itemText(i)));
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QVERIFY2(metrics.horizontalAdvance(group->title()) < group->width(), qPrintable(what));
        }
    }
}

// Converts one record whose only texts are the given species, status and value codes, with every
// translation switched on. Returns ConversionSucceeded or the failing attribute; the converted
// record is converter->record().
inline int ConvertCodes(TreeDataConverter* converter, std::string_view species, std::string_view status,
                        std::string_view value) {
    ConversionRequest request;
    for (TreeAttribute attribute : {TreeAttribute::StatusCode, TreeAttribute::SpeciesCode, TreeAttribute::ValueClass}) {
        request.include[Slot(attribute)] = 1;
        request.option[Slot(attribute)] = 1;
    }
    FieldTexts texts{};
    texts[Slot(TreeAttribute::SpeciesCode)] = species;
    texts[Slot(TreeAttribute::StatusCode)] = status;
    texts[Slot(TreeAttribute::ValueClass)] = value;
    return converter->ConvertRecord(texts, request);
}

// The GRM species code of the record last converted.
inline std::string ConvertedSpecies(const TreeDataConverter& converter) {
    return std::string(converter.record().speciesCode, converter.record().speciesLength);
}

#endif
