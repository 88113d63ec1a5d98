#ifndef TALLYFORM_ENGINE_WHOLEFILECHECK_H
#define TALLYFORM_ENGINE_WHOLEFILECHECK_H

#include <cstddef>

#include "engine/CheckReport.h"
#include "engine/ConversionRequest.h"
#include "engine/ProcessCommand.h"
#include "engine/RunSummary.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"

// A check of the whole input: the read loop of a conversion, with its cutting, conversion and tree
// numbers, that writes nothing and collects every line that would fail instead of stopping at the
// first. A line is listed exactly when a conversion that reached it would stop there, with the same
// attribute and field text. A failing line moves the tree counter as ConvertRecord moves it in a run
// (a line past its plot id takes a tree number, one failing on its plot id does not), so the lines
// after it are numbered as a run that went on would number them.

// Checks the request's input on `converter` (its definitions, cancel flag and progress observer;
// its summary is not fed), listing at most `listLimit` failing lines. A workbook's first worksheet
// is checked as Convert reads it (InputRecords). With `onListed`, the listed lines go to it as they
// are found, and are not kept.
CheckReport CheckWholeFile(TreeDataConverter* converter, const ConversionRequest& request,
                           std::size_t listLimit = kCheckListLimit, const CheckListObserver& onListed = {});

// The same check of the lines of `input`, cut as the request's format says (Delimited, else by
// columns, as ConvertLines cuts them).
CheckReport CheckLines(TreeDataConverter* converter, LineReader* input, const ConversionRequest& request,
                       std::size_t listLimit = kCheckListLimit);
// The same check of the records of `input`, already opened and cut.
CheckReport CheckRecords(TreeDataConverter* converter, RecordSource* input, const ConversionRequest& request,
                         std::size_t listLimit = kCheckListLimit);

// The check as a command on the form's values: the checks of Process that concern the input and the
// positions, in Process's order and with its messages (the output file is not needed and not
// looked at), then CheckWholeFile. When a check refuses, the message says why and `report` is left
// alone; otherwise the message is the Done box of a check (how many records were checked and how
// many fail), or the input failure or cancellation, and `ran` is true.
// Its counts are written by `count`.
ProcessMessage RunCheckCommand(const FormSettings& form, TreeDataConverter* converter, CheckReport* report,
                               std::size_t listLimit = kCheckListLimit, const CheckListObserver& onListed = {},
                               CountFormat count = PlainCount);

// "error processing dbh": the message of a failing line, as Process gives it.
std::string FailingLineMessage(const FailingLine& line);

// What a check found, in one line: "3 of 48 records would fail" or "All 48 records convert", and
// when more fail than are listed, how many are: "(the first 1000 are listed)".
// When values are questionable, it goes on with how many on how many lines: "; 3 warnings on 2
// lines". Its counts are written by `count`.
std::string CheckSummaryText(const CheckReport& report, CountFormat count = PlainCount);
// The same without the warnings.
std::string FailuresText(const CheckReport& report, CountFormat count = PlainCount);

#endif
