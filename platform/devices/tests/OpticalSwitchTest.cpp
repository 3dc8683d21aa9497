// The simulated optical switch of the platform configuration, bound as the main program binds it
// by the instrument moniker's serial-number form: its switch interfaces, refusals, instrument
// state, the platform's name and number of it, and names the moniker refuses.

#include "platform/devices/COpticalSwitch.h"
#include "platform/devices/OpticalSwitch.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the calling thread's current error object and returns its text, or an empty string when
// there is none. GetErrorInfo also clears that object, so a second call in a row finds nothing.
std::string errorDescription()
{
    ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.put()) != S_OK || !error)
        return {};
    BSTR text = nullptr;
    error->GetDescription(&text);
    // SysStringLen reads the stored length, so the text is not cut at an embedded null. The null
    // check comes first because a view cannot be built from a null pointer.
    const std::string description = text ? utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return description;
}

// Converts the string and frees it, so the caller hands over ownership and must not use the BSTR
// afterwards. Null gives an empty result.
std::string textOf(BSTR text)
{
    const std::string result = text ? utf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return result;
}

// Registers the server once for the suite and gives each test the same small platform. The
// platform is a shared instance, hence the return to the default configuration after each test.
class OpticalSwitchObject : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OpticalSwitch"}); }

    void SetUp() override
    {
        // The tests below expect these values back: 4 channels, 2 inputs, fibre code 5, number 7
        // and the name "Fibre Switch".
        modulebus::SimulatedPlatform::instance().configure(modulebus::parsePlatformConfig(
            "module slot=1\n"
            "switch serial=OSW42 name=\"Fibre Switch\" channels=4 inputs=2 fibre-code=5 model=3 number=7\n"));
    }
    void TearDown() override { modulebus::SimulatedPlatform::instance().configure(modulebus::defaultPlatformConfig()); }

    // A failed bind is recorded without ending the test and yields an empty pointer, so callers
    // assert the result before using it.
    ComPtr<IOpticalSwitchDevice> bind(const char16_t* name)
    {
        ComPtr<IOpticalSwitchDevice> device;
        // The streamed text is evaluated only when the check fails, so a successful bind leaves
        // the error object alone.
        EXPECT_EQ(CoGetObject(name, nullptr, IOpticalSwitchDevice::iid, device.putVoid()), S_OK) << errorDescription();
        return device;
    }
};

TEST_F(OpticalSwitchObject, TheMonikerBindsTheSwitchOfThatSerialWhateverItsCase)
{
    auto device = bind(u"Rera.Instrument:sn(OSW42)");
    ASSERT_TRUE(device);
    auto again = bind(u"rera.instrument:sn(osw42)");
    ASSERT_TRUE(again);
    // COM promises a stable pointer only for IUnknown, so identity is compared through it and not
    // through the two device pointers.
    ComPtr<IUnknown> first;
    ComPtr<IUnknown> second;
    device->QueryInterface(IID_IUnknown, first.putVoid());
    again->QueryInterface(IID_IUnknown, second.putVoid());
    EXPECT_EQ(first.get(), second.get()) << "a second bind reaches the running switch";
    // The start value differs from the expected 5, so a getter that returns S_OK without writing
    // is noticed.
    LONG code = -1;
    LONG channels = 0;
    LONG inputs = 0;
    BSTR serial = nullptr;
    ASSERT_EQ(device->get_FiberCode(&code), S_OK);
    ASSERT_EQ(device->get_ChannelCount(&channels), S_OK);
    ASSERT_EQ(device->get_InputCount(&inputs), S_OK);
    ASSERT_EQ(device->get_SerialNumber(&serial), S_OK);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(textOf(serial), "OSW42");
}

