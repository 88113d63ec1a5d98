#include "app/DefinitionsCommands.h"

#include "definitions/CodeDefinitions.h"

// The definitions dialogs arrive separately; until then the commands leave the lists as they are.

void EditSpeciesDefinitions(QWidget*, CodeDefinitions*) {}

void EditStatusDefinitions(QWidget*, CodeDefinitions*) {}

void EditValueDefinitions(QWidget*, CodeDefinitions*) {}
