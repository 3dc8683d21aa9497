/*
 * Tests the two profile controls on a form with three batteries, through their COM interfaces. A
 * test places a control, fills it with addProfile or from a property bag, calls ApplyProfile and
 * reads the batteries to see which members changed. Saving into a bag and loading a second control
 * from it shows that members are kept by name and index and then found again among the form's
 * controls. Other tests cover the error texts, and the events that can cancel an apply or redirect
 * it to another property and value.
 */
#include "controls/XPresetSheet/XCtrlsProfiles.h"
#include "controls/XPresetSheet/XPresetSheetDispids.h"
#include "controls/XPresetSheet/XSetCtrlsEnabled.h"

#include "controls/ReraBattery/ReraBattery.h"
#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace xpresetsheet;
using duve::testing::MemoryBag;
using duve::testing::variantNumber;
using duve::testing::variantText;

// A missing entry and one that isn't a string give the same marker text, so neither can pass for a
// stored name.
std::u16string bagText(MemoryBag& bag, const char16_t* name)
{
    auto found = bag.m_values.find(name);
    if (found == bag.m_values.end() || found->second.vt != VT_BSTR)
        return u"<none>";
    return std::u16string(found->second.bstrVal, SysStringLen(found->second.bstrVal));
}

// Reports a missing or unconvertible entry as -999, since -1 is a real value here: the stored
// index of a control outside an array. The converted VT_I4 owns nothing and needs no VariantClear.
LONG bagNumber(MemoryBag& bag, const char16_t* name)
{
    VARIANT value;
    VariantInit(&value);
    auto found = bag.m_values.find(name);
    if (found == bag.m_values.end() || FAILED(VariantChangeType(&value, &found->second, 0, VT_I4)))
        return -999;
    return value.lVal;
}

class Profiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"XPresetSheet", "ReraBattery"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        // Led(0), Led(1) and Gauge: three batteries of the form.
        addBattery("Led", 0);
        addBattery("Led", 1);
        addBattery("Gauge", -1);
    }
    void TearDown() override { m_form.DestroyWindow(); }

    void addBattery(LPCTSTR name, SHORT index)
    {
        // The count before the push sets the place and the id: y = 10, 40 and 70 with ids 20, 21
        // and 22, clear of the 9 that place uses.
        const int y = 10 + 30 * static_cast<int>(m_batteries.size());
        HWND window = CControlHost::CreateControl("prjReraBattery.ReraBattery", &m_form, CRect(100, y, 300, y + 22),
            static_cast<UINT>(20 + m_batteries.size()));
        ASSERT_TRUE(window);
        CControlHost::GetSite(window)->SetExtenderName(name, index);
        m_batteries.push_back(comQuery<_ReraBattery>(CControlHost::GetControlUnknown(window)));
    }
    // Creates a control on the form, loading it from bag when one is given. A failure is reported
    // but doesn't stop the test; without a window the caller gets null.
    template <class I>
    ComPtr<I> place(LPCTSTR name, IPropertyBag* bag = nullptr)
    {
        HRESULT hr = E_FAIL;
        HWND window = CControlHost::CreateControl(name, &m_form, CRect(10, 10, 60, 60), 9, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        return window ? comQuery<I>(CControlHost::GetControlUnknown(window)) : nullptr;
    }
    // A profile of the given members (positions in the parent controls) added to the control.
    template <class I>
    void addProfile(I* control, const char16_t* name, std::initializer_list<LONG> positions)
    {
        // Positions count from 1 but m_batteries from 0, so {1, 3} means batteries 0 and 2.
        ComPtr<IDispatch> parents;
        ASSERT_EQ(control->get_ParentControlsEx(parents.put()), S_OK);
        ComPtr<_CProfile> profile;
        ASSERT_EQ(CoCreateInstance(CLSID_CProfile, nullptr, CLSCTX_INPROC_SERVER, IID__CProfile, profile.putVoid()), S_OK);
        profile->put_Profile(Bstr(name).get());
        for (LONG position : positions) {
            VARIANT item;
            ASSERT_EQ(late_bound::Call(parents.get(), u"Item", {variantNumber(position)}, &item), S_OK);
            VARIANT memberName;
            late_bound::Get(item.pdispVal, u"Name", &memberName);
            VARIANT index;
            late_bound::Get(item.pdispVal, u"Index", &index);
            std::u16string key(memberName.bstrVal, SysStringLen(memberName.bstrVal));
            // Array members need the index to tell them apart: Led with index 1 becomes Led|1,
            // while Gauge, at -1, keeps its bare name.
            if (index.iVal >= 0)
                key += u"|" + utf8ToUtf16(std::to_string(index.iVal));
            ASSERT_EQ(profile->Add(item.pdispVal, Bstr(std::u16string_view(key)).get()), S_OK);
            VariantClear(&item);
            VariantClear(&memberName);
        }
        ComPtr<_Profiles> profiles;
        control->get_Profiles(profiles.put());
        ASSERT_EQ(profiles->Add(profile.get(), Bstr(name).get()), S_OK);
    }
    LONG batteryValue(std::size_t i)
    {
        LONG value = -1;
        m_batteries[i]->get_Value(&value);
        return value;
    }
    bool batteryEnabled(std::size_t i)
    {
        VARIANT_BOOL value = VARIANT_FALSE;
        m_batteries[i]->get_Enabled(&value);
        return value != VARIANT_FALSE;
    }

    CWnd m_form;
    std::vector<ComPtr<_ReraBattery>> m_batteries;
};

