// The hidden advanced options and the data viewer they show.

#include "app/Duve/dialogs/CAdvancedOptionsHost.h"
#include "app/Duve/dialogs/CDlgDuveAdvancedOptions.h"
#include "app/Duve/dialogs/CTraceStoreViewer.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/win/WinApi.h"

namespace {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";

} // namespace

// The operator's right to change settings, as the shell keeps it; read as stored, no password.
bool CMainWin::AreSettingsAllowedByRights()
{
    // A missing value and text other than exactly "ON", such as "on", both count as no permission.
    const auto value = registry::readString(HKEY_CURRENT_USER, kRightsKey, "ALLOWSETTINGS");
    return value && *value == "ON";
}

void CMainWin::ShowAdvancedOptions()
{
    if (!AreSettingsAllowedByRights())
        return;
    // The dialog reaches the frame only through this adapter. It holds a reference and lives on
    // the stack, which is enough because DoModal returns before it goes out of scope.
    class Host : public CAdvancedOptionsHost {
    public:
        explicit Host(CMainWin& frame) : m_frame(frame) { }
        bool CopyAdvancedOptions() override { return m_frame.GetSaveAllData(); }
        bool IsDataViewerVisible() override { return m_frame.IsDataViewerVisible(); }
        void SaveAdvancedOptions(bool saveAll) override { m_frame.SetSaveAllData(saveAll); }
        void ShowDataViewer(bool show) override { m_frame.ShowDataViewer(show); }
        ComPtr<IUnknown> GetInstrument() override { return m_frame.GetInstrument(); }
        void ShowComError(const ComError& error) override { ::ShowComError(error); }

    private:
        CMainWin& m_frame;
    } host(*this);
    CDlgDuveAdvancedOptions dialog(host, this);
    dialog.DoModal();
}

bool CMainWin::GetSaveAllData() const
{
    return m_measurementHandler.GetSaveAllData();
}

void CMainWin::SetSaveAllData(bool save)
{
    m_measurementHandler.SetSaveAllData(save);
}

bool CMainWin::IsDataViewerVisible() const
{
    // The window handle is tested before the visibility call, since the viewer object can exist
    // without a window.
    return m_pDataViewer && m_pDataViewer->m_hWnd && m_pDataViewer->IsWindowVisible();
}

void CMainWin::ShowDataViewer(bool show)
{
    // Hiding discards the viewer: its window is destroyed while the object still exists, then the
    // object is released, so the next show builds a new one. Hiding twice does nothing more.
    if (!show) {
        if (m_pDataViewer && m_pDataViewer->m_hWnd)
            m_pDataViewer->DestroyWindow();
        m_pDataViewer.reset();
        return;
    }
    if (!m_pDataViewer) {
        m_pDataViewer = std::make_unique<CTraceStoreViewer>(this);
        m_pDataViewer->SetErrorPresenter([](const ComError& error) { ::ShowComError(error); });
    }
    // The data manager is set before the window is created, and again on each show. An existing
    // window is kept and just brought up again.
    m_pDataViewer->SetDataManager(m_pDataManager.get());
    if (!m_pDataViewer->m_hWnd)
        m_pDataViewer->Create(CTraceStoreViewer::kTemplate, this);
    m_pDataViewer->ShowWindow(SW_SHOWNORMAL);
}

void CMainWin::UpdateViewerRefreshRate()
{
    // Without a viewer there is nothing to update.
    if (m_pDataViewer)
        m_pDataViewer->UpdateRefreshRate();
}
