#pragma once
// The numeric keypad's entry field rules: which typed or injected characters the field takes,
// the sign change, the decimal separator of the user's locale, and when OK may confirm. The
// field's text and selection live here; the dialog mirrors them into its edit control.

#include "platform/vbrt/NumberLocale.h"

#include <optional>
#include <string>

enum class NumericType : long { Double = 0, Long = 1, PositiveLong = 2 };

class NumericEntry {
public:
    NumericEntry(NumericType type, vb::NumberLocale locale);

    // What the key filter did with one character.
    enum class Filter {
        Accepted, // the field inserts it as typed
        Consumed, // handled here (the text may have changed)
        Refused,  // dropped with a beep
    };
    Filter keyPress(char16_t character);

    // The on-screen keys; false means the dialog beeps.
    bool digitKey(char16_t digit);
    bool separatorKey();
    void signKey();
    void clearKey();
    bool backspaceKey();

    void setText(const std::u16string& text);
    // Selects all of it, as a value put does.
    void setValue(double value);
    void setSelection(std::size_t start, std::size_t length);

    const std::u16string& text() const { return m_text; }
    std::size_t selectionStart() const { return m_selStart; }
    std::size_t selectionLength() const { return m_selLength; }
    char16_t separator() const { return m_locale.m_decimal; }
    NumericType type() const { return m_type; }
    // The field's value; empty when the text is no number.
    std::optional<double> value() const;
    // OK is enabled, and Enter confirms, only for a number.
    bool okEnabled() const { return value().has_value(); }
    // The separator key and the typed separator work only for DOUBLE.
    bool separatorAllowed() const { return m_type == NumericType::Double; }
    bool signAllowed() const { return m_type != NumericType::PositiveLong; }

    static constexpr std::size_t kFullLength = 15;

private:
    void insert(const std::u16string& text);
    // "0" and the separator, caret after it.
    void startWithSeparator();
    bool hasSeparator() const;
    void changeSign();

    NumericType m_type;
    vb::NumberLocale m_locale;
    std::u16string m_text;
    std::size_t m_selStart = 0;
    std::size_t m_selLength = 0;
};
