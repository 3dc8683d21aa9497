// The module's events relayed to the instrument's clients, the module's errors kept as the last
// error, and the error report of failures that happen outside any client call.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

namespace instrument_orca {

namespace {

// The interface of an error object in braced text; the null GUID's without one.
Bstr interfaceTextOf(IErrorInfo* info)
{
    GUID iid = GUID_NULL;
    if (info)
        info->GetGUID(&iid);
    return Bstr(std::u16string_view(guidToWide(iid)));
}

// The getter's result is ignored, so a missing object or an unfilled field gives empty text and
// error reporting carries on.
Bstr readText(IErrorInfo* info, HRESULT (IErrorInfo::*field)(BSTR*))
{
    Bstr text;
    if (info)
        (info->*field)(text.put());
    return text;
}

} // namespace

// Takes no lock itself; both callers release theirs first, so client handlers do not run under a
// lock taken there.
void CInstrumentOrca::FireError(const LastErrorRecord& record)
{
    Fire_Error(record.additionalInfo, record.source, record.number, record.description, record.helpFile,
        record.helpContext, record.interfaceText);
}

// Copies the error into a record, keeps it as the last error and then fires it. It takes
// objectLock itself.
void CInstrumentOrca::ReportErrorEvent(const char* context, const ComError& error)
{
    IErrorInfo* info = error.errorInfo();
    LastErrorRecord record;
    record.additionalInfo = Bstr::fromUtf8(context);
    record.source = readText(info, &IErrorInfo::GetSource);
    record.number = error.code();
    record.description = readText(info, &IErrorInfo::GetDescription);
    record.helpFile = readText(info, &IErrorInfo::GetHelpFile);
    if (info) {
        DWORD helpContext = 0;
        info->GetHelpContext(&helpContext);
        record.helpContext = LONG(helpContext);
    }
    record.interfaceText = interfaceTextOf(info);
    {
        // Held only for the store and released before the event, so a client reading the last
        // error from its handler finds this record already in place.
        std::lock_guard lock(objectLock());
        m_LastError.store(record);
    }
    FireError(record);
}

void CInstrumentOrca::OnModuleError(BSTR AdditionalInfo, BSTR Source, LONG Number, BSTR Description, BSTR HelpFile,
    LONG HelpContext, BSTR Interface)
{
    // Holds a reference until the method returns, so a client that releases the instrument inside
    // its handler does not destroy it while this code still runs. The other handlers do the same.
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    const LastErrorRecord record{Bstr(AdditionalInfo), Bstr(Source), Number, Bstr(Description), Bstr(HelpFile),
        HelpContext, Bstr(Interface)};
    // -1 means no state to announce; the test at the end relies on announced states being zero or
    // above.
    LONG announce = -1;
    try {
        std::lock_guard lock(objectLock());
        if (m_Module) {
            const LONG state = readModuleState();
            // An error during initialization is announced as Defective. A state outside the three
            // tested here leaves the announcement out.
            if (state == InitializeInProgress || state == Defective)
                announce = Defective;
            else if (state == Ready)
                announce = Ready;
        }
        // Skipped if reading the state raises; the record of that failure is then kept by
        // ReportErrorEvent, and the module's own error is still fired below.
        m_LastError.store(record);
    } catch (const ComError& error) {
        // The lock guard is already gone once the handler is entered, so ReportErrorEvent can take
        // the lock again.
        ReportErrorEvent("InstrumentOrca: OnError", makeComErrorInfo(CLSID_InstrumentOrca, GUID_NULL, error));
    } catch (...) {
        ReportErrorEvent("InstrumentOrca: OnError", ComError(E_UNEXPECTED));
    }
    FireError(record);
    if (announce >= 0)
        notifyState(announce);
}

void CInstrumentOrca::OnInitDone()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    DeferredEvents changed;
    try {
        std::lock_guard lock(objectLock());
        // Settings waiting for the module are pushed to it; otherwise the module's values are read
        // back. The flag is cleared before the push, so a failed push is not repeated at the next
        // InitDone.
        if (m_SettingsPending) {
            m_SettingsPending = false;
            PushSettingsToModule();
        } else {
            RefreshSettingsFromModule(changed);
        }
    } catch (const ComError& error) {
        fireDeferred(changed);
        // With a null class, makeComErrorInfo adds no source name, so the source stays empty
        // unless the error brought one.
        ReportErrorEvent("InstrumentOrca: InitDone", makeComErrorInfo(GUID_NULL, GUID_NULL, error));
    } catch (...) {
        fireDeferred(changed);
        ReportErrorEvent("InstrumentOrca: InitDone", makeComErrorInfo(GUID_NULL, GUID_NULL, ComError(E_UNEXPECTED)));
    }
    // Reached after a settings failure too: clients still get InitDone and the Ready state,
    // following the error event.
    Fire_InitDone();
    notifyState(Ready);
}

void CInstrumentOrca::OnFirstConnectorCheckFailed()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    {
        std::lock_guard lock(objectLock());
        // Stored before the event, so a handler that asks for the result sees this check's
        // outcome.
        m_FirstConnectorCheckPass = false;
    }
    Fire_FirstConnectorCheckFailed();
    notifyState(Ready);
}

void CInstrumentOrca::OnFirstConnectorCheckPass()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    {
        std::lock_guard lock(objectLock());
        m_FirstConnectorCheckPass = true;
    }
    Fire_FirstConnectorCheckPass();
    notifyState(Ready);
}

void CInstrumentOrca::OnAcquisitionIsReady()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    // A progress event: it is passed on without storing anything or announcing a state, as are the
    // laser cooling events and OnAutoSettingsWorkingAt.
    Fire_AcquisitionIsReady();
}

void CInstrumentOrca::OnAcquisitionCompleted()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    Fire_AcquisitionCompleted();
    notifyState(Ready);
}

void CInstrumentOrca::OnLaserCoolingStarted()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    Fire_LaserCoolingStarted();
}

void CInstrumentOrca::OnLaserCoolingCompleted()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    Fire_LaserCoolingCompleted();
}

void CInstrumentOrca::OnAutoSettingsWorkingAt(double Range, double Pulse)
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    Fire_AutoSettingsWorkingAt(Range, Pulse);
}

void CInstrumentOrca::OnAutoSettingsCompleted(double Range, double Pulse, LONG Time)
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    {
        // The three results change under one lock, so a reader holding it cannot see a mix of two
        // runs.
        std::lock_guard lock(objectLock());
        m_AutoSettingRange = Range;
        m_AutoSettingPulse = Pulse;
        m_AutoSettingTime = Time;
    }
    Fire_AutoSettingsCompleted(Range, Pulse, Time);
    notifyState(Ready);
}

void CInstrumentOrca::OnAutoSettingsAborted()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    Fire_AutoSettingsAborted();
    notifyState(Ready);
}

void CInstrumentOrca::OnLiveFiberDetected()
{
    const ComPtr<IUnknown> keepAlive = holdForEvents();
    {
        std::lock_guard lock(objectLock());
        // Set before the event goes out; no handler here clears it again.
        m_IsLiveFiber = true;
    }
    Fire_LiveFiberDetected();
    notifyState(Ready);
}

HRESULT CInstrumentOrca::get_Error(SAFEARRAY** pVal)
{
    // The null test sits inside the frame, so E_POINTER is raised there, unlike in getByToken,
    // which tests before entering.
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = m_LastError.take();
    });
}

} // namespace instrument_orca
