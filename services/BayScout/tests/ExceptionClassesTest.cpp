// The framework's exception classes: their registrations, messages and codes, and the handlers
// that make them from structured exceptions and failed allocations.

#include "BayScoutTestSupport.h"

#include "services/BayScout/CDBCException.h"
#include "services/BayScout/CErrorManager.h"
#include "services/BayScout/CForeignException.h"
#include "services/BayScout/CNewAllocException.h"
#include "services/BayScout/CSEH_Exception.h"
#include "services/BayScout/FrameworkMarker.h"
#include "services/BayScout/StructuredExceptions.h"

#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>

#include <signal.h>

namespace bayscout_test {
namespace {

using namespace ReraError;

// Checks the exception framework directly, without a log viewer: how objects enter and leave the
// signature registries, what copies and assignments carry over, and how structured codes, fault
// signals and failed allocations are translated. The registries behind signatureRegistry are
// shared, so the tests ask about the addresses of their own objects and not about totals. Counting
// is left to a test that makes a registry of its own.
bool registered(int kind, const void* object)
{
    return signatureRegistry(kind).Contains(object);
}

TEST(SignatureRegistries, AnObjectStandsInItsKindsRegistryWhileItLives)
{
    // The object lives in storage of the test's own, which is still there when it is asked about.
    alignas(CBaseException) std::byte storage[sizeof(CBaseException)];
    // Placement new lets the test end the object's life by an explicit destructor call while its
    // address stays valid to ask about.
    auto* original = new (storage) CBaseException;
    EXPECT_TRUE(registered(kBaseSignature, original));
    {
        CBaseException copy(*original);
        EXPECT_TRUE(registered(kBaseSignature, &copy)) << "a copy registers itself";
        EXPECT_FALSE(registered(kContractSignature, &copy));
    }
    EXPECT_TRUE(registered(kBaseSignature, original)) << "the copy's end leaves the original";
    original->~CBaseException();
    // The registry compares addresses only. An entry left behind would make whatever is built next
    // at this address pass for a CBaseException.
    EXPECT_FALSE(registered(kBaseSignature, storage));

    CDBCException contract("precondition");
    EXPECT_TRUE(registered(kContractSignature, &contract));
    // A contract exception stands in its own registry and not in the base one, so the registries
    // tell the kinds apart.
    EXPECT_FALSE(registered(kBaseSignature, &contract));
    EXPECT_TRUE(registered(kMarkerSignature, &frameworkMarker())) << "the marker is made when the library loads";
}

TEST(SignatureRegistries, RemoveTakesEveryEntryOfTheAddress)
{
    CSignatureRegistry registry;
    int object = 0;
    registry.Add(&object);
    registry.Add(&object);
    EXPECT_EQ(registry.Count(), 2u) << "duplicates are kept";
    registry.Remove(&object);
    EXPECT_FALSE(registry.Contains(&object));
    EXPECT_EQ(registry.Count(), 0u);
}

TEST(ExceptionClasses, ClassCodesMessagesAndCopies)
{
    const CBaseException plain;
    EXPECT_EQ(plain.ClassCode(), 2);
    EXPECT_STREQ(plain.what(), "");
    EXPECT_FALSE(plain.Incomplete());

    const CForeignException foreign(std::runtime_error("disk full"));
    EXPECT_STREQ(foreign.what(), "disk full");
    EXPECT_EQ(foreign.ClassCode(), 2);
    EXPECT_EQ(foreign.ForeignClassCode(), 0);

    const CSEH_Exception fault(0xC0000005);
    // Copying into the base type slices the CSEH_Exception. Class code 1 survives, where a default
    // CBaseException has 2, but the error code starts again at 0.
    CBaseException copy(fault);
    EXPECT_EQ(copy.ClassCode(), 1) << "a copy keeps the class code";
    EXPECT_EQ(copy.Message(), fault.Message());
    EXPECT_EQ(copy.ErrorCode(), 0) << "but not the error code";
    CBaseException assigned;
    assigned = fault;
    // The cast is needed because ErrorCode is signed: 0xC0000005 becomes -1073741819.
    EXPECT_EQ(assigned.ErrorCode(), static_cast<LONG>(0xC0000005)) << "an assignment copies the error code";
    EXPECT_TRUE(registered(kBaseSignature, &assigned));
}

struct TranslationCase {
    DWORD code;
    const char* text;
};

TEST(StructuredExceptions, TranslateIntoAMessageNamingTheCode)
{
    // The last code has no text of its own and gets the general one, yet the exception must still
    // carry the code 0x12345678.
    const TranslationCase cases[] = {
        {0xC0000094, "Win32 SEH exception.\t EXCEPTION_INT_DIVIDE_BY_ZERO:  The thread attempted to divide an integer "
                     "value by an integer divisor of zero."},
        {0xC0000005, "Win32 SEH exception.\t EXCEPTION_ACCESS_VIOLATION:  The thread attempted to read from or write "
                     "to a virtual address for which it does not have the appropriate access."},
        {0x12345678, "Win32 SEH exception.\t Unknown Win32 Exception Code"},
    };
    for (const auto& c : cases) {
        try {
            TranslateStructuredException(c.code);
            // The translator must leave by throwing; without this line a plain return would pass
            // unnoticed.
            ADD_FAILURE() << "the translator returned";
        } catch (const CSEH_Exception& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.ErrorCode(), static_cast<LONG>(c.code));
            EXPECT_EQ(e.ClassCode(), 1);
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST(StructuredExceptions, FaultSignalsMapToTheirCodes)
{
    // The signal alone does not decide the code: SIGFPE gives 0xC0000094 with FPE_INTDIV but
    // 0xC0000095 with FPE_INTOVF.
    const struct {
        int signal;
        int code;
        DWORD structured;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005}, {SIGFPE, FPE_INTDIV, 0xC0000094}, {SIGFPE, FPE_FLTDIV, 0xC000008E},
        {SIGFPE, FPE_INTOVF, 0xC0000095}, {SIGBUS, BUS_ADRALN, 0x80000002}, {SIGBUS, BUS_ADRERR, 0xC0000006},
        {SIGILL, ILL_ILLOPC, 0xC000001D}, {SIGILL, ILL_PRVOPC, 0xC0000096},
    };
    for (const auto& c : cases)
        EXPECT_EQ(structuredExceptionCode(c.signal, c.code), c.structured) << c.signal << "/" << c.code;
}

TEST(AllocationFailure, TinyRequestsFailQuietlyAndLargerOnesThrow)
{
    EXPECT_EQ(OnAllocationFailure(0), 0);
    EXPECT_EQ(OnAllocationFailure(1), 0);
    // The optional keeps "nothing was thrown" (no value) apart from "thrown with an empty message"
    // (""); a plain string would be empty in both cases.
    std::optional<std::string> message;
    try {
        OnAllocationFailure(2);
    } catch (const CNewAllocException& e) {
        message = e.what();
        EXPECT_EQ(e.ClassCode(), 2);
    }
    EXPECT_EQ(message, "") << "a failed allocation of 2 bytes throws with an empty message";
}

TEST(ErrorManager, IsInstalledWhenTheLibraryLoads)
{
    EXPECT_TRUE(CErrorManager::GetInstance().Installed());
    struct sigaction action {};
    // With a null new action sigaction only reports the current one, so the installed handler is
    // left in place.
    ASSERT_EQ(::sigaction(SIGSEGV, nullptr, &action), 0);
    // Without SA_SIGINFO a handler is not given the signal's detail code, which the mapping to
    // structured codes depends on.
    EXPECT_TRUE(action.sa_flags & SA_SIGINFO) << "the fault handler stands";
}

} // namespace
} // namespace bayscout_test
