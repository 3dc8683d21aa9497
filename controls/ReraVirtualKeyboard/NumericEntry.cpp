/*
 * Keeps a number's text and its selection, and edits both by the rules of the numeric type and the
 * locale. Typed characters pass through keyPress, which may leave the insertion to the edit
 * control, while the on-screen keys change the text here directly. The selection must stay inside
 * the text, since insertion and deletion use it as it stands; a caller that replaces the text sets
 * the selection afterwards.
 */
#include "controls/ReraVirtualKeyboard/NumericEntry.h"

#include "platform/vbrt/Format.h"

#include <algorithm>

NumericEntry::NumericEntry(NumericType type, vb::NumberLocale locale) : m_type(type), m_locale(locale) {}

void NumericEntry::setText(const std::u16string& text)
{
    m_text = text;
    m_selStart = text.size();
    m_selLength = 0;
}

void NumericEntry::setValue(double value)
{
    m_text = vb::GeneralNumber(value, m_locale);
    // With everything selected, the next digit key replaces the value instead of adding to it.
    m_selStart = 0;
    m_selLength = m_text.size();
}

void NumericEntry::setSelection(std::size_t start, std::size_t length)
{
    // The start is clamped first, so the subtraction for the length cannot wrap below zero.
    m_selStart = std::min(start, m_text.size());
    m_selLength = std::min(length, m_text.size() - m_selStart);
}

std::optional<double> NumericEntry::value() const
{
    if (m_text.empty())
        return std::nullopt;
    return vb::ParseNumber(m_text, m_locale);
}

bool NumericEntry::hasSeparator() const { return m_text.find(m_locale.m_decimal) != std::u16string::npos; }

void NumericEntry::insert(const std::u16string& text)
{
    m_text.replace(m_selStart, m_selLength, text);
    m_selStart += text.size();
    m_selLength = 0;
}

void NumericEntry::startWithSeparator()
{
    // The leading zero makes the text a number at once; a separator alone does not parse, and OK
    // would go off.
    m_text = u"0" + std::u16string(1, m_locale.m_decimal);
    m_selStart = m_text.size();
    m_selLength = 0;
}

void NumericEntry::changeSign()
{
    const auto current = value();
    if (!current)
        return;
    const std::size_t start = m_selStart;
    const std::size_t length = m_selLength;
    m_text = vb::GeneralNumber(-*current, m_locale);
    // The caret stays by the same digit: one more character before it with a minus, one less without.
    const bool negative = !m_text.empty() && m_text.front() == u'-';
    // "12" with the caret at 1 becomes "-12" with the caret at 2, and back again. The test for 0
    // keeps the unsigned start from wrapping when the caret stood before the minus.
    m_selStart = negative ? start + 1 : (start > 0 ? start - 1 : 0);
    // Clamps to the new text: "-12" fully selected has length 3, which is cut to 2 for "12".
    setSelection(m_selStart, length);
}

NumericEntry::Filter NumericEntry::keyPress(char16_t character)
{
    if (character >= u'0' && character <= u'9')
        return Filter::Accepted;
    if (character == u'm' || character == u'-') {
        // The sign flips an existing number, so a minus typed into an empty field is refused: the
        // digits come first.
        if (!signAllowed() || !value())
            return Filter::Refused;
        changeSign();
        return Filter::Consumed;
    }
    if (character == u'X' || character == u'x') {
        clearKey();
        return Filter::Consumed;
    }
    if (character == u'\b')
        return Filter::Accepted;
    if (character == m_locale.m_decimal) {
        // Whole-number types take no separator, typed or on screen.
        if (!separatorAllowed())
            return Filter::Refused;
        // A number has one separator, however long the text.
        if (hasSeparator())
            return Filter::Refused;
        if (m_text.size() >= kFullLength)
            return Filter::Accepted;
        if (m_text.empty()) {
            startWithSeparator();
            return Filter::Consumed;
        }
        return Filter::Accepted;
    }
    // Any other character, a full stop of another locale included, is not a number's.
    return Filter::Refused;
}

bool NumericEntry::digitKey(char16_t digit)
{
    if (m_text.size() >= kFullLength)
        return false;
    insert(std::u16string(1, digit));
    return true;
}

bool NumericEntry::separatorKey()
{
    if (m_text.size() >= kFullLength || !separatorAllowed())
        return false;
    // Pressing the key again changes nothing and does not beep, unlike a second typed separator,
    // which keyPress refuses.
    if (hasSeparator())
        return true;
    if (m_text.empty())
        startWithSeparator();
    else
        insert(std::u16string(1, m_locale.m_decimal));
    return true;
}

void NumericEntry::signKey()
{
    if (signAllowed())
        changeSign();
}

void NumericEntry::clearKey() { setText(u""); }

bool NumericEntry::backspaceKey()
{
    // Nothing to delete still counts as handled, as it does with the caret at the start.
    if (m_text.empty())
        return true;
    if (m_selLength > 0) {
        m_text.erase(m_selStart, m_selLength);
    } else if (m_selStart > 0) {
        m_text.erase(m_selStart - 1, 1);
        --m_selStart;
    }
    m_selLength = 0;
    return true;
}
