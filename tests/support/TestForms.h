#ifndef TALLYFORM_TESTS_TESTFORMS_H
#define TALLYFORM_TESTS_TESTFORMS_H

#include <initializer_list>
#include <string>

#include "base/TreeAttribute.h"
#include "settings/FormSettings.h"

// Forms as tests write them: the input and output files and the attributes read, each included,
// everything else as a new form has it.

// A delimited input whose fields 1, 2, ... hold `fields`, in that order, after `headerLines`.
FormSettings DelimitedForm(const std::string& input, const std::string& output,
                           std::initializer_list<TreeAttribute> fields, int headerLines = 0);

// Where one attribute stands in a column-formatted line.
struct ColumnSpan {
    TreeAttribute attribute;
    int beginColumn;
    int endColumn;
};

// A column-formatted input with each attribute in its columns, after `headerLines`.
FormSettings ColumnForm(const std::string& input, const std::string& output, std::initializer_list<ColumnSpan> columns,
                        int headerLines = 0);

#endif
