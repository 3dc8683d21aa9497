// The hidden advanced options given by touch: the two choices reach the main window only on OK,
// and "Show EEPROM" fills the tree from the module's calibration object, or reports why it cannot
// and leaves the tree empty.

#include "ModalScript.h"

#include "app/Duve/dialogs/CDlgDuveAdvancedOptions.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using namespace dialogs_test;

// A dispatch object whose properties are other objects, by name.
class StandInDispatch : public ObjectRoot, public IDispatch {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IDispatch>;

    HRESULT GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override
    {
        // Only the first name is looked up. The id is the property's position in the sorted map
        // plus one, so the first property has id 1, and adding properties later can shift the ids
        // already given out.
        const auto found = m_properties.find(names[0]);
        if (found == m_properties.end())
            return DISP_E_UNKNOWNNAME;
        *ids = static_cast<DISPID>(std::distance(m_properties.begin(), found)) + 1;
        return S_OK;
    }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        auto entry = m_properties.begin();
        // Undoes the numbering of GetIDsOfNames: id 1 advances by 0 to the first entry. An id that
        // GetIDsOfNames did not give out would run past the map.
        std::advance(entry, id - 1);
        result->vt = VT_DISPATCH;
        result->pdispVal = entry->second.get();
        // The caller releases the returned object, so it needs a reference of its own besides the
        // one the map holds.
        result->pdispVal->AddRef();
        return S_OK;
    }

    std::map<std::u16string, ComPtr<IDispatch>> m_properties;
};

// The calibration memory: two values written to whatever bag it is saved to.
class StandInCalibration : public StandInDispatch, public IPersistPropertyBag {
public:
    using Interfaces = InterfaceList<IDispatch, IPersistPropertyBag>;

    HRESULT GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag*, IErrorLog*) override { return E_NOTIMPL; }
    HRESULT Save(IPropertyBag* bag, BOOL, BOOL) override
    {
        VARIANT value;
        value.vt = VT_I4;
        value.lVal = 42;
        bag->Write(u"DacCode", &value);
        // The same VARIANT serves both writes; its type stays VT_I4 and only the number changes.
        value.lVal = 1;
        return bag->Write(u"CalibrationStatus", &value);
    }
};

// Plays the main window for the dialog: it supplies the starting choices and the instrument, and
// records what the dialog hands back.
class Host : public CAdvancedOptionsHost {
public:
    bool CopyAdvancedOptions() override { return saveAll; }
    bool IsDataViewerVisible() override { return viewer; }
    void SaveAdvancedOptions(bool value) override { savedAll = value; }
    void ShowDataViewer(bool value) override { shownViewer = value; }
    ComPtr<IUnknown> GetInstrument() override { return instrument; }
    // Errors are only counted, since the tests check how many were reported and not which.
    void ShowComError(const ComError&) override { ++errors; }

    // The choices start out different, so a single tap on each turns the first on and the second
    // off.
    bool saveAll = false;
    bool viewer = true;
    // Optional, so that a call with false can be told from no call at all.
    std::optional<bool> savedAll;
    std::optional<bool> shownViewer;
    ComPtr<IUnknown> instrument;
    int errors = 0;
};

TEST(AdvancedOptions, TheChoicesReachTheMainWindowOnlyOnOk)
{
    Host host;
    CDlgDuveAdvancedOptions dialog(host, nullptr);
    EXPECT_EQ(runModal(dialog, {tapControl(IDC_ADVANCED_SAVE_ALL), tapControl(IDC_ADVANCED_SHOW_VIEWER),
                  tapControl(IDCANCEL)}),
        IDCANCEL);
    // Both choices were tapped before Cancel, so an empty value proves that the tap alone passes
    // nothing on.
    EXPECT_FALSE(host.savedAll.has_value());
    EXPECT_FALSE(host.shownViewer.has_value());
    // A new dialog reads the starting choices from the host again, so the taps of the cancelled
    // one don't carry over.
    CDlgDuveAdvancedOptions again(host, nullptr);
    EXPECT_EQ(runModal(again, {tapControl(IDC_ADVANCED_SAVE_ALL), tapControl(IDC_ADVANCED_SHOW_VIEWER),
                  tapControl(IDOK)}),
        IDOK);
    EXPECT_EQ(host.savedAll, true);
    // The viewer was visible at the start, so the tap asks for it to be hidden.
    EXPECT_EQ(host.shownViewer, false);
}

// One row per module state: what exists of the chain from instrument to calibration, and the tree
// items and error reports expected from it.
struct EepromCase {
    const char* name;
    bool instrument;
    bool calibration;
    UINT items;
    int errors;
};

class AdvancedOptionsEeprom : public ::testing::TestWithParam<EepromCase> { };

TEST_P(AdvancedOptionsEeprom, TheTreeShowsWhatTheCalibrationWrites)
{
    Host host;
    auto controller = ComObject<StandInDispatch>::make();
    // Without this entry the controller answers the name "Calibration" with DISP_E_UNKNOWNNAME,
    // which is the failure the second case needs.
    if (GetParam().calibration)
        controller->m_properties[u"Calibration"] = static_cast<IDispatch*>(
            static_cast<StandInDispatch*>(ComObject<StandInCalibration>::make().get()));
    auto instrument = ComObject<StandInDispatch>::make();
    instrument->m_properties[u"ModuleController"] = controller.get();
    // Otherwise the host's pointer stays empty and the dialog gets no instrument at all.
    if (GetParam().instrument)
        host.instrument = static_cast<IDispatch*>(instrument.get());
    CDlgDuveAdvancedOptions dialog(host, nullptr);
    UINT items = 0;
    // The count is taken in a step between the two taps, while the dialog and its tree window
    // still exist.
    runModal(dialog, {tapControl(IDC_ADVANCED_SHOW_EEPROM), [&](HWND) { items = dialog.GetTree().GetCount(); },
                         tapControl(IDCANCEL)});
    EXPECT_EQ(items, GetParam().items);
    EXPECT_EQ(host.errors, GetParam().errors);
}

// The calibration writes two values but three items are expected, so the tree holds one item
// besides them. Both failing cases expect an empty tree and exactly one report. The names become
// part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Modules, AdvancedOptionsEeprom,
    ::testing::Values(EepromCase{"WithCalibration", true, true, 3u, 0},
        EepromCase{"WithoutCalibration", true, false, 0u, 1}, EepromCase{"WithoutInstrument", false, false, 0u, 1}),
    [](const ::testing::TestParamInfo<EepromCase>& info) { return std::string(info.param.name); });

} // namespace
