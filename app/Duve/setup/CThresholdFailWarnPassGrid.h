#pragma once
// One tab of the pass/warning/fail dialog: the values of one wavelength that exceed their
// thresholds, in a five-column grid made in the place of the template's placeholder.

#include "app/Duve/results/CXCustomPage.h"
#include "app/Duve/results/CXGrid.h"

class CThresholdFailWarnPassGrid : public CXCustomPage {
public:
    static constexpr int kColumns = 5;

    explicit CThresholdFailWarnPassGrid(CWnd* sheet);

    BOOL OnInitDialog() override;
    CXGrid& GetGrid() { return m_grid; }

private:
    CXGrid m_grid;
};
