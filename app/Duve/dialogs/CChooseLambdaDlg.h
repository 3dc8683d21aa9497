#pragma once
// Which wavelength stays open when the two files of a bidirectional open share several: the
// pairs of the other wavelengths are made as well, but only the chosen one is kept open.

#include "ruro/Ruro/CResizeableCombo.h"

#include "platform/framework/CDialog.h"

#include <vector>

class CChooseLambdaDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 196;

    explicit CChooseLambdaDlg(CWnd* parent);

    // The wavelengths in nm, not owned: they must outlive the dialog. Null is ignored.
    void SetWavelengths(const std::vector<double>* nanometres);
    // The chosen wavelength's index in the array; 0 unless the user changed the choice.
    int GetSelectedIndex() const { return m_nSelected; }

protected:
    BOOL OnInitDialog() override;
    void OnSelectionChange();

    DECLARE_MESSAGE_MAP()

private:
    CResizeableCombo m_combo;
    int m_nSelected = 0;
    const std::vector<double>* m_pWavelengths = nullptr;
};
