// The switch setup's components as the setup page reaches them: the platform's device list, the
// ports of a switch type and the state of a switch.

#include "platform/com/Bstr.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modulebus {
namespace {

// EXPECT is used since ASSERT cannot be used in a function that returns a value; a failure is
// recorded and the caller goes on.
template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, I::iid, object.putVoid()), S_OK);
    return object;
}

// Fields not passed here, among them the number of inputs, keep the defaults of the setup.
OpticalSwitchSetup opticalSwitch(const char* serial, std::int32_t channels, std::int32_t fibreCode, std::int32_t number)
{
    OpticalSwitchSetup setup;
    setup.serialNumber = serial;
    setup.channels = channels;
    setup.fibreCode = fibreCode;
    setup.number = number;
    return setup;
}

class SwitchSetupTest : public ::testing::Test {
protected:
    // The platform is one object shared by all tests, so each test configures it anew instead of
    // relying on what the last one left.
    void SetUp() override
    {
        PlatformConfig config = defaultPlatformConfig();
        config.switches = { opticalSwitch("OSW0000001", 8, 0, 11), opticalSwitch("OSW0000002", 4, 1, 12) };
        SimulatedPlatform::instance().configure(config);
        ASSERT_EQ(registerPlatformClasses(), S_OK);
    }

    struct Item {
        LONG typeCode = 0;
        std::string name;
        LONG number = 0;
    };

    // Follows the chain a client has to take, from source to list to items, and copies each entry
    // into a plain struct so the tests need no COM calls of their own.
    static std::vector<Item> listedItems()
    {
        auto source = create<ISwitchSetupSource>(CLSID_SwitchSetupSource);
        ComPtr<ISwitchSetupList> list;
        EXPECT_EQ(source->get_List(list.put()), S_OK);
        ComPtr<ISwitchSetupListItems> items;
        EXPECT_EQ(list->get_Items(items.put()), S_OK);
        LONG count = 0;
        EXPECT_EQ(items->get_Count(&count), S_OK);
        std::vector<Item> result;
        // Items are numbered from 1, so the last valid index is the count itself.
        for (LONG n = 1; n <= count; ++n) {
            ComPtr<IUnknown> each;
            EXPECT_EQ(items->Item(n, each.put()), S_OK);
            auto item = each.as<ISwitchSetupItem>();
            Item read;
            Bstr name;
            EXPECT_EQ(item->get_TypeCode(&read.typeCode), S_OK);
            EXPECT_EQ(item->get_Name(name.put()), S_OK);
            EXPECT_EQ(item->get_Number(&read.number), S_OK);
            read.name = name.utf8();
            result.push_back(read);
        }
        // One past the end is tried on every listing and must be refused, not answered with an
        // empty item.
        ComPtr<IUnknown> past;
        EXPECT_EQ(items->Item(count + 1, past.put()), E_INVALIDARG);
        return result;
    }

    static std::vector<std::string> portTexts(LONG typeCode)
    {
        auto ports = create<ISwitchSetupPorts>(CLSID_SwitchSetupPorts);
        ComPtr<IUnknown> object;
        // An unknown type is no test failure here. It gives an empty list, which the table of
        // cases can then expect.
        if (ports->PortsOfType(typeCode, 0, object.put()) != S_OK)
            return {};
        ComPtr<ISwitchSetupPort> list;
        // The ports object arrives as a plain IUnknown and has to be asked for the interface that
        // lists its ports.
        EXPECT_EQ(object.as<ISwitchSetupPorts2>()->Ports(list.put()), S_OK);
        LONG count = 0;
        EXPECT_EQ(list->get_Count(&count), S_OK);
        std::vector<std::string> texts;
        for (LONG j = 1; j <= count; ++j) {
            ComPtr<ISwitchSetupPortInfo> info;
            EXPECT_EQ(list->Item(j, info.put()), S_OK);
            Bstr text;
            EXPECT_EQ(info->get_Text(text.put()), S_OK);
            texts.push_back(text.utf8());
        }
        return texts;
    }
};

TEST_F(SwitchSetupTest, TheListHoldsTheModulesThenEverySwitchByItsSerialNumber)
{
    const auto items = listedItems();
    // The number of modules is taken from the platform, so a change to the default configuration
    // does not break the test. Only the two switches from SetUp are counted by hand.
    const std::size_t modules = SimulatedPlatform::instance().addresses().size();
    ASSERT_EQ(items.size(), modules + 2);
    for (std::size_t n = 0; n < modules; ++n)
        EXPECT_EQ(items[n].typeCode, 1) << "a module is no switch";
    // Switches follow the modules in the order they were configured and use their serial number as
    // name.
    EXPECT_EQ(items[modules].name, "OSW0000001");
    EXPECT_EQ(items[modules].typeCode, 4113);
    EXPECT_EQ(items[modules].number, 11);
    EXPECT_EQ(items[modules + 1].name, "OSW0000002");
    EXPECT_EQ(items[modules + 1].typeCode, 4132);
}

TEST_F(SwitchSetupTest, PortsOfATypeTellInputsOutputsAndMode)
{
    // The first two rows mirror SetUp: 8 channels with fibre code 0 read as OUT:8 and MONOMODE, 4
    // channels with code 1 as OUT:4 and MULTIMODE. IN:1 is the default input count. Type 1 is what
    // the list gives for modules, which have no ports.
    const struct {
        LONG typeCode;
        std::vector<std::string> texts;
    } cases[] = {
        { 4113, { "IN:1", "OUT:8", "MONOMODE" } },
        { 4132, { "IN:1", "OUT:4", "MULTIMODE" } },
        { 4114, {} }, // a type no switch of the platform has
        { 1, {} },
    };
    for (const auto& each : cases)
        EXPECT_EQ(portTexts(each.typeCode), each.texts) << each.typeCode;
}

TEST_F(SwitchSetupTest, AnEnabledSwitchIsHeldByAnotherProgram)
{
    auto helper = create<ISwitchSetupHelper>(CLSID_SwitchSetupHelper);
    auto system = create<IPlatformSystem2>(CLSID_PlatformServices);
    // A name is first turned into an identifier, and the identifier then into a state. The state
    // starts at -1, so a call that stored nothing cannot look like the valid state 0.
    auto stateOf = [&](const char* name) {
        Bstr text = Bstr::fromUtf8(name);
        EXPECT_EQ(helper->put_Name(text.get()), S_OK);
        LONG identifier = 0;
        EXPECT_EQ(helper->get_Identifier(&identifier), S_OK);
        LONG state = -1;
        EXPECT_EQ(system->DeviceState(identifier, &state), S_OK);
        return state;
    };
    EXPECT_EQ(stateOf("osw0000002"), 0) << "serial numbers are compared without case";
    // Enabling the switch on the platform itself, past the helper, plays the part of another
    // program. The state then moves from 0 to 2.
    SimulatedPlatform::instance().opticalSwitch("OSW0000002")->setEnabled(true);
    EXPECT_EQ(stateOf("OSW0000002"), 2);
    // An unknown serial number still gets an identifier with S_OK; only the state, 3, shows that
    // no such switch exists.
    EXPECT_EQ(stateOf("OSW9999999"), 3);
}

} // namespace
} // namespace modulebus
