// The class as the trace analysis finds it: registered under its ProgIDs, answering only
// IEventAnalysis and ISupportErrorInfo, aggregatable.

#include "LegacySolverTestSupport.h"

#include "platform/com/TaskMemory.h"
#include "platform/registry/RegistryHelpers.h"

namespace legacy_solver_test {
namespace {

// The registry names class keys by this text form, so it has to stay equal to CLSID_EventAnalysis.
constexpr const char* kClsidText = "{13D46695-0830-4B37-9CF6-6674938CCF70}";

TEST(Registration, BothProgIdsNameTheClass)
{
    for (const char16_t* progId : {u"Rera.LegacySolver.EventAnalysis", u"Rera.LegacySolver.EventAnalysis.1"}) {
        // Zeroed on each pass, so a failed lookup cannot pass on the value of the one before.
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_EQ(clsid, legacy_solver::CLSID_EventAnalysis);
    }
    LPOLESTR progId = nullptr;
    // The reverse lookup yields the versioned ProgID only. It has to succeed before the string is
    // built from the pointer, and the caller frees the text with CoTaskMemFree.
    ASSERT_EQ(ProgIDFromCLSID(legacy_solver::CLSID_EventAnalysis, &progId), S_OK);
    EXPECT_EQ(std::u16string(progId), u"Rera.LegacySolver.EventAnalysis.1");
    CoTaskMemFree(progId);
}

TEST(Registration, WritesTheClassKeysOfItsTable)
{
    const std::string clsidKey = std::string("CLSID\\") + kClsidText;
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, clsidKey), "Rera LegacySolver EventAnalysis Class");
    // "Both" lets COM create the object directly in a single-threaded or a multithreaded
    // apartment, without a proxy.
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, clsidKey + "\\InprocServer32", "ThreadingModel"), "Both");
    // CurVer leads from the version-independent ProgID to the current versioned one.
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "Rera.LegacySolver.EventAnalysis\\CurVer"),
        "Rera.LegacySolver.EventAnalysis.1");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "Rera.LegacySolver.EventAnalysis"),
        "Rera LegacySolver EventAnalysis Class");
    EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, "TypeLib\\{A09AEF4A-F394-4613-927B-882FAEE8987D}\\1.0"));
}

TEST(Registration, CreatesInEveryContextAsTheTraceAnalysisAsks)
{
    ComPtr<IEventAnalysis> analysis;
    const HRESULT hr =
        CoCreateInstance(legacy_solver::CLSID_EventAnalysis, nullptr, CLSCTX_ALL, IID_IEventAnalysis, analysis.putVoid());
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(analysis);
}

TEST(Interfaces, AreTheAnalysisAndErrorInformationOnly)
{
    auto analysis = createAnalysis();
    ComPtr<IUnknown> answer;
    EXPECT_EQ(analysis->QueryInterface(IID_ISupportErrorInfo, answer.putVoid()), S_OK);
    for (const IID& refused : {IID_IDispatch, IID_IEventAnalysis2, IID_IEventAnalysis3, IID__IEventAnalysis}) {
        // A refusal has two parts, the result code and a null pointer, and both are checked for
        // each interface.
        EXPECT_EQ(analysis->QueryInterface(refused, answer.putVoid()), E_NOINTERFACE);
        EXPECT_FALSE(answer);
    }
}

TEST(Interfaces, SupportErrorInformationForTheAnalysisOnly)
{
    auto support = createAnalysis().as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IEventAnalysis), S_OK);
    // S_FALSE is a success code, so the exact value is compared; a SUCCEEDED test could not tell
    // the two answers apart.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ITrace), S_FALSE);
}

// An outer object that aggregates the analysis.
class Outer final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The outer object answers IUnknown itself, which gives the pair a single identity, and
        // passes the rest to the inner unknown.
        if (riid != IID_IUnknown)
            return inner->QueryInterface(riid, ppv);
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    // Nothing is deleted at zero, because the test keeps this object on the stack.
    ULONG Release() override { return --references; }

    ULONG references = 1;
    ComPtr<IUnknown> inner;
};

TEST(Interfaces, CanBeAggregated)
{
    Outer outer;
    ASSERT_EQ(CoCreateInstance(legacy_solver::CLSID_EventAnalysis, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                  outer.inner.putVoid()),
        S_OK);
    ComPtr<IEventAnalysis> analysis;
    ASSERT_EQ(outer.QueryInterface(IID_IEventAnalysis, analysis.putVoid()), S_OK);
    ComPtr<IUnknown> identity;
    EXPECT_EQ(analysis->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
    // The query went through the analysis but has to arrive at the outer object, which shows that
    // the inner interfaces delegate their IUnknown calls.
    EXPECT_EQ(identity.get(), &outer);
    // The order matters: the interface pointers count on the outer object and do not keep the
    // analysis alive. Releasing inner first would destroy the analysis while the other pointer
    // still led to it.
    analysis = nullptr;
    identity = nullptr;
    outer.inner = nullptr;
}

} // namespace
} // namespace legacy_solver_test
