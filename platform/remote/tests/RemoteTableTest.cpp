// The cross-process running-object table: values on the wire, calls and events through the
// proxy of an object published on the user's socket, and the refusals that guard it.

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SocketAddress.h"
#include "platform/com/VariantValue.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/moniker/MonikerInterfaces.h"
#include "platform/remote/RemoteBinding.h"
#include "platform/remote/RemotePublication.h"
#include "platform/remote/WireFormat.h"
#include "platform/remote/tests/RemoteSample.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace remote;

constexpr char16_t kSampleSource[] = u"Remote.Sample.1";

// The object the fixture publishes. Its members return fixed or easily checked values, and the
// tests reach them by dispatch id: 1 is the ratio, 2 the names, 3 Fail, 4 Raise and 5 Keep.
class RemoteSampleObject : public ObjectRoot,
                           public DispatchImpl<IRemoteSample>,
                           public ConnectionPointContainerImpl<_IRemoteSampleEvents>,
                           public IInstrument {
public:
    using Interfaces = InterfaceList<IRemoteSample, Entry<IDispatch, IRemoteSample>, IConnectionPointContainer,
        IInstrument>;

    HRESULT get_Ratio(double* pVal) override
    {
        *pVal = m_ratio;
        return S_OK;
    }
    HRESULT put_Ratio(double newVal) override
    {
        m_ratio = newVal;
        return S_OK;
    }
    HRESULT get_Names(SAFEARRAY** pVal) override
    {
        *pVal = SafeArrayCreateVector(VT_BSTR, 0, 2);
        for (LONG i = 0; i < 2; ++i) {
            Bstr name(i == 0 ? u"TRC1" : u"TRC2");
            // SafeArrayPutElement copies the string, so the local Bstr still frees its own.
            SafeArrayPutElement(*pVal, &i, name.get());
        }
        return S_OK;
    }
    HRESULT Fail(LONG code) override
    {
        // The error info is set before the failing code is returned, so that the dispatch layer
        // can turn both into an EXCEPINFO, which AFailingMemberBringsItsExceptionBack looks for on
        // the client's side.
        SetErrorInfo(0, makeErrorInfo(IID_IRemoteSample, kSampleSource, u"Refused here.").get());
        return code;
    }
    // Adds the current ratio as a third event argument, which lets the event test check a double
    // next to a text and a number.
    HRESULT Raise(BSTR what, LONG value) override { return Fire_Raised(what, value, m_ratio); }
    // Exists only to have a member that takes an interface, the kind of argument the wire refuses.
    HRESULT Keep(IDispatch*) override { return S_OK; }

    HRESULT get_InstrumentState(EInstrumentState* pVal) override
    {
        *pVal = InstrumentBusy;
        return S_OK;
    }
    HRESULT get_InstrumentStateDescription(BSTR* pVal) override
    {
        *pVal = Bstr(u"Acquiring").detach();
        return S_OK;
    }
    HRESULT RestoreDefaultConfig() override { return S_OK; }

private:
    // Exactly representable in binary, like the 2.25 written later, so the tests can compare with
    // EXPECT_EQ.
    double m_ratio = 1.5;
};

// A display name of this process's own, so that parallel test programs never meet.
std::u16string displayNameOf(int instance)
{
    // Spreads the low 24 bits of the process id over three numbers: id 70000 gives 1, 17 and 112.
    // The first number comes from the instance, so one test can have several names.
    const int pid = int(::getpid());
    const std::string name = "Rera.Instrument:addr(" + std::to_string(200 + instance) + "." + std::to_string((pid >> 16) & 255)
        + "." + std::to_string((pid >> 8) & 255) + "." + std::to_string(pid & 255) + ")";
    return utf8ToUtf16(name);
}

class RemoteTable : public ::testing::Test {
protected:
    // The runtime folder must exist and the variable must point to it before publish() runs,
    // because the socket's folder is placed below it.
    void SetUp() override
    {
        m_runtime = duve::testing::inBuild("remote-objects-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_runtime);
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        m_object = ComObject<RemoteSampleObject>::make();
        ASSERT_EQ(runningNameOf(displayNameOf(0).c_str(), m_runningName), S_OK);
        // The cast picks one of the object's several interface bases, since the conversion to
        // IUnknown* would otherwise be ambiguous. The negative identifier shows later that the
        // sign survives the wire.
        ASSERT_EQ(RemotePublication::publish(m_runningName, static_cast<IRemoteSample*>(m_object.get()),
                      {u"Sample module", 7, -3}, m_publication),
            S_OK);
    }
    void TearDown() override
    {
        // The publication goes first, so that its threads have ended before the folder is removed.
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        m_publication.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_runtime, ec);
    }

