#pragma once
// "Customize Settings": the acquisition ranges of each fibre type and the acquisition times the
// acquisition setup offers, each list edited one value at a time or put back to the module's.

#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "app/Duve/controls/CXListCtrl.h"

#include <vector>

class CDistanceUnit;

class CDlgCustomAcq : public CDialog {
public:
    CDlgCustomAcq(CWnd* parent, const CDistanceUnit* unit);

    // Ranges in metres, times in seconds; fibre type 0 or 1.
    void SetAvailableRanges(const std::vector<double>& ranges, int fiberType);
    void SetSelectedRanges(const std::vector<double>& ranges, bool rangeEditAllowed, int fiberType, int fiberCode);
    void GetSelectedRanges(std::vector<double>& ranges, int fiberType) const;
    void SetRangeLimits(double minimum, double maximum, int fiberType);
    void SetAvailableTimes(const std::vector<double>& times) { m_aAvailableTimes = times; }
    void SetSelectedTimes(const std::vector<double>& times) { m_aTimes = times; }
    void GetSelectedTimes(std::vector<double>& times) const { times = m_aTimes; }

protected:
    BOOL OnInitDialog() override;
    void OnEditRange();
    void OnDefaultRanges();
    void OnEditTime();
    void OnDefaultTimes();
    void OnFiberType();

    DECLARE_MESSAGE_MAP()

private:
    void FillRanges(double toSelect);
    void FillTimes(double toSelect);
    static void Select(CXListCtrl& list, int index);

    CComboBox m_fiberTypes;
    CXListCtrl m_ranges;
    CXListCtrl m_times;
    std::vector<double> m_aAvailableRanges[2];
    std::vector<double> m_aRanges[2];
    std::vector<double> m_aAvailableTimes;
    std::vector<double> m_aTimes;
    double m_dMinRange[2] = {0.0, 0.0};
    double m_dMaxRange[2] = {0.0, 0.0};
    const CDistanceUnit* m_pUnit = nullptr;
    int m_bRangeEditAllowed = 0;
    int m_nFiberType = 0;
    bool m_bFiltered = false;
};
