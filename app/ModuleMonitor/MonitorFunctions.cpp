/*
 * Turns instrument properties into the texts, colours and pictures of the display state. Values
 * come through get, number and integer, which throw MonitorError on failure; react catches it at
 * the edge of a reaction and shows it in the error area. Settings labels are filled by
 * RefreshSettings, results of the active trace by select and ActiveTraceSelected, and ShowAll
 * combines both. The status label lblAcqInfo is shared by nearly all of this, so the order of
 * calls matters: RefreshSettings and FillTraceList hide it, and a routine that wants a message
 * visible sets it afterwards.
 */
#include "app/ModuleMonitor/MonitorFunctions.h"

#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/vbrt/Format.h"

namespace {

namespace ids = instrument_orca::dispid::IInstrumentOrcaDispatch;

// Unit codes for the scale shifter. Lengths read from the instrument are taken as metres and times
// as seconds, then converted for display.
constexpr int kMetre = 0;
constexpr int kNanometre = 9;
constexpr int kKilometre = 1003;
constexpr int kSecond = 20000;
constexpr int kNanosecond = 20009;

// The run-time error of a list position the list does not hold.
constexpr HRESULT kInvalidPropertyValue = 380;
constexpr char kMonitorSource[] = "MonitorOrca";

std::string descriptionOf(HRESULT hr)
{
    // HRESULT is signed and failure codes are negative, so the cast is what lets them match the
    // unsigned case values.
    switch (static_cast<std::uint32_t>(hr)) {
    case 0x80010108:
        return "The object invoked has disconnected from its clients.";
    case 0x80020003:
        return "Member not found.";
    case 0x80020005:
        return "Type mismatch.";
    default:
        return "Automation error";
    }
}

} // namespace

std::string formatNumber(double value, int decimals)
{
    // The pattern has one zero for each decimal, so trailing zeros are kept: decimals 3 gives
    // "0.000" and 1.5 reads "1.500"; decimals 0 gives "0", without a point.
    const std::u16string pattern = decimals > 0 ? u"0." + std::u16string(static_cast<size_t>(decimals), u'0') : u"0";
    return utf16ToUtf8(vb::FormatNumber(value, pattern));
}

// Reads one property through IDispatch. With a trace the call carries that number as its single
// argument; without one it carries none, so a trace of 0 and no trace are different calls. Throws
// MonitorError on any failure.
Variant MonitorFunctions::get(DISPID dispid, std::optional<LONG> trace)
{
    Variant argument(std::int32_t(trace.value_or(0)));
    DISPPARAMS params {trace ? argument.get() : nullptr, nullptr, trace ? 1u : 0u, 0};
    Variant result;
    EXCEPINFO exception {};
    const HRESULT hr = m_instrument->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, result.put(),
        &exception, nullptr);
    if (SUCCEEDED(hr))
        return result;
    // Only DISP_E_EXCEPTION fills the exception record; for other failures the text has to come
    // from the code itself.
    if (hr != DISP_E_EXCEPTION)
        throw MonitorError(descriptionOf(hr), hr, kMonitorSource);
    // The strings in the record belong to the caller. They are copied into the error first and
    // freed before the throw, which would otherwise skip the freeing.
    MonitorError error(toUtf8(exception.bstrDescription), exception.scode, toUtf8(exception.bstrSource));
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    throw error;
}

// The conversion accepts whatever numeric type the property comes in; a value that cannot become a
// double is reported as run-time error 13.
double MonitorFunctions::number(DISPID dispid, std::optional<LONG> trace)
{
    Variant value = get(dispid, trace);
    if (FAILED(value.changeType(VT_R8)))
        throw MonitorError("Type mismatch", 13, kMonitorSource);
    return value.doubleValue();
}

LONG MonitorFunctions::integer(DISPID dispid)
{
    Variant value = get(dispid);
    if (FAILED(value.changeType(VT_I4)))
        throw MonitorError("Type mismatch", 13, kMonitorSource);
    return value.int32Value();
}

// The trap around a reaction. A MonitorError keeps its own number and source, other standard
// exceptions are reported under E_FAIL. What the reaction changed before it failed stays in the
// display. Calls may nest, as select does, and then the inner failure does not stop the outer
// reaction.
void MonitorFunctions::react(const std::function<void()>& reaction)
{
    try {
        reaction();
    } catch (const MonitorError& error) {
        ShowRuntimeError(error);
    } catch (const std::exception& error) {
        ShowRuntimeError(MonitorError(error.what(), E_FAIL, kMonitorSource));
    }
}

