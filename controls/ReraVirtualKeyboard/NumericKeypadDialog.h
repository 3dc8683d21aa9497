#pragma once
// The on-screen numeric keypad: a right-aligned entry field whose key filter judges every
// character, typed or from the keys; the digit, separator, sign, clear and backspace keys; OK,
// enabled (and Enter accepted) only for a number, and Cancel.

#include "controls/ReraVirtualKeyboard/KeyboardDialog.h"
#include "controls/ReraVirtualKeyboard/NumericEntry.h"
#include "platform/win/ProcedureSlots.h"

#include <array>

class NumericKeypadDialog : public KeyboardDialog {
public:
    NumericKeypadDialog();

    void setNumericValue(double value) { m_value = value; }
    void setNumericType(NumericType type) { m_type = type; }
    double numericValue() const { return m_value; }

    // While the dialog runs.
    HWND field() const { return m_field; }
    HWND key(int index) const { return m_keys[static_cast<std::size_t>(index)]; }

    static constexpr int kFirstKeyId = 100;

private:
    void onCreate() override;
    void onCommand(int id, WORD code, HWND control) override;
    void keyClicked(int index);
    // The entry takes the field's text and selection, or gives its own to the field.
    void readField();
    void writeField();
    LRESULT fieldProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    double m_value = 0;
    NumericType m_type = NumericType::Double;
    NumericEntry m_entry;
    HWND m_field = nullptr;
    HWND m_ok = nullptr;
    std::array<HWND, 15> m_keys{};
    WNDPROC m_fieldProcedure = nullptr;
    // The field's change notice while the dialog itself writes the text.
    bool m_writing = false;
    procedureslots::WindowSlot m_slot;
};
