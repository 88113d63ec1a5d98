#ifndef TALLYFORM_RESOURCES_STATUSDEFINITIONSTEMPLATE_H
#define TALLYFORM_RESOURCES_STATUSDEFINITIONSTEMPLATE_H

#include "resources/DialogTemplate.h"

// The tree status definitions dialog, dialog template 133: the instruction text, one labelled box
// for the codes of each status class, OK and Cancel. A fixed-size dialog.
extern const DialogTemplate kStatusDefinitions;

#endif
