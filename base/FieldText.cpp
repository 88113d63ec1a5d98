#include "base/FieldText.h"

#include <cmath>
#include <cstring>

#include "base/NumberText.h"

void field_text_internal::FormatTreeCountInGeneral(double count, char* out) {
    const FiveDigits five = SignificantDigits(count);
    if (five.point > 5) {
        std::memset(out, ' ', 6);
        char text[kIntegerTextSize];
        const int length = FormatInteger(static_cast<int>(std::round(count)), text);
        std::memcpy(out + 6 - length, text, length);
    } else if (five.point >= 0) {
        PutTreeCountWithPoint(FiveDigitCharacters(five.digits), five.point, out);
    } else {
        // A point, then -point zeros, then the digits, cut to six characters.
        const uint64_t digits = FiveDigitCharacters(five.digits);
        out[0] = '.';
        for (int i = 1; i < 6; ++i) {
            const int digit = i - 1 + five.point;
            out[i] = digit < 0 ? '0' : static_cast<char>(digits >> (8 * digit));
        }
    }
}

void field_text_internal::PutOneDecimalText(char* field, int width, double value) {
    // Blanks before the text, so that the field's width of characters ending with the text is one
    // copy of a known size.
    char text[kBlanksBefore + kOneDecimalTextSize];
    std::memset(text, ' ', kBlanksBefore);
    const int length = FormatOneDecimal(value, text + kBlanksBefore);
    std::memcpy(field, length <= width ? text + kBlanksBefore + length - width : text + kBlanksBefore, width);
}
