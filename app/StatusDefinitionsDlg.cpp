#include "app/StatusDefinitionsDlg.h"

#include <QPushButton>

#include "resources/DefinitionsIds.h"
#include "resources/StatusDefinitionsTemplate.h"

CStatusDefinitionsDlg::CStatusDefinitionsDlg(QWidget* parent)
    : CClassDefinitionsDlg(kStatusDefinitions, kStatusListEdits, parent) {
    // In this dialog Cancel takes no part in the tab order.
    cancelButton()->setFocusPolicy(Qt::ClickFocus);
}