void MonitorFunctions::showStatus(const std::string& caption, MonitorColour colour)
{
    m_display.label("lblAcqInfo").caption = caption;
    m_display.SetLabelsColor("AcquisitionInfo", colour);
    m_display.label("lblAcqInfo").visible = true;
    // Painted at once, since the caller may go on with slow instrument reads before the window
    // would next repaint.
    m_display.repaintNow();
}

void MonitorFunctions::ShowInitializing()
{
    MonitorLabel& status = m_display.label("lblAcqInfo");
    status.caption = "Initialization in progress...  Please wait !";
    m_display.SetLabelsColor("AcquisitionInfo", kBlack);
    status.visible = true;
}

void MonitorFunctions::ShowStateDescription()
{
    m_display.SetLabelsColor("AcquisitionInfo", kBlack);
    Bstr text;
    const HRESULT hr = m_state->get_InstrumentStateDescription(text.put());
    if (FAILED(hr))
        throw MonitorError(descriptionOf(hr), hr, kMonitorSource);
    m_display.label("lblAcqInfo").caption = text.utf8();
}

void MonitorFunctions::ShowBusyState()
{
    // The settings come first because RefreshSettings hides the status line, which the routine
    // chosen by mode then shows again.
    RefreshSettings();
    switch (integer(ids::AcquisitionMode)) {
    case 1:
    case 4:
        ShowAcquisitionStarted();
        break;
    case 2:
        ShowAutoSettingsStarted();
        break;
    case 3:
        ShowFirstConnectorCheckStarted();
        break;
    default:
        break;
    }
}

void MonitorFunctions::ShowAcquisitionStarted()
{
    const LONG mode = integer(ids::AcquisitionMode);
    MonitorLabel& status = m_display.label("lblAcqInfo");
    if (mode == 1)
        status.caption = "Acquisition in progress...  Please wait !";
    else if (mode == 4)
        status.caption = "Real time acquisition in progress...";
    // For modes other than 1 and 4 the caption is still the previous one; it is then only
    // recoloured and made visible.
    showStatus(status.caption, kBlack);
    // Clearing follows the status so that the message is on screen first; it does not touch
    // lblAcqInfo.
    ClearResults();
}

void MonitorFunctions::ShowAutoSettingsStarted()
{
    showStatus("Auto setting in progress...  Please wait !", kBlack);
    for (const char* name : {"lblRangeASet", "lblPulseASet", "lblDurationASet"})
        m_display.label(name).caption.clear();
}

void MonitorFunctions::ShowAutoSettingsAborted()
{
    for (const char* name : {"lblRangeASet", "lblPulseASet", "lblDurationASet"})
        m_display.label(name).caption.clear();
    showStatus("Auto setting aborted", kDarkRed);
}

void MonitorFunctions::ShowAutoSettingsDone()
{
    // Hidden before the reads: if one of them fails, ShowError makes the label visible again with
    // its own message.
    m_display.label("lblAcqInfo").visible = false;
    ShowAutoSettingsResults();
}

void MonitorFunctions::ShowFirstConnectorCheckStarted()
{
    showStatus("Check first connector in progress...  Please wait !", kBlack);
    m_display.label("lblCheckConnector").caption.clear();
    m_display.checkPicture = 0;
}

void MonitorFunctions::ShowFirstConnectorCheckResult()
{
    m_display.label("lblAcqInfo").visible = false;
    Variant pass = get(ids::IsFirstConnectorCheckPass);
    // Automation's True is -1, as a Boolean or as an integer. Only that counts as a pass: an
    // integer 1, an empty value or another type gives "Fail".
    const bool exactlyTrue = (pass.vt() == VT_BOOL && pass.get()->boolVal == VARIANT_TRUE)
        || (pass.vt() == VT_I2 && pass.get()->iVal == -1) || (pass.vt() == VT_I4 && pass.get()->lVal == -1);
    m_display.label("lblCheckConnector").caption = exactlyTrue ? "Pass" : "Fail";
    m_display.SetLabelsColor("CheckConnector", exactlyTrue ? kDarkGreen : kDarkRed);
    m_display.checkPicture = exactlyTrue ? kGreenTick : kRedCross;
}

void MonitorFunctions::ShowConfigChanged()
{
    // ShowAll hides the status line, so the message has to be set after it.
    ShowAll();
    showStatus("Instrument configuration changed", kDarkRed);
}

void MonitorFunctions::ShowLiveFiber()
{
    m_display.label("lblAcqInfo").caption = "Live fiber detected";
    m_display.SetLabelsColor("AcquisitionInfo", kDarkRed);
}

