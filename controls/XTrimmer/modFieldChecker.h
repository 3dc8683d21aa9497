#pragma once
// Whether a character typed into a numeric text box may enter it: a refused character gets the
// key code 0 and the system's default beep. The box is only read.

#include "platform/vbrt/NumberLocale.h"

#include <string>

namespace xtrimmer {

// What the filter reads of the box: its text and selection (start is the caret, 0-based).
struct NumericTextBox {
    std::u16string text;
    long selStart = 0;
    long selLength = 0;
};

// decimalCount: 0 refuses the separator, a positive count limits the digits after it, a negative
// one does not. signRule: 0 no sign, 1 or 2 only "-", anything else both.
void CheckNumericKeyPress(const NumericTextBox& textField, short& keyAscii, long decimalCount, long signRule,
    char16_t separator = vb::NumberLocale::current().m_decimal);

} // namespace xtrimmer
