#ifndef TALLYFORM_ENGINE_FAILUREREASON_H
#define TALLYFORM_ENGINE_FAILUREREASON_H

#include <string>
#include <string_view>

#include "definitions/CodeDefinitions.h"
#include "engine/ConversionRequest.h"

// Why a record failed on `attribute` with the field text `fieldText`, and what to do, in one
// sentence for the failure detail: the rule it broke, with the value as the conversion made it ("A
// DBH of 1234.5 inches is not below 1000 inches: check the DBH units."). The value is converted
// again from the text, by the request's units and the definitions, as the run converted it; a text
// that passes every rule of its attribute failed the record on the "-999" that GRM reads as the end
// of its tree data. Empty for a failure of a rule that has no reason here.
std::string FailureReason(int attribute, std::string_view fieldText, const ConversionRequest& request,
                          const CodeDefinitions& definitions);

#endif
