/*
 * Holds the settings of the field and declares the handlers that act on them. The bounds and the
 * default are kept as text whatever type the caller sets them with, and m_nFormat names the kind
 * of value the field holds. For dates, hours and running times the Validate handlers lead to one
 * private routine, typeSegmentDigit, while integers and decimals have handlers of their own.
 * Formatting, bound checks and message display are virtual, so a derived field can replace one of
 * these steps and keep the rest.
 */
#pragma once
// The numeric field: integers, decimals, dates, times of day and running times, each with its
// bounds and digit counts; typed characters are filtered, the text is filled and clamped at focus
// gain and reformatted at focus loss, and IsValidValue checks it with the library's messages.

#include "ruro/Ruro/CEditSoft.h"

#include "platform/framework/MessageMap.h"

#include <array>

class CNumericEdit : public CEditSoft {
public:
    // The value kinds run from 0 to 4 and the time and separator kinds below from 5 to 8, so no
    // number stands for two settings. A field starts as Decimal, not as the zero value Integer.
    enum Format : UINT { Integer = 0, Decimal = 1, Date = 2, Time = 3, Timer = 4 };
    static constexpr UINT kTimeHms = 5;
    static constexpr UINT kTimeHm = 6;
    static constexpr UINT kPeriodPoint = 7;
    static constexpr UINT kPeriodComma = 8;

    // A segment of a date or time: [first, last) character positions.
    struct Segment {
        // The last position is exclusive: in 12:30 the hour is {0, 2} and the minutes are {3, 5},
        // with the colon at 2 in neither. The length is last minus first.
        int first;
        int last;
    };

    CNumericEdit();

    void SetMinValue(const CString& value);
    // An int argument picks this overload and a float goes to the double one. A long or UINT
    // converts equally well to both, so such a call does not compile without a cast.
    void SetMinValue(int value);
    void SetMinValue(double value);
    void SetMaxValue(const CString& value);
    void SetMaxValue(int value);
    void SetMaxValue(double value);
    void SetDefaultValue(const CString& value);
    void SetDefaultValue(int value);
    void SetDefaultValue(double value);
    // The bound is copied into the caller's string as the stored text; no number is parsed here.
    void GetMinValue(CString& value) const { value = m_strMin; }
    void GetMaxValue(CString& value) const { value = m_strMax; }
    void SetMaxDecimal(int count);
    void SetMaxInteger(int count);
    void SetMinInteger(int count);
    int GetMaxDecimal() const { return m_nMaxDecimal; }
    int GetMaxInteger() const { return m_nMaxInteger; }
    int GetMinInteger() const { return m_nMinInteger; }
    void SetFormat(UINT format);
    UINT GetFormat() const { return m_nFormat; }
    // Only the layout number is stored. The text on screen is not touched by this call.
    void SetDateFormat(UINT format) { m_nDateFormat = format; }
    UINT GetDateFormatA() const { return m_nDateFormat; }
    void EnableErrorDialog(BOOL enable) { m_bErrorDialog = enable; }
    void SetStringForBetweenError(const CString& text) { m_strErrBetween = text; }
    void SetStringForLessThanError(const CString& text) { m_strErrLess = text; }

    BOOL IsOnlyAbsoluteValue();
    BOOL IsOnlyNegativeValue();
    // Dates and times: the caller's text becomes its normalised form.
    BOOL IsValidValue(CString& text, BOOL showMessage);
    void CopyValidation(CNumericEdit* from);

    // The text comes by value, so the caller's string stays as it was and the result is only in
    // the return value. IsValidValue differs: it takes a reference and needs a named, writable
    // string.
    virtual CString FormatInteger(CString text);
    // Derived from m_bPointSeparator on each call, so there is no second copy to keep in step. The
    // private separator() reads the same flag directly, so overriding this method alone does not
    // change the character it gives.
    virtual UINT GetPeriodFormat() { return m_bPointSeparator ? kPeriodPoint : kPeriodComma; }
    virtual void SetPeriodFormat(UINT period);
    virtual double AToFEx(CString text);
    virtual UINT GetTimeFormatType() { return m_nTimeFormat; }
    virtual void SetTimeFormat(UINT kind);
    virtual CString FormatDecimal(CString text);
    virtual int CheckTimerBounds(CString text);
    virtual int CheckIntegerBounds(CString text);
    virtual int CheckDecimalBounds(CString text);
    virtual int CheckHourBounds(CString text);
    virtual int CheckDateBounds(CString text);
    virtual void PrintMessage(CString text);