    // Returns a null proxy after a failed expectation, since a helper with a return value cannot
    // use ASSERT. Some tests therefore assert the proxy before they use it.
    ComPtr<IDispatch> bind(EventPoster poster = {})
    {
        ComPtr<IDispatch> proxy;
        EXPECT_EQ(BindRunningObject(displayNameOf(0).c_str(), IID_IDispatch, proxy.putVoid(), std::move(poster)), S_OK);
        return proxy;
    }

    // Takes the arguments in reading order and reverses them for rgvarg: ("lit", 42) is passed as
    // 42, "lit". The VARIANTs are shallow copies that the Variants in the parameter still own, so
    // they must not be cleared here.
    static HRESULT invoke(IDispatch* target, DISPID dispid, WORD flags, std::vector<Variant> arguments,
        Variant* result = nullptr, EXCEPINFO* exception = nullptr)
    {
        std::vector<VARIANT> reversed;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            reversed.push_back(*it->get());
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS params {reversed.data(), nullptr, UINT(reversed.size()), 0};
        if (flags == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &put;
            params.cNamedArgs = 1;
        }
        return target->Invoke(dispid, IID_NULL, 0, flags, &params, result ? result->put() : nullptr, exception,
            nullptr);
    }

    std::filesystem::path m_runtime;
    ComPtr<ComObject<RemoteSampleObject>> m_object;
    std::u16string m_runningName;
    std::unique_ptr<RemotePublication> m_publication;
};

TEST_F(RemoteTable, PropertiesCrossByDispatchIdBothWays)
{
    auto proxy = bind();
    ASSERT_TRUE(proxy);
    Variant ratio;
    ASSERT_EQ(invoke(proxy.get(), 1, DISPATCH_PROPERTYGET, {}, &ratio), S_OK);
    EXPECT_EQ(ratio.doubleValue(), 1.5);
    ASSERT_EQ(invoke(proxy.get(), 1, DISPATCH_PROPERTYPUT, {Variant(2.25)}), S_OK);
    // Read from the object itself rather than through the proxy, which shows that the put reached
    // the published object.
    double held = 0;
    m_object->get_Ratio(&held);
    EXPECT_EQ(held, 2.25);
    Variant names;
    ASSERT_EQ(invoke(proxy.get(), 2, DISPATCH_PROPERTYGET, {}, &names), S_OK);
    ASSERT_EQ(names.vt(), VT_ARRAY | VT_BSTR);
    LONG index = 1;
    BSTR second = nullptr;
    SafeArrayGetElement(names.arrayValue(), &index, &second);
    EXPECT_EQ(toUtf8(second), "TRC2");
    // SafeArrayGetElement hands out a copy of the string, which belongs to the caller.
    SysFreeString(second);
}

