#pragma once
// The message box whose words and caption come from a language table instead of the string
// table; the same box otherwise, a little lower.

#include "ruro/Ruro/CMultLang.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <memory>

class CMessageBox : public CMultlangMessageBox {
public:
    // table: the language table to look the words up in, or null for a box of English words.
    CMessageBox(LPCSTR text, LPCSTR caption, UINT style, UINT options, CFont* font, CMultLang* table,
        const RuroPictureDescription* picture);
    ~CMessageBox() override;

    BOOL OnInitDialog() override;

protected:
    CString buttonText(UINT stringId, LPCSTR control, LPCSTR english) override;
    CString defaultCaption() override;
    CFont* createFont() override;
    int heightAllowance(bool noButtons) const override { return noButtons ? 60 : 105; }

private:
    CMultLang* m_pTable = nullptr;
    std::unique_ptr<CMultLang> m_ownTable;
};
