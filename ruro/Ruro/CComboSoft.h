#pragma once
// Combo boxes whose edit part is a Ruro edit: the titles and the message window live in that
// edit, which the combo owns and attaches to its edit part when the combo is subclassed.

#include "ruro/Ruro/CEditSoft.h"
#include "ruro/Ruro/CResizeableCombo.h"


#include <memory>

class CComboSoft : public CResizeableCombo {
public:
    ~CComboSoft() override;

    void SetTitle(CString title);
    void SetFirstTitle(CString title);
    // Empty without an inner edit or a title.
    CString GetTitle() const;
    CString GetFirstTitle() const;
    // Nothing without an inner edit.
    virtual void SetWndForMessage(CWnd* window);
    virtual CWnd* GetWndForMessage();

    void PreSubclassWindow() override;
    CEditSoft* edit() const { return m_pEdit.get(); }

protected:
    void attachEdit();

    std::unique_ptr<CEditSoft> m_pEdit;
};

class CAlphaNumCombo : public CComboSoft {
public:
    CAlphaNumCombo();
};