TEST_F(RemoteTable, AFailingMemberBringsItsExceptionBack)
{
    auto proxy = bind();
    EXCEPINFO exception {};
    // Fail returns the code it is given, so the same number must come back as the scode, while
    // Invoke itself reports DISP_E_EXCEPTION.
    ASSERT_EQ(invoke(proxy.get(), 3, DISPATCH_METHOD, {Variant(std::int32_t(0x80040468))}, nullptr, &exception),
        DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, HRESULT(0x80040468));
    EXPECT_EQ(toUtf8(exception.bstrSource), "Remote.Sample.1");
    EXPECT_EQ(toUtf8(exception.bstrDescription), "Refused here.");
    // The caller of Invoke owns the strings of the EXCEPINFO and frees them; SysFreeString accepts
    // null for one that was not set.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

TEST_F(RemoteTable, InterfacesDoNotCross)
{
    auto proxy = bind();
    // The proxy serves as its own argument merely because it is an IDispatch at hand.
    EXPECT_EQ(invoke(proxy.get(), 5, DISPATCH_METHOD, {Variant(static_cast<IDispatch*>(proxy.get()))}),
        DISP_E_BADVARTYPE);
    // The proxy offers calls by dispatch id, not the sample's own vtable, so asking for the dual
    // interface must fail.
    ComPtr<IRemoteSample> dual;
    EXPECT_EQ(proxy->QueryInterface(IRemoteSample::iid, dual.putVoid()), E_NOINTERFACE);
}

TEST_F(RemoteTable, StateAndDescriptionComeFromThePublisher)
{
    auto proxy = bind();
    ComPtr<IInstrument> instrument;
    ASSERT_EQ(proxy->QueryInterface(IInstrument::iid, instrument.putVoid()), S_OK);
    // Starts from a value other than the expected one, so a call that leaves it alone is noticed.
    // The numbers further down start at 0 for the same reason.
    EInstrumentState state = InstrumentUninitialized;
    EXPECT_EQ(instrument->get_InstrumentState(&state), S_OK);
    EXPECT_EQ(state, InstrumentBusy);
    Bstr text;
    EXPECT_EQ(instrument->get_InstrumentStateDescription(text.put()), S_OK);
    EXPECT_EQ(text.utf8(), "Acquiring");
    ComPtr<IPlatformSetupObject> setup;
    ComPtr<IPlatformSetupObject2> setup2;
    ASSERT_EQ(proxy->QueryInterface(IPlatformSetupObject::iid, setup.putVoid()), S_OK);
    ASSERT_EQ(proxy->QueryInterface(IPlatformSetupObject2::iid, setup2.putVoid()), S_OK);
    Bstr description;
    LONG model = 0;
    LONG identifier = 0;
    EXPECT_EQ(setup->get_Description(description.put()), S_OK);
    EXPECT_EQ(setup2->get_ModelNumber(&model), S_OK);
    EXPECT_EQ(setup2->get_Identifier(&identifier), S_OK);
    EXPECT_EQ(description.utf8(), "Sample module");
    EXPECT_EQ(model, 7);
    EXPECT_EQ(identifier, -3);
}

// Events reach the sink through the poster, which here runs them on the test's thread.
TEST_F(RemoteTable, EventsComeBackThroughThePoster)
{
    // The poster captures these three by reference and may run on another thread. They are
    // declared before the proxy and so outlive it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::function<void()>> posted;
    auto proxy = bind([&](std::function<void()> deliver) {
        // Only stores the delivery; running it here would call the sink on the posting thread and
        // defeat the last check on the thread id.
        std::lock_guard lock(mutex);
        posted.push_back(std::move(deliver));
        arrived.notify_all();
    });
    auto sink = DispatchSink<_IRemoteSampleEvents>::create();
    std::string what;
    LONG value = 0;
    double ratio = 0;
    std::thread::id thread;
    sink->on(1, [&](const EventArgs& args) {
        what = args.toBstr(0).utf8();
        value = args.toLong(1);
        ratio = args.toDouble(2);
        thread = std::this_thread::get_id();
    });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(proxy.get())->FindConnectionPoint(_IRemoteSampleEvents::iid,
                  point.put()),
        S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sink.get(), &cookie), S_OK);
    ASSERT_EQ(invoke(proxy.get(), 4, DISPATCH_METHOD, {Variant(u"lit"), Variant(std::int32_t(42))}), S_OK);
    std::unique_lock lock(mutex);
    // A Raise that returned S_OK does not mean that the event has arrived: it travels on the
    // subscription's connection, not on that of the call. The predicate also covers an event
    // posted before the wait began.
    ASSERT_TRUE(arrived.wait_for(lock, duve::testing::kHangLimit, [&] { return !posted.empty(); }));
    auto deliveries = std::exchange(posted, {});
    // Released before the deliveries run, because the poster locks the same mutex.
    lock.unlock();
    for (auto& deliver : deliveries)
        deliver();
    EXPECT_EQ(what, "lit");
    EXPECT_EQ(value, 42);
    EXPECT_EQ(ratio, 1.5);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // The first Unadvise used up the cookie, so a second one finds no connection.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

TEST_F(RemoteTable, APublisherThatWentAwayAnswersDisconnected)
{
    auto proxy = bind();
    // Destroying the publication ends the connection that the proxy already holds, so the next
    // call must report the loss instead of waiting for an answer.
    m_publication.reset();
    Variant ratio;
    EXPECT_EQ(invoke(proxy.get(), 1, DISPATCH_PROPERTYGET, {}, &ratio), RPC_E_DISCONNECTED);
}

