#include "modules/ModuleOrcaD/CModuleOrcaD.h"

#include "modules/ModuleOrcaD/MemberSupport.h"
#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/ModuleAddress.h"
#include "platform/server/ComApi.h"

namespace module_orcad {

namespace {

constexpr LONG kPlatformDefective = 5;

// A text of the engine for an event argument; nothing when the conversion fails.
Bstr eventText(const char* text)
{
    try {
        return Bstr::attach(ansiBstr(text));
    } catch (...) {
        return Bstr();
    }
}

} // namespace

// The instance stays alive for the whole delivery, also when a sink releases it meanwhile.
template <class Fire>
void EventProxy::deliver(Fire&& fire)
{
    IUnknown* instance = m_owner.controllingUnknown();
    instance->AddRef();
    fire();
    instance->Release();
}

void EventProxy::noticeDefectiveModule()
{
    LONG state = 0;
    if (FAILED(m_owner.GetModuleState(&state)) || state != kPlatformDefective)
        return;
    SHORT a = -1, b = -1, c = -1, d = -1;
    if (FAILED(m_owner.GetLocation(&a, &b, &c, &d)))
        return;
    ComPtr<IDefectiveModuleReport> report;
    if (FAILED(CoCreateInstance(CLSID_PlatformServices, nullptr, CLSCTX_ALL, uuidof<IDefectiveModuleReport>(),
            report.putVoid())))
        return;
    const modulebus::ModuleAddress address{BYTE(a), BYTE(b), BYTE(c), BYTE(d)};
    report->ReportDefective(address.packed(), 1, nullptr);
}

void EventProxy::Error(const char* additionalInfo, const char* source, LONG number, const char* description,
    const char* helpFile, LONG helpContext, const char* interfaceId)
{
    Bstr sourceText = source ? eventText(source) : Bstr(errorSourceName(CLSID_ModuleOrcaD));
    deliver([&] {
        noticeDefectiveModule();
        Bstr info = eventText(additionalInfo);
        Bstr text = eventText(description);
        Bstr help = eventText(helpFile);
        Bstr face = eventText(interfaceId);
        m_owner.Fire_Error(info.get(), sourceText.get(), number, text.get(), help.get(), helpContext, face.get());
    });
}

void EventProxy::InitDone()
{
    deliver([&] { m_owner.Fire_InitDone(); });
}

void EventProxy::FirstConnectorCheckStarted()
{
    deliver([&] { m_owner.Fire_FirstConnectorCheckStarted(); });
}

void EventProxy::FirstConnectorCheckFailed()
{
    deliver([&] { m_owner.Fire_FirstConnectorCheckFailed(); });
}

void EventProxy::FirstConnectorCheckPass()
{
    deliver([&] { m_owner.Fire_FirstConnectorCheckPass(); });
}

void EventProxy::AcquisitionStarted()
{
    deliver([&] { m_owner.Fire_AcquisitionStarted(); });
}

void EventProxy::AcquisitionIsReady()
{
    deliver([&] { m_owner.Fire_AcquisitionIsReady(); });
}

void EventProxy::AcquisitionCompleted()
{
    deliver([&] { m_owner.Fire_AcquisitionCompleted(); });
}

void EventProxy::AutoSettingsStarted()
{
    deliver([&] { m_owner.Fire_AutoSettingsStarted(); });
}

void EventProxy::AutoSettingsCompleted(double range, double pulse, LONG time)
{
    deliver([&] { m_owner.Fire_AutoSettingsCompleted(range, pulse, time); });
}

void EventProxy::AutoSettingsAborted()
{
    deliver([&] { m_owner.Fire_AutoSettingsAborted(); });
}

void EventProxy::LiveFiberDetected()
{
    deliver([&] { m_owner.Fire_LiveFiberDetected(); });
}

} // namespace module_orcad
