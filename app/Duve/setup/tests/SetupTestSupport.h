#pragma once
// The caller's side of the setup dialog for the tests: a configuration folder of its own, the
// caller's records, a stand-in instrument, and the dialog run modeless with the user's answers
// to its questions given in advance.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSerializableSetupLocation.h"
#include "app/SetupModel/CSetupPickLists.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"

#include "platform/com/ComObject.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/testing/TestFiles.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace setup_testing {

class ScratchFolder : public duve::testing::ScratchFolder {
public:
    ScratchFolder() : duve::testing::ScratchFolder("duve-setup") {}
    // The folder as the dialog takes it: ending with a separator.
    CString folder() const { return CString((path().string() + "/").c_str()); }
    // The names of the files in it (not in its sub-folders).
    std::set<std::string> files() const;
};

// An instrument as the setup dialog meets it: a state and a module that names itself, or fails to.
class StandInInstrument : public ObjectRoot, public IInstrument, public IMonoModuleInstrument {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IInstrument, IMonoModuleInstrument>;

    HRESULT get_InstrumentState(EInstrumentState* value) override { return *value = m_state, S_OK; }
    HRESULT get_InstrumentStateDescription(BSTR*) override { return E_NOTIMPL; }
    HRESULT RestoreDefaultConfig() override { return E_NOTIMPL; }
    HRESULT GetLocation(short*, short*, short*, short*) override { return E_NOTIMPL; }
    HRESULT get_SerialNumber(BSTR* value) override;
    HRESULT get_Identifier(LONG*) override { return E_NOTIMPL; }
    HRESULT Disconnect() override { return E_NOTIMPL; }
    HRESULT GetLights(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetLights(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_FirmwareVersion(BSTR*) override { return E_NOTIMPL; }

    EInstrumentState m_state = InstrumentInitializeInProgress;
    std::string m_serial;
    HRESULT m_serialResult = S_OK;
};

// The records of the main window.
struct CallerRecords {
    explicit CallerRecords(const CString& configFolder, SHORT mode = CSrzSetupMode::Advanced);

    CSerializableMultipleSetupCable cables;
    CSerializableSetupAcceptance acceptance;
    CSrzSetupAcquisition acquisition;
    CSrzSetupAcquisitionSpecific specific;
    CSerializableSetupEventTable eventTable;
    CSrzSetupGeneral general;
    std::unique_ptr<CSrzSetupMode> mode;
    CSrzSetupSwitch switchPlan;
    std::unique_ptr<CSrzSetup> setup;
    CSerializableSetupLocation location;
    CSerializableSetupCableMfr cableMfr;
    CSerializableSetupFiberType fiberType;
    CSrzSetupCableJobCustomer customers;
    CSrzSetupCableJobOperators operators;
    CSrzSetupCableJobJobID jobIds;
    CSrzSetupCableJobContractor contractors;
    CSrzSetupCableJobReason reasons;
    CAcquisitionSettingsContainer container;
    CDataStorageDuve storage;
    CDistanceUnit unit;

    CDuveSetupSheet::Lists lists();
};

// The dialog opened as the main window opens it, but modeless, so that the test gives the input.
class OpenedSheet {
public:
    OpenedSheet(CallerRecords& records, const CString& configFolder, int sheetType = CPropertySheetSetup::Normal,
        IUnknown* instrument = nullptr, bool documentsOpen = false, const CString& switchInUse = "",
        CWnd* owner = nullptr);
    ~OpenedSheet();

    CDuveSetupSheet& dialog() { return *m_pDialog; }
    CPropertySheetSetup& sheet() { return *m_pDialog->GetSheet(); }
    // The names of the pages under the tabs, in tab order.
    std::vector<std::string> pageNames();
    std::string activePageName();
    // Real input: a tap on a control of the dialog or of the active page, then the queue handled.
    void tapDialogButton(int id);
    void tapPageControl(int id);
    void showPage(const std::string& name);
    // The middle of the page's tab, in the tab control's client coordinates.
    POINT tabCentre(const std::string& name);
    HWND pageControl(int id);

    // The answers given to the dialog's questions, in order; IDOK when none is left.
    std::deque<int> answers;
    std::vector<std::string> questions;
    int pageIndex = -1;
    CString pageName;

private:
    std::unique_ptr<CDuveSetupSheet> m_pDialog;
};

// A tap on `trigger` that opens a modal dialog, then the steps run inside the dialog's loop one
// after the other, each once what the one before did has been handled; each gets the dialog. The
// last step must close it.
using ModalStep = std::function<void(HWND dialog)>;
void tapIntoModal(HWND trigger, std::vector<ModalStep> steps);
// The same with the tap at a client point of the trigger.
void tapIntoModal(HWND trigger, POINT at, std::vector<ModalStep> steps);
// Steps: a tap on a control of the dialog; text typed into the control that has the focus.
ModalStep TapControl(int id);
// The setup dialog's Mode page brought up with a tap on its tab.
ModalStep ShowModePage();
ModalStep TypeText(std::u16string text);
bool ControlEnabled(HWND dialog, int id);

// The text a control shows.
std::string WindowText(HWND window);

// A touch on a numeric edit, then the keys of the keypad it opens touched one after the other,
// each once what the one before did has been handled. Backspaces first clear the entry. The
// program has an on-screen keyboard meanwhile.
void typeOnKeypad(HWND edit, const std::string& keys);

} // namespace setup_testing
