#pragma once
// The tolerance within which the bidirectional analysis matches the events of both directions:
// shown and typed in whole metres with a kilometre display, in whole feet otherwise; the analysis
// always gets metres.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/dialogs/CQuestionDialog.h"
#include "app/Duve/setup/CQvtNumericEdit.h"

class CDistanceUnit;

class CEditTolerance : public CQuestionDialog {
public:
    CEditTolerance(CWnd* parent, IBidirectionalAnalysis* analysis, const CString& pulseText, const CDistanceUnit* unit);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The tolerance unit's value of `metres`, and back.
    static double ToToleranceUnit(double metres, const CDistanceUnit& unit);
    static double ToMetres(double value, const CDistanceUnit& unit);

protected:
    void OnDefault();
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    CQvtNumericEdit m_edit;
    CString m_strDefault;
    CString m_strPulse;
    CString m_strTolerance;
    CString m_strUnit;
    ComPtr<IBidirectionalAnalysis> m_spAnalysis;
    const CDistanceUnit* m_pUnit;
    double m_dDefaultTolerance = 0.0;
};
