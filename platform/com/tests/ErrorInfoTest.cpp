/*
 * Follows an error from the place where it is raised to the caller of a COM method. Inside a
 * method frame a failure travels as an exception; the frame turns it into an HRESULT and leaves an
 * error object on the thread, which the caller can take once. A small probe class runs any body a
 * test gives it, so each kind of failure can be sent through the same frame. The thread's error
 * object is shared state, so the fixture clears it before each test.
 */
#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MethodFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

namespace {

struct IProbe : IUnknown {
    static constexpr IID iid = makeGuid("{7B2E0C10-0000-4000-8000-000000000001}");
    virtual HRESULT Run() = 0;
};

constexpr CLSID kProbeClsid = makeGuid("{7B2E0C10-0000-4000-8000-0000000000C1}");
constexpr HRESULT kInvalidStreamFormat = hresultOf(0xC0040400);
constexpr HRESULT kInvalidStreamVersion = hresultOf(0xC0040401);

// The texts use the FormatMessage notation: %1!d! inserts the first argument as a decimal number,
// and %0 ends the message without adding anything. The table is static because errorSource keeps
// its address.
const MessageTable& probeMessages()
{
    static const MessageTable table{
        {0xC0040400, "The given stream format is invalid.%0"},
        {0xC0040401, "The given stream version (%1!d!) is invalid.%0"},
    };
    return table;
}

// A class whose one method runs whatever body the test gives it inside the method frame.
class Probe : public ObjectRoot, public IProbe, public SupportsErrorInfo<IProbe>, public ReportsErrors<Probe> {
public:
    using Interfaces = InterfaceList<IProbe, ISupportErrorInfo>;
    // Ties the class id to the message table. The server codes get their text from that table, and
    // the class id becomes the source of an error when no ProgID is known.
    static const ErrorSource& errorSource()
    {
        static const ErrorSource source{kProbeClsid, &probeMessages()};
        return source;
    }

    std::function<HRESULT()> m_body;
    // The body runs inside the frame, so whatever it throws ends there and the caller sees only an
    // HRESULT.
    HRESULT Run() override
    {
        return methodFrame(this, IProbe::iid, [&] { return m_body(); });
    }
};

struct Described {
    GUID guid;
    std::string source;
    std::string description;
};

// Takes the thread's error object; nothing when there is none.
std::optional<Described> takeErrorInfo()
{
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK)
        return std::nullopt;
    Described result;
    Bstr source, description;
    info->GetGUID(&result.guid);
    info->GetSource(source.put());
    info->GetDescription(description.put());
    result.source = source.utf8();
    result.description = description.utf8();
    return result;
}

class ErrorReporting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests run on one thread, and an object left by an earlier one would otherwise be taken
        // for this test's own.
        SetErrorInfo(0, nullptr);
        m_probe = ComObject<Probe>::make();
    }
    // The lookup is set through a free function and outlasts the test that installs it, so it is
    // removed here; later tests expect the CLSID as the source.
    void TearDown() override { setProgIdLookup(nullptr); }

    HRESULT run(std::function<HRESULT()> body)
    {
        // Replaces the body of the one shared probe, so a test can call this repeatedly, once for
        // each case.
        m_probe->m_body = std::move(body);
        return m_probe->Run();
    }

    ComPtr<ComObject<Probe>> m_probe;
};

} // namespace

TEST(ErrorInfo, KeepsWhatIsSetAndTheThreadHandsItOverOnce)
{
    ComPtr<ICreateErrorInfo> writer;
    ASSERT_EQ(CreateErrorInfo(writer.put()), S_OK);
    writer->SetSource(Bstr(u"Rera.Test.1"));
    writer->SetDescription(Bstr(u"Something broke"));
    writer->SetGUID(IProbe::iid);
    writer->SetHelpContext(17);
    // The writing and the reading interface belong to the same object; the thread's slot takes the
    // reading one.
    auto info = writer.as<IErrorInfo>();
    ASSERT_TRUE(info);

    EXPECT_EQ(SetErrorInfo(0, info), S_OK);
    ComPtr<IErrorInfo> taken;
    ASSERT_EQ(GetErrorInfo(0, taken.put()), S_OK);
    EXPECT_EQ(taken.get(), info.get());
    DWORD context = 0;
    taken->GetHelpContext(&context);
    EXPECT_EQ(context, 17u);
    // No help file was set, and that is answered as a null string, not as an empty one.
    Bstr helpFile;
    taken->GetHelpFile(helpFile.put());
    EXPECT_TRUE(helpFile.isNull());

    // The second call also resets the pointer it is given, which still held the object from the
    // first.
    EXPECT_EQ(GetErrorInfo(0, taken.put()), S_FALSE) << "Get clears the thread's error object";
    EXPECT_FALSE(taken);
    EXPECT_EQ(GetErrorInfo(0, nullptr), E_POINTER);
    EXPECT_EQ(SetErrorInfo(1, nullptr), E_INVALIDARG);
}

