/*
 * Builds forms for tests from a short list of attributes. Both public functions start from Form,
 * which sets the files, the format and the header, and then fill one row per attribute.
 */
#include "tests/support/TestForms.h"

namespace {

FormSettings Form(const std::string& input, const std::string& output, int format, int headerLines) {
    FormSettings form;
    form.inputFileName = input;
    form.outputFileName = output;
    form.inputFormat = format;
    // Zero header lines also means no header, so the two answers cannot contradict each other.
    form.hasHeader = headerLines > 0 ? 1 : 0;
    form.headerLineCount = headerLines;
    return form;
}

}  // namespace

FormSettings DelimitedForm(const std::string& input, const std::string& output,
                           std::initializer_list<TreeAttribute> fields, int headerLines) {
    FormSettings form = Form(input, output, Delimited, headerLines);
    int field = 0;
    // Fields are numbered from 1 in list order: PlotId, Dbh gives fields 1 and 2, with the columns
    // left at 0.
    for (const TreeAttribute attribute : fields) form.row(attribute) = {1, ++field, 0, 0};
    return form;
}

FormSettings ColumnForm(const std::string& input, const std::string& output, std::initializer_list<ColumnSpan> columns,
                        int headerLines) {
    FormSettings form = Form(input, output, ColumnFormatted, headerLines);
    for (const ColumnSpan& span : columns) form.row(span.attribute) = {1, 0, span.beginColumn, span.endColumn};
    return form;
}
