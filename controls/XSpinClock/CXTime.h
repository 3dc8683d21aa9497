/*
 * Declares an ActiveX control that keeps a time as one number of seconds and shows it through
 * child windows it owns. Messages for the edit fields and the background arrive in their own
 * WindowProc overrides, and friendship lets those reach the owner's private handlers. Button
 * events take another route, through a dispatch sink and a connection. The property setters and
 * the handlers share the same members, so the value, the fields' text and the selection frame have
 * to be kept in step.
 */
#pragma once
// The time entry: hours, minutes and seconds fields separated by ":" over one value in seconds,
// and up/down buttons (hosted 3-D command buttons) that step the active field. The fields sit in a
// background window, which also paints the separators and the frame around the active field.

#include "controls/OuterControls/OuterControls.h"
#include "controls/XSpinClock/TimeLayout.h"
#include "controls/XSpinClock/XSpinClock.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/OleColor.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CEdit.h"
#include "platform/activex/StoredProperty.h"

#include <array>
#include <chrono>
#include <string>

namespace xspinclock {

// The helper windows hold a reference to CXTime while CXTime holds them by value, so the name must
// be known here before the full class can be defined.
class CXTime;

// txtField(index): its typed characters pass the control's key filter; focus and clicks go to it.
class TimeField : public CEdit {
public:
    TimeField(CXTime& owner, int index) : m_owner(owner), m_index(index) { }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The field is itself a member of the owner, so this reference stays valid for the field's
    // whole life.
    CXTime& m_owner;
    int m_index;
};

// picBackground with the separators and the selection frame drawn on it.
class TimeBackground : public CWnd {
public:
    explicit TimeBackground(CXTime& owner) : m_owner(owner) { }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void paint();

    CXTime& m_owner;
};

class CXTime : public StockProperties<COleControl<CXTime, _XTime, __XTime>> {
public:
    // The same CLSID that kClasses pairs with this class's factory; the two must agree for clients
    // to get this control.
    static constexpr const CLSID& kClassId = CLSID_XTime;
    // Static because DUVE_SERVER_EXPORTS needs the module before any control exists.
    static ServerModule& serverModule();

    CXTime();
    ~CXTime();

    DUVE_STORED_PROPERTY(_XTime, AllowKbdEntry, m_bAllowKbdEntry, changed("AllowKbdEntry"))
    HRESULT get_ShowFields(eXTIME_SHOWFIELDS* pVal) override;
    HRESULT put_ShowFields(eXTIME_SHOWFIELDS newVal) override;
    // Passes ShowSelection(-1) along with changed, since the setting bears on the visible frame as
    // well as on the stored flag.
    DUVE_STORED_PROPERTY(_XTime, ShowFocus, m_bShowFocus, ShowSelection(-1), changed("ShowFocus"))
    HRESULT get_ButtonsPosition(eXTIME_BUTTONS* pVal) override;
    HRESULT put_ButtonsPosition(eXTIME_BUTTONS newVal) override;
    HRESULT get_MinTimeValue(double* pVal) override;
    HRESULT put_MinTimeValue(double newVal) override;
    HRESULT get_MaxTimeValue(double* pVal) override;
    HRESULT put_MaxTimeValue(double newVal) override;
    // Total, hours, minutes and seconds are views of one time: a total of 3725.5 corresponds to 1
    // hour, 2 minutes and 5.5 seconds. Only the total and the seconds are doubles, so a fraction
    // has no place in the other two.
    HRESULT get_TotalTime(double* pVal) override;
    HRESULT put_TotalTime(double newVal) override;
    HRESULT get_Hours(LONG* pVal) override;
    HRESULT put_Hours(LONG newVal) override;
    HRESULT get_Minutes(LONG* pVal) override;
    HRESULT put_Minutes(LONG newVal) override;
    HRESULT get_Seconds(double* pVal) override;
    HRESULT put_Seconds(double newVal) override;
    HRESULT get_Step(double* pVal) override;
    HRESULT put_Step(double newVal) override;
    HRESULT get_StepHHMM(double* pVal) override;
    HRESULT put_StepHHMM(double newVal) override;
    HRESULT get_AccStep(double* pVal) override;
    HRESULT put_AccStep(double newVal) override;
    HRESULT get_AccelTime(LONG* pVal) override;
    HRESULT put_AccelTime(LONG newVal) override;
    HRESULT get_FormatSeconds(BSTR* pVal) override;
    HRESULT put_FormatSeconds(BSTR newVal) override;
    HRESULT ShowAbout() override;
    HRESULT InitTime(double dTimeValue, eXTIME_FIELDS eMeasure) override;
    HRESULT get_ActiveField(eXTIME_FIELDS* pVal) override;
    HRESULT put_ActiveField(eXTIME_FIELDS newVal) override;
    HRESULT get_Appearance(eXTIME_APPEARANCE* pVal) override;
    HRESULT put_Appearance(eXTIME_APPEARANCE newVal) override;
    HRESULT get_BorderStyle(eXTIME_BORDER_STYLE* pVal) override;
    HRESULT put_BorderStyle(eXTIME_BORDER_STYLE newVal) override;
    DUVE_STORED_PROPERTY_REF(_XTime, MouseIcon, m_mouseIcon, changed("MouseIcon"))
    DUVE_STORED_PROPERTY(_XTime, MousePointer, m_mousePointer, changed("MousePointer"))
    HRESULT Refresh() override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The constituents, for tests that drive them as a user does.
    HWND FieldWindow(int index) const { return m_fields[static_cast<std::size_t>(index - 1)].m_hWnd; }
    HWND ButtonWindow(int index) const;
    HWND BackgroundWindow() const { return m_background.m_hWnd; }
    // The frame around the active field, in the background's client area; empty when hidden.
    RECT SelectionFrame() const { return m_selectionVisible ? m_selection : RECT{}; }

private:
    // The helper windows need private handlers and drawing state of the owner; friendship keeps
    // these out of the public interface.
    friend class TimeField;
    friend class TimeBackground;

