#ifndef TALLYFORM_RESOURCES_ABOUTBOXTEMPLATE_H
#define TALLYFORM_RESOURCES_ABOUTBOXTEMPLATE_H

#include "resources/DialogTemplate.h"

// The About box, dialog template 100: the icon, the version, the credits and the help hint.
extern const DialogTemplate kAboutBox;

#endif