TEST_F(Profiles, AControlWithoutProfilesStoresNothing)
{
    for (LPCTSTR name : {"XPresetSheet.XCtrlsProfiles", "{8E885DD8-13EB-43AA-AB9F-CC5C5D71BAEC}"}) {
        auto control = place<_XCtrlsProfiles>(name);
        ASSERT_TRUE(control) << name;
        auto bag = ComObject<MemoryBag>::make();
        // The last argument asks for all properties, yet a control without profiles doesn't even
        // write a zero ProfileCount. Loading from that empty bag must then give an empty
        // collection.
        ASSERT_EQ(comQuery<IPersistPropertyBag>(control.get())->Save(bag.get(), TRUE, TRUE), S_OK);
        EXPECT_TRUE(bag->m_values.empty());
        auto loaded = place<_XCtrlsProfiles>(name, bag.get());
        ComPtr<_Profiles> profiles;
        loaded->get_Profiles(profiles.put());
        LONG count = -1;
        profiles->get_Count(&count);
        EXPECT_EQ(count, 0);
    }
    EXPECT_TRUE(place<_XSetCtrlsEnabled>("XPresetSheet.XSetCtrlsEnabled"));
    EXPECT_TRUE(place<_XSetCtrlsEnabled>("{D1233A30-6BB8-40D6-8951-4BF94E5971A1}"));
}

