#ifndef TALLYFORM_APP_STATUSDEFINITIONSDLG_H
#define TALLYFORM_APP_STATUSDEFINITIONSDLG_H

#include "app/ClassDefinitionsDlg.h"

// The tree status definitions dialog, on template 133: the user's codes for live trees, recent
// mortality and older dead trees, one box per status class (classLists in StatusClass order).
class CStatusDefinitionsDlg : public CClassDefinitionsDlg {
    Q_OBJECT

public:
    explicit CStatusDefinitionsDlg(QWidget* parent = nullptr);
};

#endif
