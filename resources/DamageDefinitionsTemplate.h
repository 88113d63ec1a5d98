#ifndef TALLYFORM_RESOURCES_DAMAGEDEFINITIONSTEMPLATE_H
#define TALLYFORM_RESOURCES_DAMAGEDEFINITIONSTEMPLATE_H

#include "resources/DialogTemplate.h"

// Dialog template 150, kept for damage code definitions; no command shows it yet.
extern const DialogTemplate kDamageDefinitions;

#endif
