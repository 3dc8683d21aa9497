// The setup gallery: Duve's setup dialog over default records, without an instrument, for a
// person to look at.
//
//   setup-gallery [PAGE]                              shows the dialog on PAGE (General, Mode,
//                                                     Cable, EventTable or Acceptance) until it
//                                                     closes
//   setup-gallery Verdict                             the pass/warning/fail dialog over two
//                                                     wavelengths, one failing and warning
//   setup-gallery [PAGE] --screenshot out.png --exit  headless: writes the PNG and ends
//   --input "control:2905 key:Tab ..."                replays clicks and keys first (InputScript.h)

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/CThresholdFailWarnPass.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/WorkingSetup.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"

#include "platform/com/TemporaryFolder.h"
#include "platform/framework/DemoRun.h"
#include "platform/win/WinApi.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

CDuveResultItem exceeded(int state, int kind, const char* label, double value, double threshold)
{
    CDuveResultItem item;
    item.state = state;
    item.kind = kind;
    item.label = label;
    item.value = value;
    item.threshold = threshold;
    return item;
}

// The verdict of a two-wavelength fibre: 1310 nm fails and warns, 1550 nm passes.
std::unique_ptr<CDialog> verdictDialog(const CDistanceUnit& unit, const CSrzSetupGeneral& general)
{
    auto dialog = std::make_unique<CThresholdFailWarnPass>(unit, general, true, nullptr);
    dialog->AddItem(0, 1310, exceeded(2, CDuveResultItem::SpliceLoss, "2", 0.52, 0.3));
    dialog->AddItem(0, 1310, exceeded(1, CDuveResultItem::Reflectance, "3", -38.5, -40.0));
    dialog->AddItem(0, 1310, exceeded(2, CDuveResultItem::SpanLength, "", 25300.0, 20000.0));
    dialog->SetWavelength(1, 1550);
    if (!dialog->Create(IDD_THRESHOLD_RESULT, nullptr))
        return nullptr;
    return dialog;
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || options->m_rest.size() > 1) {
        std::fprintf(stderr, "usage: setup-gallery [PAGE] [--screenshot FILE.png] [--exit] [--input SCRIPT]\n");
        return 2;
    }
    // What OK writes goes to a folder of the gallery's own, gone when it ends.
    std::optional<TemporaryFolder> scratch;
    try {
        scratch.emplace("setup-gallery");
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "setup-gallery: %s\n", error.what());
        return 1;
    }
    const std::filesystem::path& folder = scratch->path();
    CSerializableSetupAcceptance acceptance;
    acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    acceptance.Set(CSerializableSetupAcceptance::WarningActive, 1);
    acceptance.GetWarningThreshold(0).m_spliceLoss = 0.3;
    CSerializableMultipleSetupCable cables;
    auto& cable = cables.GetCurrentCable();
    cable.GetInfo().m_cableId = "NORTH-12";
    cable.GetInfo().m_locationA = "Exchange 4";
    cable.GetInfo().m_locationB = "Cabinet 17";
    cable.GetInfo().m_cableMaker = "Acme";
    cable.GetInfo().m_fiberType = "G.652.D";
    cable.GetRibbon().m_inUse = 1;
    cable.GetRibbon().m_countingMode = 1;
    cable.GetRibbon().m_numberingRange = 1;
    cable.GetFiber().m_numberingRange = 1;
    cable.GetAutoNaming().m_includeLocationA = 1;
    cable.GetAutoNaming().m_includeSubsetId = 1;
    CSerializableSetupEventTable eventTable;
    CSrzSetupGeneral general;
    CSrzSetupMode mode;
    auto setup = MakeSetupOver({ &cables, &acceptance, nullptr, nullptr, &eventTable, &general, &mode, nullptr });
    CDistanceUnit unit;
    int pageIndex = 0;
    CString pageName = options->m_rest.empty() ? CString("General") : CString(options->m_rest[0].c_str());
    int status = 0;
    {
        CDuveSetupSheet sheet(nullptr, &pageIndex, &pageName, CString((folder.string() + "/").c_str()),
            CPropertySheetSetup::Normal, unit, nullptr, "", "", false, *setup, CDuveSetupSheet::Lists{}, nullptr,
            nullptr);
        std::unique_ptr<CDialog> verdict;
        if (pageName == "Verdict")
            verdict = verdictDialog(unit, general);
        else
            sheet.Create(IDD_SETUP_SHEET, nullptr);
        CDialog& dialog = verdict ? *verdict : static_cast<CDialog&>(sheet);
        if (!dialog.GetSafeHwnd()) {
            std::fprintf(stderr, "setup-gallery: cannot create the dialog\n");
            status = 1;
        } else {
            status = runDemoWindow(dialog.GetSafeHwnd(), *options, "setup-gallery");
            if (dialog.GetSafeHwnd())
                dialog.DestroyWindow();
        }
    }
    return status;
}