    BOOL PreTranslateMessage(MSG* msg) override;

    // Typing and navigation.
    void OnChar(UINT character, UINT repeat, UINT flags);
    void ValidateInteger(UINT character, UINT repeat, UINT flags);
    void ValidateDecimal(UINT character, UINT repeat, UINT flags);
    void ValidateDate(UINT character, UINT repeat, UINT flags);
    // This and the next five handlers pass on the character alone. The repeat count and flags are
    // dropped, and the handler's name does not reach typeSegmentDigit, so the layout must come
    // from the field's own state.
    void ValidateDateYYYYMMDD(UINT character, UINT repeat, UINT flags) { typeSegmentDigit(character); }
    void ValidateDateYYYYDDMM(UINT character, UINT repeat, UINT flags) { typeSegmentDigit(character); }
    void ValidateDateMMDDYYYY(UINT character, UINT repeat, UINT flags) { typeSegmentDigit(character); }
    void ValidateDateDDMMYYYY(UINT character, UINT repeat, UINT flags) { typeSegmentDigit(character); }
    void ValidateHour(UINT character, UINT repeat, UINT flags) { typeSegmentDigit(character); }
    void ValidateTimer(UINT character, UINT repeat, UINT flags) { typeSegmentDigit(character); }
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // The key asked about comes in wParam.
    UINT OnGetDlgCode(WPARAM key);
    void OnKillFocus(CWnd* newFocus);
    void OnSetFocus(CWnd* oldFocus);
    int OnCreate(LPCREATESTRUCT create);
    // The middle and right buttons do nothing, and no context menu is shown.
    void OnMButtonDblClk(UINT, CPoint) { }
    void OnMButtonDown(UINT, CPoint) { }
    void OnMButtonUp(UINT, CPoint) { }
    void OnRButtonDblClk(UINT, CPoint) { }
    void OnRButtonDown(UINT, CPoint) { }
    void OnRButtonUp(UINT, CPoint) { }

    void AdjustDate();
    void AdjustHour();
    void AdjustTimer();
    // The focus-gain preparation: fill, clamp, format, select.
    void prepareText();
    // The segments of the current date or time layout (two for HH:MM).
    int segmentCount() const;
    // The array has three entries whatever the layout, so a loop over it must stop at
    // segmentCount(). For HH:MM only entries 0 and 1 count.
    std::array<Segment, 3> segments() const;

    BOOL m_bInKeypad = FALSE;
    BOOL m_bInMessage = FALSE;
    UINT m_nTimeFormat = kTimeHms;
    BOOL m_bFirstFocus = TRUE;
    CString m_strMin;
    CString m_strMax;
    CString m_strDefault;
    int m_nMaxDecimal = 0;
    int m_nMaxInteger = 0;
    int m_nMinInteger = 0;
    UINT m_nFormat = Decimal;
    UINT m_nDateFormat = 0;
    // TRUE means a point and FALSE a comma: one and a half is 1.5 or 1,5.
    BOOL m_bPointSeparator = TRUE;
    BOOL m_bErrorDialog = TRUE;
    CString m_strErrFormat;
    CString m_strErrBetween;
    CString m_strErrHigher;
    CString m_strErrLess;
    CString m_strErrDate;
    CString m_strErrYear;
    CString m_strErrMonth;
    CString m_strErrDay;
    CString m_strErrTime;
    CString m_strErrTimer;

    DECLARE_MESSAGE_MAP()

private:
    // A single char, to be used with the std::string that text() returns.
    char separator() const { return m_bPointSeparator ? '.' : ','; }
    void reformatBounds();
    void showText(const std::string& text);
    // Returns a fresh copy, so changing it leaves the window's text alone.
    std::string text() const { return GetWindowText().str(); }
    // Both arguments are outputs. Equal values mean a bare caret with nothing selected.
    void selection(int& start, int& end) const { GetSel(start, end); }
    void select(int start, int end);
    void selectSegment(int index);
    int segmentAt(int position) const;
    bool signRule(UINT character);
    bool signOrBack(UINT character);
    bool integerDigitAllowed(const std::string& text, int start, int end) const;
    void typeSegmentDigit(UINT character);
    void normaliseForArrows(int start);
    CString clampNumber(const CString& text);
    std::string keepTypedFraction(const std::string& typed, double value, const std::string& spaces) const;
    void showValidationMessage(const CString& message);
};
