#pragma once
// The number of decimals shown for span loss, reflectance, section attenuation, span length and
// span ORL: one chosen in the list, changed by "-" and "+" or typed (1 to 4), with an example of
// its last shown digit. OK writes the five values into the general record; Cancel leaves it.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "platform/framework/CDialog.h"

#include <array>

class CSrzSetupGeneral;

class CDlgSetResolution : public CDialog {
public:
    static constexpr int kFewest = 1;
    static constexpr int kMost = 4;

    CDlgSetResolution(CSrzSetupGeneral* general, CWnd* parent);

    // "0.1" for 1 decimal, "0.0001" for 4.
    static CString ExampleOf(int decimals);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDown() { step(-1); }
    void OnUp() { step(1); }
    void OnItemChanged() { showValue(); }
    void OnEditKillFocus();

    DECLARE_MESSAGE_MAP()

private:
    int& selected();
    void step(int by);
    void showValue();

    CSrzSetupGeneral* m_pGeneral;
    CQvtNumericEdit m_edit;
    // Span loss, reflectance, section attenuation, span length, span ORL: the list's order.
    std::array<int, 5> m_values{};
};
