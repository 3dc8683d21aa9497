// Opening and closing the connection, the device's registry texts, the notification stream and
// the module events.

#include "RemoteModuleTest.h"

#include "platform/server/ComApi.h"

#include <thread>

namespace module_orcad::rapi_test {
namespace {

using com_testing::takeThreadError;

// The device is never started here, so create() has nothing to connect to. The failure belongs to
// the class factory because no module object exists yet whose interface could be named.
TEST_F(RemoteModuleTest, WithoutADeviceCreationFailsNamingTheClassFactory)
{
    EXPECT_EQ(create(), hresultOf(0xC004040B));
    const auto error = takeThreadError();
    EXPECT_EQ(error.source, kProgId);
    EXPECT_EQ(error.iid, IID_IClassFactory);
    EXPECT_EQ(error.description, "No activesync link is detected. The timeout is reached.");
}

// One server version and the result create() must give for it; the name becomes the test's suffix.
struct VersionCase {
    std::string name;
    std::uint16_t version;
    HRESULT created;
};

class ServerVersion : public RemoteModuleTest, public testing::WithParamInterface<VersionCase> { };

TEST_P(ServerVersion, DecidesWhetherTheConnectionOpens)
{
    // The version has to be in place before the device starts. open() is of no use here, since it
    // asserts that creation succeeds and version 0 must make it fail.
    m_device.setServerVersion(GetParam().version);
    ASSERT_EQ(m_device.start(), S_OK);
    EXPECT_EQ(create(), GetParam().created);
}

INSTANTIATE_TEST_SUITE_P(Opening, ServerVersion,
    testing::Values(VersionCase {"ZeroIsInvalid", 0, hresultOf(0xC004040D)}, VersionCase {"OneOpens", 1, S_OK},
        VersionCase {"ThreeOpens", 3, S_OK}),
    [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST_F(RemoteModuleTest, ClosingSendsTheCloseCodeAndEndsTheReaderFirst)
{
    open();
    // The device keeps talking while the object goes; the reader must be gone before the object.
    std::atomic<bool> talking {true};
    // KeepAlive raises no event, so this thread keeps the reader busy without filling the
    // recorder.
    std::thread chatter([&] {
        while (talking)
            m_device.notify(rapi::encodeNotification(rapi::Notification::KeepAlive));
    });
    m_device.notify(rapi::encodeNotification(rapi::Notification::AcquisitionStarted));
    // Waiting for a real event proves that the reader is running before the object is released;
    // otherwise the close could pass without meeting it.
    m_events->waitFor(event::AcquisitionStarted);
    // The release happens while chatter still writes, which is the case under test. The flag is
    // cleared only afterwards, and before join(), which would otherwise wait forever.
    m_module = nullptr;
    talking = false;
    chatter.join();
    EXPECT_TRUE(m_device.waitForCloseCode());
}

TEST_F(RemoteModuleTest, NotificationsBecomeTheirEventsInStreamOrder)
{
    open();
    // Six notifications go out as one block, so the reader must find the boundaries between them
    // itself. KeepAlive gives no event, which leaves five.
    m_device.notify(joined({rapi::encodeNotification(rapi::Notification::AcquisitionStarted),
        rapi::encodeNotification(rapi::Notification::KeepAlive),
        rapi::encodeNotification(rapi::Notification::AcquisitionIsReady),
        rapi::encodeErrorNotification(static_cast<std::int32_t>(0xC004700C)),
        rapi::encodeAutoSettingsCompleted(5000.0, 1e-8, 30),
        rapi::encodeNotification(rapi::Notification::AcquisitionCompleted)}));
    // Events keep the stream order, so once the last one has arrived the four before it are
    // recorded too.
    m_events->waitFor(event::AcquisitionCompleted);
    const auto events = m_events->events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].dispid, event::AcquisitionStarted);
    EXPECT_EQ(events[1].dispid, event::AcquisitionIsReady);
    EXPECT_EQ(events[2].dispid, event::Error);
    // The recorder holds numbers as doubles. 0xC004700C is -1073450996 as a signed 32-bit value,
    // and the cast brings it back to an HRESULT.
    EXPECT_EQ(static_cast<HRESULT>(events[2].numbers[0]), hresultOf(0xC004700C));
    for (const auto& text : events[2].texts)
        EXPECT_TRUE(text.empty()) << "a device error carries no texts";
    EXPECT_EQ(events[3].dispid, event::AutoSettingsCompleted);
    EXPECT_EQ(events[3].numbers, (std::vector<double> {5000.0, 1e-8, 30.0}));
    EXPECT_EQ(events[4].dispid, event::AcquisitionCompleted);
}

TEST_F(RemoteModuleTest, AnUnknownCodeRaisesAnErrorAndStopsTheReader)
{
    open();
    // The four bytes are the little-endian code 12, which has no notification. A valid one follows
    // in the same block and would raise its event if the reader went on.
    m_device.notify(joined({Bytes {12, 0, 0, 0}, rapi::encodeNotification(rapi::Notification::AcquisitionStarted)}));
    const auto error = m_events->waitFor(event::Error);
    EXPECT_EQ(static_cast<HRESULT>(error.numbers[0]), hresultOf(0xC004040C));
    EXPECT_EQ(error.texts[0], "CModuleOrcaDRapi::ThreadNotification");
    EXPECT_EQ(error.texts[1], kProgId);
    EXPECT_EQ(error.texts[2], "The rapi server's notification is unknown.");
    // The members keep working; only the events are over.
    LONG state = -1;
    EXPECT_EQ(m_module->GetModuleState(&state), S_OK);
    EXPECT_EQ(m_events->count(event::AcquisitionStarted), 0u);
}

TEST_F(RemoteModuleTest, APayloadCutShortIsAReadFaultThatStopsTheReader)
{
    open();
    // The payload stops after two bytes, the low half of a status such as 0xC004700C. Closing the
    // stream makes the reader see the end instead of waiting for the rest.
    m_device.notify(joined({rapi::encodeNotification(rapi::Notification::Error), Bytes {0x0C, 0x70}}));
    m_device.closeNotifications();
    const auto error = m_events->waitFor(event::Error);
    EXPECT_EQ(static_cast<HRESULT>(error.numbers[0]), STG_E_READFAULT);
    EXPECT_EQ(error.texts[0], "CModuleOrcaDRapi::ThreadNotification");
    // A single error means that the half-read status was not also raised as a device error.
    EXPECT_EQ(m_events->count(event::Error), 1u);
}

TEST_F(RemoteModuleTest, ADeviceThatGoesAwayGivesAnErrorEventAndFailingMembers)
{
    open();
    m_device.stop();
    const auto error = m_events->waitFor(event::Error);
    // Only the sign is checked, so the test does not depend on which failure code the lost
    // connection gives.
    EXPECT_LT(static_cast<HRESULT>(error.numbers[0]), 0);
    EXPECT_EQ(error.texts[2], "The device agent stopped answering.") << "not a disk error";
    LONG state = -1;
    EXPECT_LT(m_module->GetModuleState(&state), 0);
    // The failed call leaves the caller's value as it was.
    EXPECT_EQ(state, -1);
}

TEST_F(RemoteModuleTest, TheLocatorIsAnsweredAsTheDeviceReportsItAtEveryQuery)
{
    open();
    m_device.answer(u"Rapi_IsVflPresent", S_OK, {0});
    ComPtr<IVfl> vfl;
    // The object asks the device during QueryInterface, so the same object can refuse IVfl now and
    // hand it out later.
    EXPECT_EQ(m_module->QueryInterface(IVfl::iid, vfl.putVoid()), E_NOINTERFACE);
    m_device.answer(u"Rapi_IsVflPresent", S_OK, {1});
    EXPECT_EQ(m_module->QueryInterface(IVfl::iid, vfl.putVoid()), S_OK);
    // The reply byte still says present, but the failed status outweighs it.
    m_device.answer(u"Rapi_IsVflPresent", E_FAIL, {1});
    // A fresh pointer is used because vfl still holds the interface from the successful query.
    ComPtr<IVfl> again;
    EXPECT_EQ(m_module->QueryInterface(IVfl::iid, again.putVoid()), E_NOINTERFACE);
    // Three queries made three requests: neither a yes nor a no is remembered.
    EXPECT_EQ(sent(u"Rapi_IsVflPresent").size(), 3u);
}

TEST_F(RemoteModuleTest, ErrorInfoIsSupportedForTheAnsweredInterfacesOnly)
{
    open();
    auto support = as<ISupportErrorInfo>();
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IVfl::iid), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ILowLevelServices7::iid), S_OK);
    // S_FALSE does not mean that the interface is missing: the member tests call SetApdTemperature
    // through IApdCalibration2. IAcquisitionControl2 below is refused by QueryInterface as well.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IApdCalibration2::iid), S_FALSE);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IAcquisitionControl2::iid), S_FALSE);
    ComPtr<IAcquisitionControl2> control2;
    EXPECT_EQ(m_module->QueryInterface(IAcquisitionControl2::iid, control2.putVoid()), E_NOINTERFACE);
}

TEST_F(RemoteModuleTest, ClassInformationNamesTheRemoteCoclass)
{
    open();
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(as<IProvideClassInfo>()->GetClassInfo(coclass.put()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, CLSID_ModuleOrcaDRapi);
    // The attributes belong to the type information and must go back to the same object, after the
    // last read of the guid.
    coclass->ReleaseTypeAttr(attributes);
}

} // namespace
} // namespace module_orcad::rapi_test
