#pragma once
// The group index found from the true length between span start and span end: the analysis server
// gives the index that puts the span-end sample at the typed distance.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/setup/CQvtNumericEdit.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CDialog.h"

class CDistanceUnit;

class CDlgIorSettings : public CDialog {
public:
    CDlgIorSettings(double ior, CWnd* parent, const CDistanceUnit* unit, int distanceDecimals = 4);

    void SetTrace(ITrace* trace) { m_spTrace = trace; }
    // The given index until OK computed another.
    double GetResultIor() const { return m_dResultIor; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    ComPtr<ITrace> m_spTrace;
    // Span-end distances in metres: at the largest, the smallest and the given index.
    double m_dShortest = 0.0;
    double m_dLongest = 0.0;
    double m_dCurrent = 0.0;
    double m_dGivenIor;
    CQvtNumericEdit m_edit;
    double m_dResultIor;
    const CDistanceUnit* m_pUnit;
    int m_nDecimals;
    LONG m_nSpanEnd = 0;
};
