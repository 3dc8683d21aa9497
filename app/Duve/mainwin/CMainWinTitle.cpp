// The window title: the mode, the instrument and switch measured with, the current document and
// wavelength, and whether the document holds unsaved changes.

#include "app/Duve/core/FileNames.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/Duve/core/DocumentName.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"
#include "platform/devices/OpticalSwitch.h"
#include "platform/remote/PlatformSetupTypes.h"

#include <cstdio>
#include <string>

namespace {

// " <name> (<number>)" from the platform's descriptor of a device; nothing from a device that
// gives none (a module bound in the same process).
CString deviceText(IUnknown* device, const char* format)
{
    auto named = object_calls::Query<IPlatformSetupObject>(device);
    auto numbered = object_calls::Query<IPlatformSetupObject2>(device);
    // Both interfaces are needed, since the text joins a name with a number. Lacking either gives
    // an empty text, whereas a failing call on a present interface throws.
    if (!named || !numbered)
        return {};
    Bstr name;
    throwIfFailed(named->get_Description(name.put()), named.get());
    LONG number = 0;
    throwIfFailed(numbered->get_Identifier(&number), numbered.get());
    const std::string text = name.utf8();
    // The first call only measures, and its result leaves out the terminator. For " %s (%d)" with
    // "Abc" and 12 the text is " Abc (12)": 9 characters, 10 allocated, then cut back to 9.
    const int length = std::snprintf(nullptr, 0, format, text.c_str(), static_cast<int>(number));
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, text.c_str(), static_cast<int>(number));
    out.resize(static_cast<std::size_t>(length));
    return out.c_str();
}

} // namespace

CString CMainWin::GetModeTitle()
{
    CString title = "DUVE ";
    switch (m_pModeSetup ? m_pModeSetup->GetMode() : static_cast<SHORT>(CSrzSetupMode::Advanced)) {
    case CSrzSetupMode::Advanced: return title + LoadText(IDS_MODE_ADVANCED);
    case CSrzSetupMode::Auto: return title + LoadText(IDS_MODE_AUTO);
    case CSrzSetupMode::Template:
        // The setup pointer needs no test here: without a setup the switch takes the Advanced
        // case.
        return title + LoadText(m_pModeSetup->GetTemplateSubMode() ? IDS_MODE_REFERENCE_CREATION : IDS_MODE_TEMPLATE);
    case CSrzSetupMode::Bidirectional: return title + LoadText(IDS_MODE_BIDIRECTIONAL);
    default: return title;
    }
}

void CMainWin::UpdateTitle()
{
    CString title = GetModeTitle();
    if (IsInstrumentAvailable()) {
        const bool remote = ProgramCommandLine().find("/RAPI:") != std::string::npos;
        title += deviceText(m_spInstrument.get(), remote ? " %s Rapi(%d)" : " %s (%d)");
    }
    // This asks for the application mode, so the switch stays in the title until template mode has
    // really been entered, whatever the setup already says.
    if (m_spSwitchDevice && GetModeManager().GetApplicationMode() != CModeManager::kTemplate) {
        LONG switchCode = 0;
        if (auto device = object_calls::Query<IOpticalSwitchDevice>(m_spSwitchDevice.get()))
            throwIfFailed(device->get_FiberCode(&switchCode), static_cast<IOpticalSwitch*>(device.get()));
        CAcquisitionSettings* settings = m_spInstrument ? GetCurrentSettings() : nullptr;
        // The switch is named only if its fibre code suits the current settings. A device without
        // the switch interface, and missing settings, each count as code 0 in this test.
        if (measurement_planning::AreFiberCodesCompatible(switchCode, settings ? settings->GetFiberCodeInUse() : 0))
            title += deviceText(m_spSwitchDevice.get(), " + %s (%d)");
    }
    if (CTraceInfo* record = m_pDataManager->GetCurrentTraceInfo(); record && record->GetTrace()) {
        CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
        title += " - ";
        // A document that has no path yet is shown under the automatic name built from the current
        // cable and the storage format.
        if (document && !document->m_strPath.IsEmpty())
            title += CString(file_names::FileName(document->m_strPath.str()));
        else
            title += AutomaticFileName(CableSetups().GetCurrentCable(),
                static_cast<ESaveFormat>(DataStorage().m_saveFormat));
        auto settings = object_calls::Require<IAcquisitionSettings>(record->GetTrace());
        double wavelength = 0.0;
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        char nanometres[32];
        // Wavelengths are held in metres: 1.55e-6 becomes 1550 and is shown as " (1550 nm)", with
        // no decimals.
        std::snprintf(nanometres, sizeof nanometres, " (%.0f nm)", wavelength * 1e9);
        title += nanometres;
        const CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
        // A chosen reference in the template mode and a trace that may do nothing show no mark.
        const bool chosenReference = m_pModeSetup && m_pModeSetup->GetMode() == CSrzSetupMode::Template && fiber
            && fiber->IsSelected();
        const bool markable = !chosenReference && (CurrentDocumentPermission() & ENothing) == 0;
        auto persist = document ? object_calls::Query<IPersistStreamInit>(document->GetDocument()) : nullptr;
        // S_FALSE, the answer of an unchanged document, is a success code as well, so the
        // comparison must be with S_OK; a plain success test would mark each document that
        // answers. Without a document or its persistence interface no mark is added.
        if (markable && persist && persist->IsDirty() == S_OK)
            title += "*";
    }
    // The window gets its text only here, so an error thrown while the title is being built leaves
    // the previous one standing.
    SetWindowText(title);
}