TEST_F(Profiles, MembersAreStoredByNameAndIndexAndResolvedAfterLoading)
{
    auto control = place<_XCtrlsProfiles>("XPresetSheet.XCtrlsProfiles");
    // Positions 1 to 3 of the parent controls: Led(0), Led(1), Gauge.
    addProfile(control.get(), u"Setup", {1, 2});
    addProfile(control.get(), u"Panel", {3});
    auto bag = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(control.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    // In the entry names the first number is the profile and the second the member, both from 1:
    // Item_2_1 is the first member of Panel.
    EXPECT_EQ(bagNumber(*bag, u"ProfileCount"), 2);
    EXPECT_EQ(bagText(*bag, u"Profile_1"), u"Setup");
    EXPECT_EQ(bagNumber(*bag, u"ItemCount_1"), 2);
    EXPECT_EQ(bagText(*bag, u"Item_1_1"), u"Led");
    EXPECT_EQ(bagNumber(*bag, u"ItemI_1_1"), 0) << "stored although 0";
    EXPECT_EQ(bagText(*bag, u"Item_1_2"), u"Led");
    EXPECT_EQ(bagNumber(*bag, u"ItemI_1_2"), 1);
    EXPECT_EQ(bagText(*bag, u"Item_2_1"), u"Gauge");
    EXPECT_EQ(bagNumber(*bag, u"ItemI_2_1"), -1);

    // The second control has only the bag to go by, so changed batteries prove that the stored
    // names and indexes were matched to live controls.
    auto loaded = place<_XCtrlsProfiles>("XPresetSheet.XCtrlsProfiles", bag.get());
    ASSERT_EQ(loaded->ApplyProfile(Bstr(u"setup").get(), Bstr(u"Value").get(), variantNumber(40)), S_OK)
        << "profile names ignore case";
    EXPECT_EQ(batteryValue(0), 40);
    EXPECT_EQ(batteryValue(1), 40);
    EXPECT_EQ(batteryValue(2), 100) << "Gauge is not in Setup";
    ComPtr<_CProfile> setup;
    ASSERT_EQ(loaded->get_Profile(Bstr(u"Setup").get(), setup.put()), S_OK);
    VARIANT_BOOL exists = VARIANT_FALSE;
    VARIANT key = variantText(u"Led|1");
    setup->Exists(key, &exists);
    VariantClear(&key);
    EXPECT_EQ(exists, VARIANT_TRUE);
}

TEST_F(Profiles, AStoredMemberThatIsGoneIsDropped)
{
    auto bag = ComObject<MemoryBag>::make();
    bag->putLong(u"ProfileCount", 1);
    bag->m_values[u"Profile_1"] = variantText(u"Setup");
    // The bag promises two members, but the form has no Knob. The missing one comes first, so
    // finding Gauge also shows that loading goes on after it.
    bag->putLong(u"ItemCount_1", 2);
    bag->m_values[u"Item_1_1"] = variantText(u"Knob");
    bag->putLong(u"ItemI_1_1", -1);
    bag->m_values[u"Item_1_2"] = variantText(u"Gauge");
    bag->putLong(u"ItemI_1_2", -1);
    auto control = place<_XCtrlsProfiles>("XPresetSheet.XCtrlsProfiles", bag.get());
    ComPtr<_CProfile> setup;
    ASSERT_EQ(control->get_Profile(Bstr(u"Setup").get(), setup.put()), S_OK);
    LONG count = 0;
    setup->get_Count(&count);
    EXPECT_EQ(count, 1) << "the stored count does not pad the profile";
}

TEST_F(Profiles, ApplyingFailuresNameTheProfileTheMemberAndTheProperty)
{
    auto control = place<_XCtrlsProfiles>("XPresetSheet.XCtrlsProfiles");
    addProfile(control.get(), u"Setup", {1, 2});
    EXPECT_EQ(control->ApplyProfile(Bstr(u"Nothing").get(), Bstr(u"Value").get(), variantNumber(1)), ProfileHolder::kProfileError);
    EXPECT_EQ(TakeErrorText().description, u"Profile 'Nothing' doesn't exists.");
    // A battery has no Speed, so the first member already fails. The object index in the text
    // counts from 1 within the profile: '1' is Led(0).
    EXPECT_TRUE(FAILED(control->ApplyProfile(Bstr(u"Setup").get(), Bstr(u"Speed").get(), variantNumber(1))));
    EXPECT_EQ(TakeErrorText().description, u"Profile 'Setup', object index '1', property 'Speed' applying error.");
    // Starts as true, so a call that writes nothing can't pass for a cleared flag.
    VARIANT_BOOL applying = VARIANT_TRUE;
    control->get_IsApplying(&applying);
    EXPECT_EQ(applying, VARIANT_FALSE) << "cleared after a failure";
    ComPtr<_CProfile> none;
    EXPECT_TRUE(FAILED(control->get_Profile(Bstr(u"ProperyChanged-DesignTime").get(), none.put())))
        << "at run time the design-time name is an ordinary lookup";
}

TEST_F(Profiles, TheEventsMayCancelOrChangeWhatIsApplied)
{
    auto control = place<_XCtrlsProfiles>("XPresetSheet.XCtrlsProfiles");
    addProfile(control.get(), u"Setup", {1, 2});
    std::vector<std::u16string> seen;
    bool cancel = false;
    bool toEnabled = false;
    VARIANT_BOOL applyingInside = VARIANT_TRUE;
    auto sink = DispatchSink<__XCtrlsProfiles>::create();
    sink->on(xpresetsheet::dispid::__XCtrlsProfiles::BeforeApplyProfile, [&](const EventArgs& args) {
        seen.push_back(u"before");
        // Read inside the event: the expected false means that the before event isn't yet part of
        // applying.
        control->get_IsApplying(&applyingInside);
        if (cancel)
            *args[3].pboolVal = VARIANT_TRUE;
        if (toEnabled) {
            // The argument points at the caller's string, so the handler frees the old one before
            // putting in another, which then belongs to the caller. The variant is cleared for the
            // same reason.
            SysFreeString(*args[1].pbstrVal);
            *args[1].pbstrVal = SysAllocString(u"Enabled");
            VariantClear(args[2].pvarVal);
            args[2].pvarVal->vt = VT_BOOL;
            args[2].pvarVal->boolVal = VARIANT_FALSE;
        }
    });
    sink->on(xpresetsheet::dispid::__XCtrlsProfiles::AfterApplyProfile,
        [&](const EventArgs& args) { seen.push_back(u"after " + std::u16string(args.toBstr(1).view())); });
    ComPtr<IConnectionPoint> point;
    comQuery<IConnectionPointContainer>(control.get())->FindConnectionPoint(IID___XCtrlsProfiles, point.put());
    DWORD cookie = 0;
    point->Advise(static_cast<__XCtrlsProfiles*>(sink.get()), &cookie);

    cancel = true;
    // A cancelled apply still returns S_OK, but it sets nothing and raises no after event.
    ASSERT_EQ(control->ApplyProfile(Bstr(u"Setup").get(), Bstr(u"Value").get(), variantNumber(20)), S_OK);
    EXPECT_EQ(batteryValue(0), 100) << "cancelled";
    EXPECT_EQ(seen, std::vector<std::u16string>{u"before"});
    EXPECT_EQ(applyingInside, VARIANT_FALSE);

    cancel = false;
    toEnabled = true;
    seen.clear();
    // Asked for Value = 20, the control sets Enabled to false instead: the handler's changes
    // replace both arguments, and the after event names the new property.
    ASSERT_EQ(control->ApplyProfile(Bstr(u"Setup").get(), Bstr(u"Value").get(), variantNumber(20)), S_OK);
    EXPECT_FALSE(batteryEnabled(0));
    EXPECT_FALSE(batteryEnabled(1));
    EXPECT_TRUE(batteryEnabled(2));
    EXPECT_EQ(batteryValue(0), 100);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"before", u"after Enabled"}));
    // The handlers hold references to locals of this test, so the sink is disconnected before
    // those go.
    point->Unadvise(cookie);
}

TEST_F(Profiles, EnablingProfilesSetEnabledOnEveryMember)
{
    auto control = place<_XSetCtrlsEnabled>("XPresetSheet.XSetCtrlsEnabled");
    // Leaves out position 2, so battery 1 must stay enabled between two disabled ones.
    addProfile(control.get(), u"Setup", {1, 3});
    ASSERT_EQ(control->ApplyProfile(Bstr(u"Setup").get(), VARIANT_FALSE), S_OK);
    EXPECT_FALSE(batteryEnabled(0));
    EXPECT_TRUE(batteryEnabled(1));
    EXPECT_FALSE(batteryEnabled(2));
}

} // namespace
