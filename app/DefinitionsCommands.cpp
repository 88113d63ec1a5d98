/*
 * Runs the three definitions dialogs, each by the same steps: load the current codes into a
 * dialog, run it modally, and store the codes only when it was accepted. The dialog's public lists
 * are the working copy, so an edit reaches the definitions in one go or not at all. A dialog with
 * an owner is kept and used again on the next run, which is why each run starts by loading.
 */
#include "app/DefinitionsCommands.h"

#include <memory>

#include "app/SpeciesDefinitionsDlg.h"
#include "app/StatusDefinitionsDlg.h"
#include "app/ValueDefinitionsDlg.h"
#include "definitions/CodeDefinitions.h"

namespace {

// The owner's dialog of one kind: created at its first use as a child of the owner, it lives as long
// as the owner. Without an owner the dialog lives in `unowned`, for this one run.
template <typename Dialog>
Dialog* OwnedDialog(QWidget* owner, std::unique_ptr<Dialog>* unowned) {
    if (owner == nullptr) {
        *unowned = std::make_unique<Dialog>();
        return unowned->get();
    }
    // The direct-children option keeps the search from picking up a dialog that belongs to a
    // nested widget.
    if (auto* dialog = owner->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly)) return dialog;
    return new Dialog(owner);
}

}  // namespace

void EditSpeciesDefinitions(QWidget* parent, CodeDefinitions* definitions) {
    std::unique_ptr<CSpeciesDefinitionsDlg> unowned;
    CSpeciesDefinitionsDlg* dialog = OwnedDialog(parent, &unowned);
    // Overwrites whatever a previous run left in the reused dialog, including edits that were
    // cancelled.
    dialog->selectedVariant = definitions->GetVariantIndex();
    for (int row = 0; row < kSpeciesRowCount; ++row) dialog->rowLists[row] = definitions->GetSpeciesCodes(row);
    if (dialog->exec() != QDialog::Accepted) return;
    definitions->SetVariantIndex(dialog->selectedVariant);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions->SetSpeciesCodes(row, dialog->rowLists[row]);
    // The tables are rebuilt once, after the variant and all rows are stored, so they are not
    // built from a mix of old and new lists.
    definitions->RebuildTables();
}

void EditStatusDefinitions(QWidget* parent, CodeDefinitions* definitions) {
    std::unique_ptr<CStatusDefinitionsDlg> unowned;
    CStatusDefinitionsDlg* dialog = OwnedDialog(parent, &unowned);
    for (int i = 0; i < kStatusClassCount; ++i) dialog->classLists[i] = definitions->GetStatusCodes(StatusClass(i));
    if (dialog->exec() != QDialog::Accepted) return;
    for (int i = 0; i < kStatusClassCount; ++i) definitions->SetStatusCodes(StatusClass(i), dialog->classLists[i]);
    definitions->RebuildTables();
}

void EditValueDefinitions(QWidget* parent, CodeDefinitions* definitions) {
    std::unique_ptr<CValueDefinitionsDlg> unowned;
    CValueDefinitionsDlg* dialog = OwnedDialog(parent, &unowned);
    for (int i = 0; i < kValueCategoryCount; ++i) dialog->classLists[i] = definitions->GetValueCodes(ValueCategory(i));
    if (dialog->exec() != QDialog::Accepted) return;
    for (int i = 0; i < kValueCategoryCount; ++i) definitions->SetValueCodes(ValueCategory(i), dialog->classLists[i]);
    definitions->RebuildTables();
}