TEST(ErrorInfo, EachThreadHasItsOwn)
{
    // The other thread has to find nothing, and its look must not use up the object set here,
    // which is fetched at the end.
    SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"main", u"main thread"));
    HRESULT seenByOther = S_OK;
    std::thread([&] {
        ComPtr<IErrorInfo> info;
        seenByOther = GetErrorInfo(0, info.put());
    }).join();
    EXPECT_EQ(seenByOther, S_FALSE);
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_OK);
}

TEST(ComErrorTest, WhatNamesTheCodeAndTheDescription)
{
    // The text after the code comes from the system's message, from the error object's
    // description, or, for a code without a message, from a general sentence that repeats the
    // code.
    EXPECT_STREQ(ComError(E_POINTER).what(), "0x80004003: Invalid pointer");
    EXPECT_STREQ(ComError(E_FAIL, makeErrorInfo(GUID_NULL, u"", u"Disk on fire")).what(), "0x80004005: Disk on fire");
    EXPECT_STREQ(ComError(hresultOf(0x80041234)).what(), "0x80041234: Application error.  Code: 80041234");
}

TEST_F(ErrorReporting, MethodFrameTurnsFailuresIntoCodesAndErrorObjects)
{
    const std::string braces = guidToString(kProbeClsid);
    struct Case {
        const char* why;
        std::function<HRESULT()> body;
        HRESULT expected;
        std::string description;
    };
    // The lambdas state their return type because a body that only throws would be deduced as
    // void, which std::function<HRESULT()> does not accept. Even a bare ComError gets an error
    // object from the frame. A foreign exception becomes E_UNEXPECTED, and its own text, "boom",
    // does not reach the caller.
    const Case cases[] = {
        {"a server code", [] () -> HRESULT { Probe::throwError(kInvalidStreamFormat); }, kInvalidStreamFormat,
            "The given stream format is invalid."},
        {"a server code with an insert", [] () -> HRESULT { Probe::throwError(kInvalidStreamVersion, 7); },
            kInvalidStreamVersion, "The given stream version (7) is invalid."},
        {"a system code", [] () -> HRESULT { Probe::throwError(E_POINTER); }, E_POINTER, "Invalid pointer"},
        {"a code no table knows", [] () -> HRESULT { Probe::throwError(hresultOf(0x80041234)); }, hresultOf(0x80041234),
            "Application error.  Code: 80041234"},
        {"a bare ComError", [] () -> HRESULT { throwIfFailed(E_INVALIDARG); return S_OK; }, E_INVALIDARG,
            "The parameter is incorrect."},
        {"any other exception", [] () -> HRESULT { throw std::runtime_error("boom"); }, E_UNEXPECTED, "Catastrophic failure"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.body), c.expected) << c.why;
        // Taking the object also clears it, so the next case cannot pass on what this one left.
        auto info = takeErrorInfo();
        ASSERT_TRUE(info) << c.why;
        EXPECT_EQ(info->source, braces) << c.why << ": without a ProgID the source is the CLSID";
        EXPECT_EQ(info->guid, IProbe::iid) << c.why;
        EXPECT_EQ(info->description, c.description) << c.why;
    }
}

TEST_F(ErrorReporting, SuccessPassesThroughWithoutAnErrorObject)
{
    // S_FALSE is a success code, so the frame must hand it on as it is and not flatten it to S_OK.
    EXPECT_EQ(run([] { return S_FALSE; }), S_FALSE);
    EXPECT_FALSE(takeErrorInfo());
}

