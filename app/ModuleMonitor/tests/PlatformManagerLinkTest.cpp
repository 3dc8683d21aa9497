// The platform manager's application stub: the monitor's window registered under its identifier,
// the end-of-session question answered yes, and a platform without the stub.

#include "app/ModuleMonitor/PlatformManagerLink.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

namespace {

// Stands for the question object passed with the end-of-session event. The answer starts as
// VARIANT_FALSE, so finding VARIANT_TRUE proves that the link set it, and the counter shows how
// often.
class StubAnswer : public ObjectRoot, public DispatchImpl<IScaleShifter> {
public:
    using Interfaces = InterfaceList<IScaleShifter, Entry<IDispatch, IScaleShifter>>;

    HRESULT get_Answer(VARIANT_BOOL* pVal) override
    {
        *pVal = answer;
        return S_OK;
    }
    HRESULT SetAnswer(VARIANT_BOOL value) override
    {
        answer = value;
        ++calls;
        return S_OK;
    }

    VARIANT_BOOL answer = VARIANT_FALSE;
    int calls = 0;
};

// Plays the platform manager's side: it notes what is registered and raises the end-of-session
// event to whoever is connected to its connection point.
class StubRegistry : public ObjectRoot,
                     public DispatchImpl<IShellAppRegistry>,
                     public ConnectionPointContainerImpl<_ILaunchTicketEvents> {
public:
    using Interfaces = InterfaceList<IShellAppRegistry, Entry<IDispatch, IShellAppRegistry>, IConnectionPointContainer>;

    HRESULT RegisterApplication(LONG appId, LONG window) override
    {
        registered = {appId, window};
        // The answer to a question asked at once must already reach the program.
        auto answer = ComObject<StubAnswer>::make();
        Fire_QueryEndSession(static_cast<IDispatch*>(answer.get()));
        // True only if the link connected to the events before it registered its window; the other
        // order would leave this question unanswered.
        answeredAtRegistration = answer->answer == VARIANT_TRUE;
        return S_OK;
    }
    HRESULT ask(StubAnswer* answer) { return Fire_QueryEndSession(static_cast<IDispatch*>(answer)); }

    std::pair<LONG, LONG> registered {0, 0};
    bool answeredAtRegistration = false;
};

// Hands out the one stub the test looks at.
class StubFactory : public ObjectRoot, public IClassFactory {
public:
    using Interfaces = InterfaceList<IClassFactory>;
    static constexpr bool kKeepsServerLoaded = false;

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        // The same stub is handed out each time, so the test can inspect the very object the link
        // talks to. Aggregation is refused because the stub already exists.
        return outer ? CLASS_E_NOAGGREGATION : stub->QueryInterface(riid, ppv);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

    ComPtr<ComObject<StubRegistry>> stub = ComObject<StubRegistry>::make();
};

TEST(PlatformManagerLink, RegistersTheWindowAndAlwaysAgreesToEndTheSession)
{
    auto factory = ComObject<StubFactory>::make();
    DWORD cookie = 0;
    // The class must be registered before the link connects, so that asking for
    // CLSID_ShellAppRegistry reaches the stub.
    ASSERT_EQ(CoRegisterClassObject(CLSID_ShellAppRegistry, static_cast<IClassFactory*>(factory.get()),
                  CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    {
        // The inner scope ends the link's life while the stub lives on, so a question asked
        // afterwards can be tested.
        PlatformManagerLink link;
        ASSERT_EQ(link.connect(17, 0x1234), S_OK);
        EXPECT_EQ(factory->stub->registered, (std::pair<LONG, LONG> {17, 0x1234}));
        EXPECT_TRUE(factory->stub->answeredAtRegistration);
        auto answer = ComObject<StubAnswer>::make();
        factory->stub->ask(answer.get());
        EXPECT_EQ(answer->answer, VARIANT_TRUE);
        EXPECT_EQ(answer->calls, 1);
        // One answer was given during the registration and one to the question just asked.
        EXPECT_EQ(link.answered(), 2);
    }
    // Released with the window: the stub's question no longer reaches it.
    auto later = ComObject<StubAnswer>::make();
    factory->stub->ask(later.get());
    EXPECT_EQ(later->calls, 0);
    // Without this the class would stay registered in the process, and the test of an absent
    // platform manager could find it.
    CoRevokeClassObject(cookie);
}

TEST(PlatformManagerLink, WithoutThePlatformManagerNothingIsRegistered)
{
    PlatformManagerLink link;
    // S_FALSE is a success code, so SUCCEEDED cannot tell an absent platform manager from a
    // registration; callers must compare with S_OK.
    EXPECT_EQ(link.connect(17, 0x1234), S_FALSE);
    EXPECT_EQ(link.answered(), 0);
}

} // namespace
