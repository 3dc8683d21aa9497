#include "controls/XTrimmer/modFieldChecker.h"

#include "platform/win/WinApi.h"

#include <algorithm>

namespace xtrimmer {

namespace {

bool isSign(char16_t c) { return c == u'+' || c == u'-'; }

// A sign anywhere after the first character that is not a space: the text is no longer one number,
// so nothing more may be typed into it.
bool hasInnerSign(std::u16string_view text)
{
    const auto start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos)
        return false;
    const auto rest = text.substr(start + 1);
    return std::ranges::any_of(rest, isSign);
}

void refuse(short& keyAscii)
{
    keyAscii = 0;
    MessageBeep(0);
}

} // namespace

void CheckNumericKeyPress(const NumericTextBox& textField, short& keyAscii, long decimalCount, long signRule,
    char16_t separator)
{
    const auto key = static_cast<char16_t>(keyAscii);
    if (keyAscii >= 0 && isSign(key) && (signRule == 0 || ((signRule == 1 || signRule == 2) && key == u'+'))) {
        refuse(keyAscii);
        return;
    }
    const auto caret = static_cast<std::size_t>(std::max(0L, textField.selStart));
    std::u16string text = textField.text;
    if (textField.selLength > 0 && caret <= text.size())
        text.erase(caret, static_cast<std::size_t>(textField.selLength));
    const auto found = text.find(separator);
    const std::size_t separatorAt = found == std::u16string::npos ? 0 : found + 1;

    if (keyAscii < 32)
        return;
    if (isSign(key) && caret == 0) {
        if (hasInnerSign(text))
            refuse(keyAscii);
        return;
    }
    if (key == separator && decimalCount != 0 && separatorAt == 0)
        return;
    if (key < u'0' || key > u'9' || hasInnerSign(text)) {
        refuse(keyAscii);
        return;
    }
    const bool afterSeparator = separatorAt > 0 && caret >= separatorAt;
    if (decimalCount > 0 && afterSeparator && text.size() - separatorAt >= static_cast<std::size_t>(decimalCount))
        refuse(keyAscii);
}

} // namespace xtrimmer
