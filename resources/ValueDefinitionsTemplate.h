#ifndef TALLYFORM_RESOURCES_VALUEDEFINITIONSTEMPLATE_H
#define TALLYFORM_RESOURCES_VALUEDEFINITIONSTEMPLATE_H

#include "resources/DialogTemplate.h"

// The tree value definitions dialog, dialog template 140: the instruction text, the group of the
// three tree value classes, the group of the plot code that marks unstockable plots, OK and Cancel.
// A fixed-size dialog.
extern const DialogTemplate kValueDefinitions;

#endif
