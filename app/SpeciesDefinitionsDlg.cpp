#include "app/SpeciesDefinitionsDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

#include "app/DialogBuilder.h"
#include "app/DialogUnits.h"
#include "app/QtText.h"
#include "definitions/SpeciesReference.h"
#include "resources/DefinitionsIds.h"
#include "resources/SpeciesDefinitionsTemplate.h"

static_assert(kSpeciesDialogRows == kSpeciesRowCount, "the dialog has a row for every species row");

namespace {

// Every variant has at least this many species, so the list boxes of these first rows stay enabled.
constexpr int kAlwaysEnabledRows = 8;

// Gives a drop-down list the height its font needs and lets it open below itself, about
// `droppedHeight` pixels down from its top, whatever the style would do with a long list.
void SetDroppedHeight(QComboBox* list, int droppedHeight) {
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    list->resize(list->width(), std::max(list->height(), list->minimumSizeHint().height()));
    const int entryHeight = std::max(1, list->view()->sizeHintForRow(0));
    list->setMaxVisibleItems(std::max(1, (droppedHeight - list->height()) / entryHeight));
}

}  // namespace

CSpeciesDefinitionsDlg::CSpeciesDefinitionsDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    const DialogUnits units(font());
    DialogBuilder(units).Build(kSpeciesDefinitions, this);
    // A sizing border: the user may resize the dialog; the controls keep their places.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QHash<int, QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) controls.insert(ControlId(child), child);
    okButton_ = qobject_cast<QPushButton*>(controls.value(kOkButton));
    auto* cancelButton = qobject_cast<QPushButton*>(controls.value(kCancelButton));
    variantList_ = qobject_cast<QComboBox*>(controls.value(kVariantList));
    referenceList_ = qobject_cast<QComboBox*>(controls.value(kSpeciesReferenceList));
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        const SpeciesRowIds ids = SpeciesRowControlIds(row + 1);
        codeBoxes_[row] = qobject_cast<QLabel*>(controls.value(ids.codeBox));
        listBoxes_[row] = qobject_cast<QLineEdit*>(controls.value(ids.listBox));
    }

    for (int variant = 0; variant < VariantCount(); ++variant)
        variantList_->addItem(TextToQString(VariantLabel(variant)));
    for (int entry = 0; entry < kSpeciesReferenceEntryCount; ++entry) {
        referenceList_->addItem(TextToQString(SpeciesReferenceEntry(entry)));
    }
    SetDroppedHeight(variantList_, units.ToPixelsY(kVariantListDroppedHeight));
    SetDroppedHeight(referenceList_, units.ToPixelsY(kSpeciesReferenceDroppedHeight));
    // The lists are picked with the mouse, or with the arrow keys once clicked; Tab passes them by.
    variantList_->setFocusPolicy(Qt::ClickFocus);
    referenceList_->setFocusPolicy(Qt::ClickFocus);

    // Enter presses the focused button, else OK.
    okButton_->setAutoDefault(true);
    cancelButton->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &CSpeciesDefinitionsDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CSpeciesDefinitionsDlg::reject);
    connect(variantList_, &QComboBox::currentIndexChanged, this, &CSpeciesDefinitionsDlg::OnVariantChanged);
}

int CSpeciesDefinitionsDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

void CSpeciesDefinitionsDlg::accept() {
    TakeData();
    QDialog::accept();
}

void CSpeciesDefinitionsDlg::OnInitDialog() {
    ShowData();
    ApplyVariantToRows(selectedVariant, &rowCodes, &rowLists);
    EnableRowsForVariant();
    okButton_->setFocus(Qt::OtherFocusReason);
}

void CSpeciesDefinitionsDlg::OnVariantChanged() {
    TakeData();
    ApplyVariantToRows(selectedVariant, &rowCodes, &rowLists);
    EnableRowsForVariant();
}

void CSpeciesDefinitionsDlg::EnableRowsForVariant() {
    const int count = SpeciesCount(selectedVariant);
    for (int row = kAlwaysEnabledRows; row < kSpeciesRowCount; ++row) listBoxes_[row]->setEnabled(row < count);
    ShowData();
}

void CSpeciesDefinitionsDlg::ShowData() {
    {
        const QSignalBlocker quiet(variantList_);
        variantList_->setCurrentIndex(selectedVariant);
    }
    for (int row = 0; row < kSpeciesRowCount; ++row) {
        codeBoxes_[row]->setText(TextToQString(rowCodes[row]));
        listBoxes_[row]->setText(TextToQString(rowLists[row]));
    }
    referenceList_->setCurrentIndex(referenceSelection);
}

void CSpeciesDefinitionsDlg::TakeData() {
    selectedVariant = variantList_->currentIndex();
    for (int row = 0; row < kSpeciesRowCount; ++row) rowLists[row] = TextFromQString(listBoxes_[row]->text());
    referenceSelection = referenceList_->currentIndex();
}
