#pragma once
// The "Source" page of the main view: which output (the laser at one of the module's wavelengths,
// or the visual fault locator), its modulation on a round selector, blinking and automatic
// switch-off. The main window's source processes read the choices when the user switches the
// source on. Without an instrument, or before it has reported its wavelengths, the page shows
// its controls disabled and never touches settings it does not have.

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/results/CXCustomPage.h"
#include "app/SetupModel/CSourceSettings.h"

#include "platform/com/Unknown.h"
#include "platform/framework/CComboBox.h"

#include <array>
#include <memory>

class CSourceMainPage : public CXCustomPage {
public:
    static constexpr UINT kTemplate = 373;
    // Sent to the frame when the page becomes current: wParam the source view state.
    static constexpr UINT kPageShownMessage = 0x6E4;
    static constexpr int kSourceViewState = 4;
    enum Position { kCw = 0, k1Hz = 1, k1kHz = 2, k2kHz = 3, kPositions = 4 };

    // frame: told when the page becomes current; instrument: the main window's, or null. The
    // settings file is the module's own in configFolder.
    CSourceMainPage(CWnd* frame, IUnknown* instrument, const CString& configFolder, const CString& moduleText);
    ~CSourceMainPage() override;

    BOOL Create(CWnd* parent) { return CXCustomPage::Create(kTemplate, parent); }
    // The instrument has become ready: its wavelengths are read again.
    void RefreshFromInstrument();
    void FillFromInstrument();
    // While the module runs (source on or measuring) the choices cannot change.
    void EnableControls(bool running);
    BOOL OnSetActive() override;
    // The frame lets its instrument go: the page keeps no reference past it.
    void ReleaseInstrument() { m_spInstrument = nullptr; }

    // Null without an instrument at creation.
    CSourceSettings* GetSettings() const { return m_pSettings.get(); }
    CXSelButton& GetSelector() { return m_selector; }
    bool IsPositionEnabled(int position) const { return m_items[static_cast<std::size_t>(position)].enabled == 1; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnWavelengthOutput();
    void OnVflOutput();
    void OnWavelengthChosen();
    void OnBlink();
    void OnAutoOffChosen();
    void OnSelectorNotify(NMHDR*, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    bool instrumentUsable() const;
    bool hasVfl() const;
    LONG modelNumber() const;
    bool hasWavelengths() const { return m_pSettings && m_pSettings->GetWavelengthCount() > 0; }
    void applyPosition(int position);
    void enablePosition(int position, bool on);
    void selectPosition(int position);
    void fillWavelengths();
    void enableAll(bool on);
    bool checked(int id) const;
    void check(int id, bool on);
    void enable(int id, bool on);
    void show(int id, bool on);

    CWnd* m_pFrame = nullptr;
    ComPtr<IUnknown> m_spInstrument;
    std::unique_ptr<CSourceSettings> m_pSettings;
    CXSelButton m_selector;
    std::array<CString, kPositions> m_texts;
    std::array<XSelButtonItem, kPositions> m_items{};
    CComboBox m_wavelengths;
    CComboBox m_autoOff;
};
