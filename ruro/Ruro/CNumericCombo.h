#pragma once
// Editable combo boxes whose edit part is a validating numeric field; the numeric settings live
// in that field and the combo passes them on.

#include "ruro/Ruro/CComboSoft.h"
#include "ruro/Ruro/CValidateNumericEdit.h"

class CNumericCombo : public CComboSoft {
public:
    CNumericCombo();

    CValidateNumericEdit& field() const { return *static_cast<CValidateNumericEdit*>(m_pEdit.get()); }

    void SetMinValue(const CString& value) { field().SetMinValue(value); }
    void SetMinValue(int value) { field().SetMinValue(value); }
    void SetMinValue(double value) { field().SetMinValue(value); }
    void SetMaxValue(const CString& value) { field().SetMaxValue(value); }
    void SetMaxValue(int value) { field().SetMaxValue(value); }
    void SetMaxValue(double value) { field().SetMaxValue(value); }
    void SetDefaultValue(const CString& value) { field().SetDefaultValue(value); }
    void SetDefaultValue(int value) { field().SetDefaultValue(value); }
    void SetDefaultValue(double value) { field().SetDefaultValue(value); }
    void SetMaxDecimal(int count) { field().SetMaxDecimal(count); }
    void SetMaxInteger(int count) { field().SetMaxInteger(count); }
    BOOL IsValidValue(CString& text, BOOL showMessage) { return field().IsValidValue(text, showMessage); }
    void GetMinValue(CString& value) const { field().GetMinValue(value); }
    void GetMaxValue(CString& value) const { field().GetMaxValue(value); }
    int GetMaxDecimal() const { return field().GetMaxDecimal(); }
    int GetMaxInteger() const { return field().GetMaxInteger(); }
    UINT GetFormat() const { return field().GetFormat(); }
    void SetFormat(UINT format) { field().SetFormat(format); }
    void SetDateFormat(UINT format) { field().SetDateFormat(format); }
    UINT GetDateFormatA() const { return field().GetDateFormatA(); }

    virtual UINT GetTimeFormatType() { return field().GetTimeFormatType(); }
    virtual UINT GetPeriodFormat() { return field().GetPeriodFormat(); }
    virtual void SetTimeFormat(UINT kind) { field().SetTimeFormat(kind); }
    virtual void SetPeriodFormat(UINT period) { field().SetPeriodFormat(period); }
};

class CValidateNumericCombo : public CNumericCombo {
};