TEST_F(ErrorReporting, SourceIsTheProgIdWhenTheRegistryKnowsIt)
{
    // Answers for the probe's class alone; with nullopt the source falls back to the CLSID, as the
    // table test above expects.
    setProgIdLookup([](REFCLSID clsid) -> std::optional<std::u16string> {
        if (clsid == kProbeClsid)
            return u"Rera.Test.Probe.1";
        return std::nullopt;
    });
    run([] () -> HRESULT { Probe::throwError(E_POINTER); });
    EXPECT_EQ(takeErrorInfo()->source, "Rera.Test.Probe.1");
}

TEST_F(ErrorReporting, ErrorOfACalledObjectPassesThroughUnchanged)
{
    auto callee = ComObject<Probe>::make();
    // The callee returns a failure instead of throwing, so its frame adds nothing and the object
    // it set itself stays on the thread.
    callee->m_body = [] {
        SetErrorInfo(0, makeErrorInfo(IProbe::iid, u"Callee.Source", u"The callee's own words"));
        return E_ACCESSDENIED;
    };
    EXPECT_EQ(run([&] {
        // Passing the callee along lets its error object be taken up. Its words reach the outer
        // caller although the failure crosses a second frame.
        throwIfFailed(callee->Run(), static_cast<IProbe*>(callee.get()));
        return S_OK;
    }),
        E_ACCESSDENIED);
    auto info = takeErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->source, "Callee.Source");
    EXPECT_EQ(info->description, "The callee's own words");
}

TEST_F(ErrorReporting, ACalleeWithoutErrorSupportIsRaisedBare)
{
    SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"Stale", u"Left over"));
    EXPECT_EQ(run([] {
        // With no callee to vouch for it, the object on the thread may stem from some earlier
        // call. It is not adopted, and the frame describes E_FAIL afresh.
        throwIfFailed(E_FAIL, static_cast<IUnknown*>(nullptr), IProbe::iid);
        return S_OK;
    }),
        E_FAIL);
    auto info = takeErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->description, "Unspecified error");
}

TEST_F(ErrorReporting, MethodFrameHoldsTheObjectLock)
{
    bool lockedElsewhere = true;
    run([&] {
        // The attempt comes from another thread, since the one running the body already owns the
        // lock. If it does succeed, that same thread must unlock again before it ends.
        std::thread([&] {
            lockedElsewhere = !m_probe->objectLock().try_lock();
            if (!lockedElsewhere)
                m_probe->objectLock().unlock();
        }).join();
        return S_OK;
    });
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_TRUE(m_probe->objectLock().try_lock()) << "released on the way out";
    m_probe->objectLock().unlock();
}

TEST_F(ErrorReporting, ReportErrorSetsNoObjectForAnUnknownCode)
{
    // reportError returns the code instead of throwing. For a code without a message it sets no
    // object, whereas throwError with this same code does lead to one holding the general
    // sentence.
    EXPECT_EQ(Probe::reportError(IProbe::iid, hresultOf(0x80041234)), hresultOf(0x80041234));
    EXPECT_FALSE(takeErrorInfo());
    EXPECT_EQ(Probe::reportError(IProbe::iid, E_POINTER), E_POINTER);
    EXPECT_EQ(takeErrorInfo()->description, "Invalid pointer");
}

TEST_F(ErrorReporting, CreationFailureNamesTheClassAndTheClassFactory)
{
    try {
        throwCreationError(kProbeClsid, REGDB_E_CLASSNOTREG);
        FAIL() << "did not raise";
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), REGDB_E_CLASSNOTREG);
        ASSERT_TRUE(error.errorInfo());
        // The exception only carries the object; putting it on the thread lets takeErrorInfo read
        // it like any other.
        SetErrorInfo(0, error.errorInfo());
    }
    auto info = takeErrorInfo();
    EXPECT_EQ(info->source, guidToString(kProbeClsid));
    // The failure is reported against IClassFactory, since no object exists yet whose interface
    // could be named.
    EXPECT_EQ(info->guid, IID_IClassFactory);
    EXPECT_EQ(info->description, "Class not registered");
}

TEST_F(ErrorReporting, CreationFailureKeepsTheCreatorsErrorObject)
{
    // An object already on the thread when creation fails takes precedence over the general text
    // for the code, so the more precise cause is kept.
    SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"Loader", u"Library is damaged"));
    try {
        throwCreationError(kProbeClsid, CO_E_ERRORINDLL);
    } catch (const ComError& error) {
        SetErrorInfo(0, error.errorInfo());
    }
    EXPECT_EQ(takeErrorInfo()->description, "Library is damaged");
}