// Opens the error area and points to it from the status line. It reads nothing from the
// instrument, so react can call it when the instrument itself is failing. Acknowledge undoes it.
void MonitorFunctions::ShowError(const std::string& text)
{
    m_display.errorText = text;
    m_display.acknowledgeEnabled = true;
    m_display.SetClientHeight(kErrorClientHeight);
    m_display.SetLabelsColor("AcquisitionInfo", kDarkRed);
    m_display.label("lblAcqInfo").caption = "An error occured, see Error Details";
    m_display.label("lblAcqInfo").visible = true;
}

void MonitorFunctions::ShowRuntimeError(const MonitorError& error)
{
    ShowError(std::string("Description: ") + error.what() + "\r\nNumber: " + std::to_string(error.number)
        + "\r\nSource: " + error.source + "\r\n");
}

void MonitorFunctions::Acknowledge()
{
    m_display.errorText.clear();
    m_display.SetClientHeight(kNormalClientHeight);
    m_display.acknowledgeEnabled = false;
    m_display.SetLabelsColor("AcquisitionInfo", kBlack);
    m_display.label("lblAcqInfo").caption.clear();
    m_display.label("lblAcqInfo").visible = false;
}

void MonitorFunctions::ShowAcquisitionMode()
{
    static const char* const kModes[] = {"Acquisition", "Auto Setting", "Check Connector", "Real Time"};
    const LONG mode = integer(ids::AcquisitionMode);
    // Modes count from 1 and the table from 0: mode 2 shows kModes[1], "Auto Setting". A mode
    // outside 1 to 4 keeps the caption already there.
    if (mode >= 1 && mode <= 4)
        m_display.label("lblAcqMode").caption = kModes[mode - 1];
}

void MonitorFunctions::ShowAcquisitionTime()
{
    m_display.label("lblDuration").caption = formatNumber(number(ids::AcquisitionTime), 0) + " s";
}

std::string MonitorFunctions::bestTime(double seconds)
{
    int unit = kSecond;
    // unit goes in as seconds and comes back as the unit the shifter chose, which then supplies
    // the suffix; the value is shown without decimals.
    const double value = m_scaleShifter.ConvertToBestUnit(seconds, kSecond, kNanosecond, unit);
    return formatNumber(value, 0) + " " + m_scaleShifter.UnitText(unit);
}

// Converts the configured values for display: a wavelength of 0.00000155 m reads "1550 nm" and a
// range of 20000 m reads "20.000 km". Each label is set as soon as its value is read, so a failure
// leaves the later ones as they were.
void MonitorFunctions::ShowAcquisitionSettings()
{
    const double wavelength = number(ids::Wavelength);
    m_display.label("lblWavelength").caption =
        formatNumber(m_scaleShifter.Convert(wavelength, kMetre, kNanometre), 0) + " nm";
    const double range = number(ids::Range);
    m_display.label("lblRange").caption =
        formatNumber(m_scaleShifter.Convert(range, kMetre, kKilometre), 3) + " km";
    m_display.label("lblPulse").caption = bestTime(number(ids::Pulse));
}

void MonitorFunctions::ShowIor()
{
    m_display.label("lblIor").caption = formatNumber(number(ids::Ior), 4);
}

void MonitorFunctions::ShowRbs()
{
    m_display.label("lblRbs").caption = formatNumber(number(ids::Rbs), 2) + " dB";
}

void MonitorFunctions::ShowHelix()
{
    m_display.label("lblHelixFactor").caption = formatNumber(number(ids::Helix), 2) + " %";
}

void MonitorFunctions::ShowSpliceLossThreshold()
{
    m_display.label("lblSpliceLossThreshold").caption = formatNumber(number(ids::SpliceLossThreshold), 3) + " dB";
}

void MonitorFunctions::ShowReflectanceThreshold()
{
    m_display.label("lblReflectanceThreshold").caption = formatNumber(number(ids::ReflectanceThreshold), 1) + " dB";
}

void MonitorFunctions::ShowEndOfFiberDefinition()
{
    m_display.label("lblEndOfFiberThreshold").caption = formatNumber(number(ids::EndOfFiberDefinition), 1) + " dB";
}

void MonitorFunctions::ShowSaveFormat()
{
    // Formats not listed here, 5 among them, leave the caption unchanged.
    const LONG format = integer(ids::SaveFormat);
    if (format == 1 || format == 3 || format == 4 || format == 7)
        m_display.label("lblFormat").caption = "Binary";
    else if (format == 2 || format == 6)
        m_display.label("lblFormat").caption = "Bellcore";
}

