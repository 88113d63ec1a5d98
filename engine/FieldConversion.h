#ifndef TALLYFORM_ENGINE_FIELDCONVERSION_H
#define TALLYFORM_ENGINE_FIELDCONVERSION_H

#include <string_view>

#include "base/TreeAttribute.h"
#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"
#include "engine/ConversionResult.h"
#include "engine/LineCutter.h"
#include "engine/TreeRecord.h"

// The automatic tree numbers of a run: the first record past its plot id takes 1, each one after it
// the next number, and after the tree id's limit the numbers start again from 1.
class TreeNumbers {
public:
    // Numbers the next record's tree as a run numbers it after `recordsBefore` records.
    void StartAfter(long recordsBefore) {
        last_ = recordsBefore <= 0 ? 0 : static_cast<int>((recordsBefore - 1) % kLimit + 1);
    }
    // The number of the next tree.
    int Next() { return last_ = last_ >= kLimit ? 1 : last_ + 1; }

private:
    static constexpr int kLimit = Info(TreeAttribute::TreeId).upperLimit;
    int last_ = 0;
};

// Converts the texts of one record into GRM values, attribute by attribute in attribute order:
// parses each text, applies the units or scale the request chose, translates status, species and
// value class codes where the request says so, supplies the defaults of attributes not read, and
// checks each value against its limit and its field (kAttributes). Returns ConversionSucceeded, or
// the index of the first attribute that fails (nothing after it is converted). Takes the next of
// the run's `*treeNumbers` for every record that gets past its plot id.
// Fills `*record` as far as it gets; the record converter writes it only when every step passed.
int ConvertFields(const FieldTexts& texts, const ConversionRequest& request, const CodeDefinitions& definitions,
                  TreeNumbers* treeNumbers, TreeRecord* record);

// The trees a record stands for, before the limit is checked: the text's decimal number, divided
// by the acres of a hectare for trees per hectare, 0 (an empty text, a count not read) as one tree,
// else divided by 10^`scale`.
double TreeCountValue(std::string_view text, int scale);

// The species code of a record, before its length is checked: the text, translated when
// `useDefinitions` is set.
std::string_view SpeciesCodeText(std::string_view text, int useDefinitions, const CodeDefinitions& definitions);

#endif
