#pragma once
// A combo box whose dropped list keeps its height in proportion to the parent window, and is no
// taller than its items need.

#include "platform/framework/CComboBox.h"
#include "platform/framework/MessageMap.h"

class CBasicComboBox : public CComboBox {
public:
    void LimitText(int limit)
    {
        m_nLimitText = limit;
        SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(limit));
    }
    // The limit last set here, not the control's own.
    UINT GetLimitText() const { return static_cast<UINT>(m_nLimitText); }

    int m_nLimitText = 0;
};

class CResizeableCombo : public CBasicComboBox {
public:
    CResizeableCombo() = default;

    void PreSubclassWindow() override;
    void OnDropdown();
    float GetDropRatio() const { return m_fDropRatio; }

protected:
    float m_fDropRatio = 0;

    DECLARE_MESSAGE_MAP()
};
