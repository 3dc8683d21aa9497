// The hidden advanced options of the main window: opened by a Control-click on the status bar's
// cable field, and only when the operator's rights allow settings.

#include "app/Duve/dialogs/CAdvancedOptionsHost.h"
#include "app/Duve/dialogs/CDlgDuveAdvancedOptions.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/registry/RegistryHelpers.h"

namespace {

// The shell keeps the operator's rights per user; "ON" is the only value that allows.
bool settingsAllowedByOperator()
{
    return registry::readString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD", "ALLOWSETTINGS")
               .value_or("OFF")
        == "ON";
}

} // namespace

bool CMainWin::OpenAdvancedOptions(bool controlHeld)
{
    if (!controlHeld || !settingsAllowedByOperator())
        return false;
    class Host : public CAdvancedOptionsHost {
    public:
        explicit Host(CMainWin& frame) : m_frame(frame) { }
        bool CopyAdvancedOptions() override { return m_frame.m_measurementHandler.GetSaveAllData(); }
        bool IsDataViewerVisible() override { return m_frame.m_bShowDataViewer; }
        void SaveAdvancedOptions(bool saveAll) override { m_frame.m_measurementHandler.SetSaveAllData(saveAll); }
        void ShowDataViewer(bool show) override { m_frame.m_bShowDataViewer = show; }
        ComPtr<IUnknown> GetInstrument() override { return m_frame.GetInstrument(); }
        void ShowComError(const ComError& error) override { ::ShowComError(error); }

    private:
        CMainWin& m_frame;
    } host(*this);
    CDlgDuveAdvancedOptions dialog(host, this);
    dialog.DoModal();
    return true;
}
