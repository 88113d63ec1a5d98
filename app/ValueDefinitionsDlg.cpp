/*
 * Sets the shared definitions dialog up for value classes through constructor arguments alone.
 */
#include "app/ValueDefinitionsDlg.h"

#include "resources/DefinitionsIds.h"
#include "resources/ValueDefinitionsTemplate.h"

CValueDefinitionsDlg::CValueDefinitionsDlg(QWidget* parent)
    : CClassDefinitionsDlg(kValueDefinitions, kValueListEdits, parent) {}