TEST_F(RemoteTable, ANamePublishedTwiceIsRefusedAndALeftOverSocketReplaced)
{
    std::unique_ptr<RemotePublication> second;
    EXPECT_EQ(RemotePublication::publish(m_runningName, static_cast<IRemoteSample*>(m_object.get()), {}, second),
        CO_E_OBJISREG);
    // publish() assigns its output only on success, so the refused attempt leaves the pointer
    // null.
    EXPECT_FALSE(second);

    // A socket whose process ended: bound, never listened on, left in the folder.
    std::u16string other;
    ASSERT_EQ(runningNameOf(displayNameOf(1).c_str(), other), S_OK);
    std::filesystem::path path;
    ASSERT_EQ(socketPathOf(other, path), S_OK);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address;
    ASSERT_TRUE(duve::socketAddress(path, address));
    // bind() creates the socket file and closing the descriptor does not remove it. The next
    // publish finds the address in use, fails to connect because nothing listens, and takes the
    // path over.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    EXPECT_EQ(RemotePublication::publish(other, static_cast<IRemoteSample*>(m_object.get()), {}, second), S_OK);
}

TEST_F(RemoteTable, AFolderOthersMayEnterIsRefused)
{
    // Frees the name first, so that the refusal can only come from the folder's mode and not from
    // a live publisher. The folder itself was created when SetUp published.
    m_publication.reset();
    ASSERT_EQ(::chmod((m_runtime / "duve-objects").c_str(), 0755), 0);
    std::unique_ptr<RemotePublication> publication;
    EXPECT_EQ(RemotePublication::publish(m_runningName, static_cast<IRemoteSample*>(m_object.get()), {}, publication),
        E_ACCESSDENIED);
    ComPtr<IDispatch> proxy;
    // The client applies the same rule as the publisher: it refuses the folder before it looks for
    // a socket in it.
    EXPECT_EQ(BindRunningObject(displayNameOf(0).c_str(), IID_IDispatch, proxy.putVoid()), E_ACCESSDENIED);
}

TEST_F(RemoteTable, ANameWithoutPublisherIsNotReached)
{
    std::u16string other;
    ASSERT_EQ(runningNameOf(displayNameOf(2).c_str(), other), S_OK);
    Channel channel;
    // Checked at both levels, on the bare channel and through the binding, so that the error is
    // seen to pass up unchanged.
    EXPECT_EQ(Channel::connect(other, channel), MK_E_UNAVAILABLE);
    ComPtr<IDispatch> proxy;
    EXPECT_EQ(BindRunningObject(displayNameOf(2).c_str(), IID_IDispatch, proxy.putVoid()), MK_E_UNAVAILABLE);
    EXPECT_FALSE(proxy);
    // Three numbers instead of four: the name fails to parse, which is reported differently from a
    // well-formed name that nobody publishes.
    EXPECT_EQ(BindRunningObject(u"Rera.Instrument:addr(1.2.3)", IID_IDispatch, proxy.putVoid()), MK_E_SYNTAX);
}

struct WireCase {
    const char* name;
    Variant value;
};

std::vector<WireCase> wireCases()
{
    // The lower bound of 1 shows that bounds cross as well. The frame has 35 bytes: 2 for the
    // type, 1 for presence, 4 each for the lower bound and the count, and 24 for the doubles 0.5,
    // 1.0 and 1.5.
    SAFEARRAY* doubles = SafeArrayCreateVector(VT_R8, 1, 3);
    for (LONG i = 1; i <= 3; ++i) {
        double v = i * 0.5;
        SafeArrayPutElement(doubles, &i, &v);
    }
    SAFEARRAY* mixed = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    LONG first = 0;
    LONG second = 1;
    // Putting a VARIANT into an array copies it, text included, so the temporary may end with the
    // statement.
    SafeArrayPutElement(mixed, &first, Variant(u"text").get());
    SafeArrayPutElement(mixed, &second, Variant(std::int32_t(-9)).get());
    const Variant date = Variant::fromDate(45000.25);
    const Variant error = Variant::missing();
    Variant nullText;
    // A BSTR variant with a null pointer, which has to come back as null and not as an empty text.
    nullText.get()->vt = VT_BSTR;
    return {{"empty", Variant()}, {"boolean", Variant(true)}, {"long", Variant(std::int32_t(-123456))},
        {"double", Variant(-0.125)}, {"text", Variant(u"Ünïcode path")}, {"null_text", nullText}, {"date", date},
        {"error", error}, {"doubles_from_one", Variant(doubles)}, {"variants", Variant(mixed)}};
}

