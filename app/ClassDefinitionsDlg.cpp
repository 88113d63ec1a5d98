/*
 * Copies classLists into the boxes when exec starts and back only in accept, so a cancelled run
 * leaves classLists as it was. Box i and list i belong to the same class, in the order of the ids
 * given to the constructor.
 */
#include "app/ClassDefinitionsDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/DialogBuilder.h"
#include "app/DialogUnits.h"
#include "app/QtText.h"
#include "resources/DefinitionsIds.h"

CClassDefinitionsDlg::CClassDefinitionsDlg(const DialogTemplate& dialog, std::span<const int> boxIds, QWidget* parent)
    : QDialog(parent), classLists(boxIds.size()) {
    const DialogUnits units(font());
    DialogBuilder(units).Build(dialog, this);
    setFixedSize(units.ToPixels(dialog.size));
    for (int id : boxIds) boxes_.push_back(FindControl<QLineEdit>(this, id));
    okButton_ = FindControl<QPushButton>(this, kOkButton);
    cancelButton_ = FindControl<QPushButton>(this, kCancelButton);
    // Enter presses the focused button, else OK.
    okButton_->setAutoDefault(true);
    cancelButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &CClassDefinitionsDlg::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &CClassDefinitionsDlg::reject);
}

int CClassDefinitionsDlg::exec() {
    // Filling the boxes on each run discards text left from a cancelled one. classLists needs at
    // least one entry per box; the constructor sizes it so.
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(TextToQString(classLists[i]));
    okButton_->setFocus(Qt::OtherFocusReason);
    return QDialog::exec();
}

void CClassDefinitionsDlg::accept() {
    // This comes before QDialog::accept, so the lists are current when exec returns.
    for (size_t i = 0; i < boxes_.size(); ++i) classLists[i] = TextFromQString(boxes_[i]->text());
    QDialog::accept();
}
