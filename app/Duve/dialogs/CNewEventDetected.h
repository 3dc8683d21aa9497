#pragma once
// After a template analysis: how many events each wavelength has that the reference lacks, and what
// the user can do about them on the event page. It changes no data.

#include "platform/framework/CDialog.h"

#include <vector>

class CNewEventDetected : public CDialog {
public:
    // One count per wavelength (nm), at the same position; a wavelength without a count counts 0.
    CNewEventDetected(const std::vector<int>& wavelengths, const std::vector<int>& counts, CWnd* parent);

    BOOL OnInitDialog() override;

private:
    std::vector<int> m_aWavelengths;
    std::vector<int> m_aCounts;
};
