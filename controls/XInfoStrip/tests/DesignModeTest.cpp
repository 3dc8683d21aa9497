/*
 * Runs the bar in a container that reports design mode and checks its standard panels, its choice
 * of scale mode and the spread of a units change to a panel. DesignSite plays the container: it
 * answers the ambient properties and records change notifications. Each test calls start, which
 * attaches the site and initialises the bar created in SetUp; TearDown detaches the site again.
 */
#include "controls/XInfoStrip/CXInfoStrip.h"

#include "platform/activex/ControlInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xinfostrip;

// A container that is designing its form: UserMode False, its scale units as given, and the
// property changes it hears of.
class DesignSite : public ObjectRoot, public IControlSite, public IPropertyNotifySink {
public:
    using Interfaces = InterfaceList<IControlSite, IPropertyNotifySink>;

    HRESULT GetContainerWindow(HWND* window) override
    {
        *window = nullptr;
        return S_OK;
    }
    HRESULT GetAmbientProperty(DISPID dispid, VARIANT* value) override
    {
        // Cleared first, so a property the site does not know leaves an empty variant beside the
        // error.
        VariantInit(value);
        if (dispid == DISPID_AMBIENT_USERMODE) {
            value->vt = VT_BOOL;
            value->boolVal = VARIANT_FALSE;
            return S_OK;
        }
        // With no units set, the property is reported as missing rather than as an empty string,
        // which is the case the NoneIsTwips test covers.
        if (dispid == DISPID_AMBIENT_SCALEUNITS && !m_scaleUnits.empty()) {
            value->vt = VT_BSTR;
            // The string belongs to the caller, who has to clear the variant.
            value->bstrVal = SysAllocString(m_scaleUnits.c_str());
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT OnControlWindowDestroyed() override { return S_OK; }
    HRESULT OnChanged(DISPID dispid) override
    {
        m_changes.push_back(dispid);
        return S_OK;
    }
    // S_OK permits the edit; S_FALSE would refuse it.
    HRESULT OnRequestEdit(DISPID) override { return S_OK; }

    std::u16string m_scaleUnits;
    std::vector<DISPID> m_changes;
};

class DesignedStrip : public ::testing::Test {
protected:
    // The class must be registered before SetUp can create it by its CLSID, and once for the whole
    // suite is enough.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XInfoStrip"}); }
    void SetUp() override
    {
        m_site = ComObject<DesignSite>::make();
        ASSERT_EQ(CoCreateInstance(CLSID_XInfoStrip, nullptr, CLSCTX_INPROC_SERVER, IID__XInfoStrip, m_bar.putVoid()), S_OK);
    }
    void TearDown() override
    {
        // Detaches the bar while the site is still alive, since the fixture's members are released
        // only after TearDown.
        if (auto control = comQuery<IHostedControl>(m_bar.get()))
            control->SetSite(nullptr);
    }
    void start(const char16_t* scaleUnits = u"")
    {
        // The units are stored before SetSite, and the site is attached before InitNew, so the bar
        // can get its ambient answers from the moment it is initialised.
        m_site->m_scaleUnits = scaleUnits;
        auto control = comQuery<IHostedControl>(m_bar.get());
        ASSERT_EQ(control->SetSite(static_cast<IControlSite*>(m_site.get())), S_OK);
        ASSERT_EQ(comQuery<IPersistPropertyBag>(m_bar.get())->InitNew(), S_OK);
    }
    LONG count()
    {
        // Starting at -1 keeps a call that wrote nothing apart from a bar with no panels.
        LONG value = -1;
        m_bar->get_PanelCount(&value);
        return value;
    }

    ComPtr<ComObject<DesignSite>> m_site;
    ComPtr<_XInfoStrip> m_bar;
};

TEST_F(DesignedStrip, TheStandardModeIsSetOnlyWhileDesigning)
{
    start();
    EXPECT_EQ(count(), 5);
    VARIANT key;
    VariantInit(&key);
    key.vt = VT_BSTR;
    key.bstrVal = SysAllocString(u"ReraBattery1");
    ComPtr<_CPanel> battery;
    ASSERT_EQ(m_bar->get_Item(key, &battery), S_OK);
    VariantClear(&key);
    Bstr caption;
    battery->get_Caption(caption.put());
    EXPECT_EQ(caption.utf8(), "ReraBattery1") << "the designer sees where the battery goes";
    // The cast to the class relies on the in-process server handing out the object itself and not
    // a proxy.
    EXPECT_FALSE(static_cast<CXInfoStrip*>(m_bar.get())->ClockRunning()) << "no clock while designing";

    ASSERT_EQ(m_bar->put_QvtStatusBar(VARIANT_FALSE), S_OK);
    EXPECT_EQ(count(), 0);
    // Compared as a whole list and before the mode is turned on again: one notification for
    // switching off, and none left over from start.
    EXPECT_EQ(m_site->m_changes, (std::vector<DISPID>{0x68030007}));
    m_bar->put_QvtStatusBar(VARIANT_TRUE);
    EXPECT_EQ(count(), 5);
}

struct UnitsCase {
    const char16_t* units;
    SHORT scaleMode;
    const char* name;
};

class ContainerUnits : public DesignedStrip, public ::testing::WithParamInterface<UnitsCase> { };

// Matching respects case and anything unmatched gives 1, so "pixel" ends up with the same mode as
// "Twip" and the empty text.
TEST_P(ContainerUnits, TheContainersScaleUnitsNameTheScaleModeExactly)
{
    start(GetParam().units);
    SHORT mode = -1;
    m_bar->get_ScaleMode(&mode);
    EXPECT_EQ(mode, GetParam().scaleMode);
}

// The test names come from a separate field because the units cannot serve: a name may not be
// empty, and "Pixel" and "pixel" would differ only in case.
INSTANTIATE_TEST_SUITE_P(Units, ContainerUnits,
    ::testing::Values(UnitsCase{u"User", 0, "User"}, UnitsCase{u"Point", 2, "Point"}, UnitsCase{u"Pixel", 3, "Pixel"},
        UnitsCase{u"Character", 4, "Character"}, UnitsCase{u"Inch", 5, "Inch"},
        UnitsCase{u"Millimeter", 6, "Millimeter"}, UnitsCase{u"Centimeter", 7, "Centimeter"},
        UnitsCase{u"pixel", 1, "LowerCasePixelIsTwips"}, UnitsCase{u"", 1, "NoneIsTwips"},
        UnitsCase{u"Twip", 1, "TwipIsTwips"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignedStrip, AChangeOfTheContainersUnitsReachesEveryPanel)
{
    start(u"Pixel");
    VARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 3;
    ComPtr<_CPanel> panel;
    ASSERT_EQ(m_bar->get_Item(first, &panel), S_OK);
    float indent = 0;
    panel->get_IndentLeft(&indent);
    // The same indent of 6 pixels reads as 90 at 15 twips per pixel.
    EXPECT_FLOAT_EQ(indent, 6 * static_cast<float>(TwipsPerPixelX())) << "the lockout panel still reads in twips";
    m_site->m_scaleUnits = u"Pixel";
    // The site already answered "Pixel" at start, so it is this notification, not a new value,
    // that makes the panel read in pixels.
    comQuery<IHostedControl>(m_bar.get())->AmbientPropertyChanged(DISPID_AMBIENT_SCALEUNITS);
    panel->get_IndentLeft(&indent);
    EXPECT_FLOAT_EQ(indent, 6) << "after the broadcast it reads in pixels";
}

} // namespace
