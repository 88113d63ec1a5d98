#ifndef TALLYFORM_ENGINE_FIELDCONVERSION_H
#define TALLYFORM_ENGINE_FIELDCONVERSION_H

#include <string_view>

#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"
#include "engine/ConversionResult.h"
#include "engine/LineCutter.h"
#include "engine/TreeRecord.h"

// Converts the texts of one record into GRM values, attribute by attribute in attribute order:
// parses each text, applies the units or scale the request chose, translates status, species and
// value class codes where the request says so, supplies the defaults of attributes not read, and
// checks each value against its limit and its field (kAttributes). Returns ConversionSucceeded, or
// the index of the first attribute that fails (nothing after it is converted). Advances
// `*treeCounter`, the run's automatic tree number, for every record that gets past its plot id.
// Fills `*record` as far as it gets; the record converter writes it only when every step passed.
int ConvertFields(const FieldTexts& texts, const ConversionRequest& request, const CodeDefinitions& definitions,
                  int* treeCounter, TreeRecord* record);

// The trees a record stands for, before the limit is checked: the text's decimal number, 0 (an
// empty text, a count not read) as one tree, divided by 10^`scale`.
double TreeCountValue(std::string_view text, int scale);

// The species code of a record, before its length is checked: the text, translated when
// `useDefinitions` is set.
std::string_view SpeciesCodeText(std::string_view text, int useDefinitions, const CodeDefinitions& definitions);

#endif