void MonitorFunctions::ShowOverwrite()
{
    // A Boolean True becomes -1 when converted to a 32-bit integer, hence the comparison; every
    // other value reads "OFF".
    m_display.label("lblOverwrite").caption = integer(ids::OverwriteFile) == -1 ? "ON" : "OFF";
}

// Makes a trace the active one. Traces count from 1 and list positions from 0; trace 0 stands for
// no selection. With three entries, trace 3 selects position 2 and trace 4 throws.
void MonitorFunctions::select(LONG trace)
{
    const LONG position = trace - 1;
    if (position < -1 || position >= LONG(m_display.traces.size()))
        throw MonitorError("Invalid property value", kInvalidPropertyValue, kMonitorSource);
    // This return also ends the recursion: the routines that ActiveTraceSelected calls come back
    // here with the same trace.
    if (position == m_display.selected)
        return;
    // Set before the refresh, so that those nested calls find the position already selected.
    m_display.selected = int(position);
    // Trapped separately: a failed refresh shows its error, but the selection stands and the
    // caller goes on to its own value.
    react([&] { ActiveTraceSelected(int(position)); });
}

void MonitorFunctions::showTraceValue(LONG trace, DISPID dispid, const char* label, int decimals, const char* unit)
{
    // The "Active" labels describe the selected trace, so the trace is selected before its value
    // is written. If that changes the selection, all of these labels are refilled first.
    select(trace);
    m_display.label(label).caption = formatNumber(number(dispid, trace), decimals) + unit;
}

void MonitorFunctions::ShowIorResult(LONG trace)
{
    showTraceValue(trace, ids::IorResult, "lblIorActive", 4, "");
}

void MonitorFunctions::ShowRbsResult(LONG trace)
{
    showTraceValue(trace, ids::RbsResult, "lblRbsActive", 2, " dB");
}

void MonitorFunctions::ShowHelixResult(LONG trace)
{
    showTraceValue(trace, ids::HelixResult, "lblHelixFactorActive", 2, " %");
}

void MonitorFunctions::ShowSpliceLossThresholdResult(LONG trace)
{
    showTraceValue(trace, ids::SpliceLossThresholdResult, "lblSpliceLossThresholdActive", 3, " dB");
}

void MonitorFunctions::ShowReflectanceThresholdResult(LONG trace)
{
    showTraceValue(trace, ids::ReflectanceThresholdResult, "lblReflectanceThresholdActive", 1, " dB");
}

void MonitorFunctions::ShowEndOfFiberThresholdResult(LONG trace)
{
    showTraceValue(trace, ids::EndOfFiberThresholdResult, "lblEndOfFiberThresholdActive", 1, " dB");
}

// Does not select the trace itself; both callers here do that beforehand, so the labels match the
// list.
void MonitorFunctions::ShowTraceSettings(LONG trace)
{
    const double wavelength = number(ids::WavelengthResult, trace);
    m_display.label("lblWavelengthActive").caption =
        formatNumber(m_scaleShifter.Convert(wavelength, kMetre, kNanometre), 0) + " nm";
    const double range = number(ids::RangeResult, trace);
    m_display.label("lblRangeActive").caption =
        formatNumber(m_scaleShifter.Convert(range, kMetre, kKilometre), 3) + " km";
    m_display.label("lblPulseActive").caption = bestTime(number(ids::PulseResult, trace));
    m_display.label("lblDurationActive").caption = formatNumber(number(ids::TimeResult, trace), 0) + " s";
    m_display.label("lblStepActive").caption = formatNumber(number(ids::DataSpacing, trace), 3) + " m";
}

void MonitorFunctions::ShowAutoSettingsResults()
{
    const double range = number(ids::AutoSettingRangeResult);
    m_display.label("lblRangeASet").caption =
        formatNumber(m_scaleShifter.Convert(range, kMetre, kKilometre), 3) + " km";
    m_display.label("lblPulseASet").caption = bestTime(number(ids::AutoSettingPulseResult));
    m_display.label("lblDurationASet").caption = formatNumber(number(ids::AutoSettingTimeResult), 0) + " s";
}

bool MonitorFunctions::IsFileLoaded()
{
    Variant name = get(ids::FileName);
    // An empty name, or a value that is not a string, counts as no file.
    return name.vt() == VT_BSTR && SysStringLen(name.bstrValue()) > 0;
}

// A failed read of the list counts as no traces, so callers return quietly and no error is shown.
// An empty array has its upper bound below the lower one, such as 0 and -1.
bool MonitorFunctions::HasNoTraces()
{
    try {
        Variant names = get(ids::TraceNameList);
        SAFEARRAY* list = names.arrayValue();
        LONG lower = 0;
        LONG upper = -1;
        return !list || FAILED(SafeArrayGetLBound(list, 1, &lower)) || FAILED(SafeArrayGetUBound(list, 1, &upper))
            || upper < lower;
    } catch (const MonitorError&) {
        return true;
    }
}