    HRESULT fail(std::u16string_view text, double value) const;
    HRESULT changed(LPCTSTR name);
    HRESULT StockPropertyChanged(StockProperty property) override;
    bool userMode() const;

    // Sizes the control and places its parts; an error leaves the parts as they were.
    HRESULT ArrangeControl();
    HRESULT placeControl();
    void ArrangeFields();
    // Supplies the text sizes that AccumulateNeed and PlaceFields both work from; the needed size
    // and the placement agree only if they use the same measures.
    TimeMeasures measure() const;

    void DisplayTime(bool noEvent);
    void StepTime(double delta);
    void ValidateField(int index);
    bool ReadFields();
    void ShowSelection(long field);
    void ApplyEnabled(bool enabled);

    void onButtonClick(int index);
    void onButtonMouseDown(int index, SHORT button);
    void onButtonMouseUp(int index, SHORT button);
    void onFieldFocus(int index, bool gained);
    void onFieldClick(int index);
    // False when the character is cancelled.
    bool onFieldKeyPress(int index, char16_t character);
    void onFieldChange(int index);
    void onBackgroundMouseDown();
    void exitFocus();

    std::u16string fieldText(int index) const;
    void setFieldText(int index, const std::u16string& text);
    bool fieldVisible(int index) const;
    bool buttonEnabled(int index) const;
    void enableButton(int index, bool enabled);
    bool buttonAutoRepeat(int index) const;
    void applyFont();
    void applyBackColor(OLE_COLOR colour);

    // FieldWindow subtracts one from its index, so 1 means m_fields[0] and 3 the last; 0 or 4
    // would fall outside the array.
    std::array<TimeField, 3> m_fields;
    TimeBackground m_background;
    std::array<ComPtr<CControlSite>, 2> m_buttons;
    std::array<ComPtr<DispatchSink<__SSCommand>>, 2> m_buttonSinks;
    // Members are destroyed in reverse order, so the connections go first, then the sinks, then
    // the button sites. Keep this order, or a connection could outlive the sink it refers to.
    std::array<EventConnection, 2> m_buttonConnections;
    ComPtr<IPictureDisp> m_mouseIcon;
    // Raw GDI handles, unlike the ComPtr members, release nothing by themselves, so replacing one
    // the control created must also delete the old one.
    HFONT m_hfont = nullptr;
    HBRUSH m_brush = nullptr;
    // For show values 6 and 3 PlaceFields sets only the first position, so an entry here counts
    // only together with its flag in m_separatorVisible.
    std::array<POINT, 2> m_separators{};
    std::array<bool, 2> m_separatorVisible{};
    // Has meaning only while m_selectionVisible is true; SelectionFrame returns an empty rectangle
    // otherwise, whatever is stored here.
    RECT m_selection{};
    bool m_selectionVisible = false;

    long m_eShowFields = 0;
    // In PlaceButtons, 0 hides the buttons, 1 puts one at either side, 2 one above and one below,
    // 3 stacks them at the left and 4 at the right.
    long m_eButtonsPosition = 0;
    double m_dTotalTime = 0;
    double m_dStep = 0;
    double m_dStepHHMM = 0;
    double m_dAccStep = 0;
    LONG m_lAccelTime = 0;
    bool m_bShowFocus = false;
    double m_dMinTimeValue = 0;
    double m_dMaxTimeValue = 0;
    std::u16string m_sFormatSeconds = u"00";
    long m_eActiveField = 0;
    // A steady clock never runs backwards, so a change of the system time during a press cannot
    // distort the elapsed time.
    std::chrono::steady_clock::time_point m_dtPressStart{};
    bool m_bFieldFocus = false;
    std::u16string m_sFieldText;
    // The background shown while enabled; the surface's is the one shown now.
    OLE_COLOR m_lBackColor = 0;
    bool m_bHasFocus = false;
    bool m_bAllowKbdEntry = false;
    bool m_bNoValidate = false;
    // The starting value matters: AccumulateNeed grows the size it is given and does not reset it
    // first.
    NeededSize m_need;
    SHORT m_appearance = 1;
    SHORT m_borderStyle = 1;
    SHORT m_mousePointer = 0;
};

} // namespace xspinclock
