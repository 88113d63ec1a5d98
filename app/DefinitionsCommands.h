#ifndef TALLYFORM_APP_DEFINITIONSCOMMANDS_H
#define TALLYFORM_APP_DEFINITIONSCOMMANDS_H

class QWidget;
class CodeDefinitions;

// The three definitions commands of the main form's Definitions buttons and the Edit menu. Each
// runs its definitions dialog modally over `parent` on a copy of the lists; on OK the lists are
// stored in `definitions` and its tables rebuilt, on Cancel nothing changes.
void EditSpeciesDefinitions(QWidget* parent, CodeDefinitions* definitions);
void EditStatusDefinitions(QWidget* parent, CodeDefinitions* definitions);
void EditValueDefinitions(QWidget* parent, CodeDefinitions* definitions);

#endif
