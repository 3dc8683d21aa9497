#pragma once
// The open document to take as the template reference: one line per document, the first chosen,
// OK or Cancel. A line too long for the list keeps its end (the wavelengths) behind "...".

#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

#include <vector>

class CDialogWave : public CDialog {
public:
    static constexpr int kItemHeight = 22;

    explicit CDialogWave(CWnd* parent);

    void AddItem(const CString& text) { m_items.push_back(text); }
    // After IDOK: the index of the chosen line.
    int GetSelection() const { return m_nSelection; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListBox m_list;
    std::vector<CString> m_items;
    int m_nSelection = 0;
};