TEST(RemoteWire, EveryValueKindRoundTripsAndEveryShortFrameIsRefused)
{
    for (const WireCase& wire : wireCases()) {
        SCOPED_TRACE(wire.name);
        WireWriter out;
        ASSERT_EQ(out.variant(*wire.value.get()), S_OK);
        WireReader in(out.bytes());
        // Left uninitialised on purpose: the reader initialises it before anything else.
        VARIANT back;
        ASSERT_TRUE(in.variant(back));
        EXPECT_TRUE(in.atEnd());
        WireWriter again;
        again.variant(back);
        // Compares encodings instead of VARIANTs, which would need a deep comparison for texts and
        // arrays.
        EXPECT_EQ(again.bytes(), out.bytes());
        VariantClear(&back);
        // Tries each proper prefix, from no bytes to one byte short: the 6 bytes of a long give
        // sizes 0 to 5. The cut copy is a named variable because the reader keeps only a reference
        // to it.
        for (std::size_t size = 0; size < out.bytes().size(); ++size) {
            const std::vector<std::uint8_t> cut(out.bytes().begin(), out.bytes().begin() + std::ptrdiff_t(size));
            WireReader shortened(cut);
            VARIANT partial;
            EXPECT_FALSE(shortened.variant(partial)) << size;
            // Also run after a refusal, because an array cut off halfway is already held by the
            // VARIANT.
            VariantClear(&partial);
        }
    }
}

TEST(RemoteWire, ACountBeyondTheFrameIsRefusedBeforeAnyAllocation)
{
    WireWriter out;
    out.u16(VT_ARRAY | VT_R8);
    out.u8(1);
    out.i32(0);
    // Claims 2147483647 doubles, about 16 GiB, while no byte follows. The reader compares the
    // count with the bytes left and so gives up before it creates the array.
    out.u32(0x7FFFFFFF);
    WireReader in(out.bytes());
    VARIANT value;
    EXPECT_FALSE(in.variant(value));
    VariantClear(&value);
}

// The folder of running objects that is not the user's own: the offer is refused with a message
// that names the folder and what is wrong with it (another local user may have made it first).
TEST(RemoteObjectFolder, AFolderThatIsNotTheUsersOwnIsRefusedNamingItAndItsFault)
{
    const auto runtime = duve::testing::inBuild("remote-squat-" + std::to_string(::getpid()));
    const auto folder = runtime / "duve-objects";
    struct Case {
        const char* fault;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // folder as an argument.
        void (*prepare)(const std::filesystem::path& folder);
        bool needsRoot;
    };
    const Case cases[] = {
        {"is owned by another user", [](const std::filesystem::path& f) {
             std::filesystem::create_directory(f);
             ::chmod(f.c_str(), 0700);
             // Only root may give a folder away, hence the flag that skips this case for other
             // users. A failed ASSERT leaves just this lambda, not the whole test.
             ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
         }, true},
        {"can be entered by other users", [](const std::filesystem::path& f) {
             std::filesystem::create_directory(f);
             ::chmod(f.c_str(), 0755);
         }, false},
        {"is not a folder", [](const std::filesystem::path& f) { std::ofstream(f.string()) << "squatted"; }, false},
    };
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because the pointer from getenv may no longer hold the old text after setenv.
    // Afterwards the pointer itself is only tested for null, to tell an unset variable from an
    // empty one.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        // Each case leaves something under the same folder name, so the next one starts from an
        // empty runtime folder.
        std::filesystem::remove_all(runtime);
        std::filesystem::create_directories(runtime);
        c.prepare(folder);
        auto object = ComObject<RemoteSampleObject>::make();
        std::unique_ptr<RemotePublication> publication;
        EXPECT_EQ(RemotePublication::publish(u"squatted", static_cast<IRemoteSample*>(object.get()), {u"Sample", 1, 1},
                      publication),
            E_ACCESSDENIED)
            << c.fault;
        const std::string description = com_testing::takeThreadError().description;
        // The message must contain the folder's path directly followed by the fault, so each case
        // has to be refused for its own reason and not just with the shared error code.
        EXPECT_NE(description.find(folder.string() + " " + c.fault), std::string::npos) << description;
    }
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(runtime);
}

} // namespace