void MonitorFunctions::ShowLoadedFile()
{
    if (IsFileLoaded())
        m_display.DrawPath(toUtf8(get(ids::FileName).bstrValue()));
}

void MonitorFunctions::FillTraceList()
{
    m_display.label("lblAcqInfo").visible = false;
    // Leaves before anything is cleared, so the previous list and values stay when there are no
    // traces.
    if (HasNoTraces())
        return;
    Variant names = get(ids::TraceNameList);
    SAFEARRAY* list = names.arrayValue();
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(list, 1, &lower);
    SafeArrayGetUBound(list, 1, &upper);
    m_display.traces.clear();
    // With the selection reset, select(1) below sees a change and loads the first trace even if
    // position 0 was selected before.
    m_display.selected = -1;
    // Both bounds are inclusive and the lower one need not be 0; trace numbers follow the position
    // in the list, not the array index.
    for (LONG index = lower; index <= upper; ++index) {
        BSTR name = nullptr;
        SafeArrayGetElement(list, &index, &name);
        m_display.traces.push_back(toUtf8(name));
        // SafeArrayGetElement hands out a copy of the string, which has to be freed here.
        SysFreeString(name);
    }
    select(1);
    // These repeat the reads select has made, but outside its inner trap, so a failure here ends
    // the routine.
    ShowSpliceLossThresholdResult(1);
    ShowReflectanceThresholdResult(1);
    ShowEndOfFiberThresholdResult(1);
    ShowHelixResult(1);
    ShowIorResult(1);
    ShowRbsResult(1);
    ShowTraceSettings(1);
}

// Empties what belongs to a measurement: traces, active values, path, connector check and auto
// setting results. Configured settings and the status line stay. The selection is reset directly,
// so no trace refresh runs.
void MonitorFunctions::ClearResults()
{
    m_display.traces.clear();
    m_display.selected = -1;
    for (const char* name : {"lblWavelengthActive", "lblRangeActive", "lblPulseActive", "lblDurationActive",
             "lblStepActive", "lblIorActive", "lblRbsActive", "lblHelixFactorActive", "lblSpliceLossThresholdActive",
             "lblReflectanceThresholdActive", "lblEndOfFiberThresholdActive"})
        m_display.label(name).caption.clear();
    m_display.DrawPath("");
    m_display.label("lblCheckConnector").caption.clear();
    m_display.checkPicture = 0;
    for (const char* name : {"lblRangeASet", "lblPulseASet", "lblDurationASet"})
        m_display.label(name).caption.clear();
}

void MonitorFunctions::RefreshSettings()
{
    // Hidden first, so an error message from a failing read below stays visible. The first failure
    // also skips the remaining settings.
    m_display.label("lblAcqInfo").visible = false;
    ShowAcquisitionMode();
    ShowAcquisitionTime();
    ShowAcquisitionSettings();
    ShowSpliceLossThreshold();
    ShowReflectanceThreshold();
    ShowEndOfFiberDefinition();
    ShowIor();
    ShowRbs();
    ShowHelix();
    ShowSaveFormat();
    ShowOverwrite();
}

// Rebuilds the whole display from the instrument. Results are cleared before the test for traces,
// so old values do not survive when there are none. Without a loaded file, modes other than 1 and
// 4 leave the results blank.
void MonitorFunctions::ShowAll()
{
    RefreshSettings();
    ClearResults();
    if (HasNoTraces())
        return;
    if (IsFileLoaded()) {
        FillTraceList();
        // Has to follow ClearResults, which blanks the path.
        m_display.DrawPath(toUtf8(get(ids::FileName).bstrValue()));
    }
    const LONG mode = integer(ids::AcquisitionMode);
    if (mode == 1 || mode == 4)
        FillTraceList();
}

// Refills the active labels for a list position; position 0 is trace 1, and -1 does nothing.
// select stores the position in the display before calling, so the selections made inside these
// routines return at once.
void MonitorFunctions::ActiveTraceSelected(int position)
{
    if (position < 0)
        return;
    const LONG trace = position + 1;
    ShowSpliceLossThresholdResult(trace);
    ShowReflectanceThresholdResult(trace);
    ShowEndOfFiberThresholdResult(trace);
    ShowHelixResult(trace);
    ShowIorResult(trace);
    ShowRbsResult(trace);
    ShowTraceSettings(trace);
}
