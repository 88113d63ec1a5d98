#ifndef TALLYFORM_APP_VALUEDEFINITIONSDLG_H
#define TALLYFORM_APP_VALUEDEFINITIONSDLG_H

#include "app/ClassDefinitionsDlg.h"

// The tree value definitions dialog, on template 140: the user's codes for desirable, acceptable and
// undesirable trees and the code that marks a plot as not stockable, one box per value class
// (classLists in ValueCategory order).
class CValueDefinitionsDlg : public CClassDefinitionsDlg {
    Q_OBJECT

public:
    explicit CValueDefinitionsDlg(QWidget* parent = nullptr);
};

#endif