TEST_F(OpticalSwitchObject, MovesOnlyWhenEnabledAndOnlyToItsChannels)
{
    auto device = bind(u"Rera.Instrument:sn(OSW42)");
    ASSERT_TRUE(device);
    // The rows run in order on one switch, and position is where it stands after the row. The
    // refused moves to 5, 0 and -1 therefore all leave it at 4, the last channel reached.
    const struct {
        const char* step;
        BOOL enable;
        LONG channel;
        HRESULT expected;
        LONG position;
    } steps[] = {
        {"disabled", FALSE, 2, hresultOf(0x80070015), 0},
        {"first channel", TRUE, 1, S_OK, 1},
        {"last channel", TRUE, 4, S_OK, 4},
        {"beyond the last", TRUE, 5, E_INVALIDARG, 4},
        {"channel 0", TRUE, 0, E_INVALIDARG, 4},
        {"negative", TRUE, -1, E_INVALIDARG, 4},
        {"disabled again", FALSE, 3, hresultOf(0x80070015), 4},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(device->put_Enabled(step.enable), S_OK) << step.step;
        EXPECT_EQ(device->put_Position(step.channel), step.expected) << step.step;
        // The description is read straight after the refused move, before another call to the
        // switch can replace it.
        if (FAILED(step.expected)) {
            EXPECT_NE(errorDescription().find("OSW42"), std::string::npos) << step.step << ": the refusal names the switch";
        }
        LONG position = -1;
        ASSERT_EQ(device->get_Position(&position), S_OK);
        EXPECT_EQ(position, step.position) << step.step;
    }
    // The table ends with the switch disabled at position 4, so the 0 read below can only come
    // from Home.
    ASSERT_EQ(device->put_Enabled(TRUE), S_OK);
    ASSERT_EQ(device->Home(), S_OK);
    LONG position = -1;
    device->get_Position(&position);
    EXPECT_EQ(position, 0);
    // Input 2 is the last of the two configured. Input 3 is refused and the earlier choice stays.
    EXPECT_EQ(device->put_Input(2), S_OK);
    EXPECT_EQ(device->put_Input(3), E_INVALIDARG);
    LONG input = 0;
    device->get_Input(&input);
    EXPECT_EQ(input, 2);
    EXPECT_EQ(device->get_Position(nullptr), E_POINTER);
}

TEST_F(OpticalSwitchObject, AnswersAsAnInstrumentWithThePlatformsNameAndNumber)
{
    auto device = bind(u"Rera.Instrument:sn(OSW42)");
    ASSERT_TRUE(device);
    ComPtr<IInstrument> instrument;
    ComPtr<IPlatformSetupObject> setup;
    ComPtr<IPlatformSetupObject2> setup2;
    ASSERT_EQ(device->QueryInterface(IInstrument::iid, instrument.putVoid()), S_OK);
    ASSERT_EQ(device->QueryInterface(IPlatformSetupObject::iid, setup.putVoid()), S_OK);
    ASSERT_EQ(device->QueryInterface(IPlatformSetupObject2::iid, setup2.putVoid()), S_OK);
    // Starting from another state shows that InstrumentReady was written by the call.
    EInstrumentState state = InstrumentUninitialized;
    ASSERT_EQ(instrument->get_InstrumentState(&state), S_OK);
    EXPECT_EQ(state, InstrumentReady);
    BSTR name = nullptr;
    ASSERT_EQ(setup->get_RunningName(&name), S_OK);
    EXPECT_EQ(textOf(name), "Fibre Switch");
    LONG number = 0;
    ASSERT_EQ(setup2->get_Identifier(&number), S_OK);
    EXPECT_EQ(number, 7);
}

TEST_F(OpticalSwitchObject, AnUnknownSerialIsRefusedWithItsName)
{
    // Asking for IUnknown rules out a missing interface as the cause, so the failure comes from
    // the serial alone.
    ComPtr<IUnknown> device;
    EXPECT_EQ(CoGetObject(u"Rera.Instrument:sn(OSW99)", nullptr, IID_IUnknown, device.putVoid()),
        hresultOf(0x80070037));
    EXPECT_NE(errorDescription().find("'OSW99'"), std::string::npos);
}

TEST_F(OpticalSwitchObject, NamesOfTheSerialFormThatTheMonikerRefuses)
{
    // Each name breaks the form in its own way: an empty serial, an address after the serial, a
    // second serial, a stray '!' and an inner parenthesis. OSW42 is configured, so MK_E_SYNTAX
    // comes from the form and not from a failed search, which gives 0x80070037.
    const char16_t* names[] = {u"Rera.Instrument:sn()", u"Rera.Instrument:sn(OSW42):addr(0.0.0.1)",
        u"Rera.Instrument:sn(OSW42):sn(OSW42)", u"Rera.Instrument:sn(OSW42!)", u"Rera.Instrument:sn(OS(W42)"};
    for (const char16_t* name : names) {
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoGetObject(name, nullptr, IID_IUnknown, object.putVoid()), MK_E_SYNTAX) << utf16ToUtf8(name);
    }
}

} // namespace
