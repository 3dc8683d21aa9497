// The properties of the analysis: the trace it analyses and the two span flags it keeps.

#include "LegacySolverTestSupport.h"

namespace legacy_solver_test {
namespace {

// Reading before any put succeeds with a null pointer, and putting null is the accepted way to let
// go of the trace.
TEST(TraceProperty, HoldsWhatWasPutUntilPutAgain)
{
    auto analysis = createAnalysis();
    ComPtr<ITrace> held;
    ASSERT_EQ(analysis->get_Trace(held.put()), S_OK);
    EXPECT_FALSE(held);
    auto trace = create<ITrace>(CLSID_SinglePulseTrace);
    ASSERT_EQ(analysis->put_Trace(trace.get()), S_OK);
    ASSERT_EQ(analysis->get_Trace(held.put()), S_OK);
    EXPECT_EQ(held.get(), trace.get());
    ASSERT_EQ(analysis->put_Trace(nullptr), S_OK);
    ASSERT_EQ(analysis->get_Trace(held.put()), S_OK);
    EXPECT_FALSE(held);
}

TEST(TraceProperty, GetWithoutAPlaceForTheResultIsAPointerError)
{
    auto analysis = createAnalysis();
    EXPECT_EQ(analysis->get_Trace(nullptr), E_POINTER);
    // The source is the versioned ProgID, although the object was created from the
    // version-independent one.
    EXPECT_EQ(takeError().source, "Rera.LegacySolver.EventAnalysis.1");
}

using FlagGetter = HRESULT (IEventAnalysis::*)(LONG*);
using FlagSetter = HRESULT (IEventAnalysis::*)(LONG);

// Member pointers let each test below run unchanged on both flags.
struct FlagCase {
    const char* name;
    FlagGetter get;
    FlagSetter put;
};

class SpanFlag : public ::testing::TestWithParam<FlagCase> { };

// The original wrote only the first two bytes of the caller's BOOL.
TEST_P(SpanFlag, GetWritesAWholeBool)
{
    auto analysis = createAnalysis();
    IEventAnalysis* a = analysis.get();
    // The pattern fills all four bytes, so a partial write shows: setting only the low two bytes
    // to -1 would leave 0x1234FFFF.
    LONG value = 0x12345678;
    ASSERT_EQ((a->*GetParam().put)(1), S_OK);
    ASSERT_EQ((a->*GetParam().get)(&value), S_OK);
    // The 1 that was put reads back as -1, so the flag is normalised and not returned as given.
    EXPECT_EQ(value, -1);
    value = 0x12345678;
    ASSERT_EQ((a->*GetParam().put)(0), S_OK);
    ASSERT_EQ((a->*GetParam().get)(&value), S_OK);
    EXPECT_EQ(value, 0);
}

TEST_P(SpanFlag, PutCountsOnlyTheLow16Bits)
{
    auto analysis = createAnalysis();
    IEventAnalysis* a = analysis.get();
    LONG value = 0;
    // The LONG is not zero, but its low 16 bits are, so the flag is off. With 0x00010001 the low
    // half is 1 and the flag is on.
    ASSERT_EQ((a->*GetParam().put)(0x00010000), S_OK);
    ASSERT_EQ((a->*GetParam().get)(&value), S_OK);
    EXPECT_EQ(value, 0);
    ASSERT_EQ((a->*GetParam().put)(0x00010001), S_OK);
    ASSERT_EQ((a->*GetParam().get)(&value), S_OK);
    EXPECT_EQ(value, -1);
}

TEST_P(SpanFlag, GetWithoutAPlaceForTheResultIsAPointerError)
{
    auto analysis = createAnalysis();
    EXPECT_EQ((analysis.get()->*GetParam().get)(nullptr), E_POINTER);
}

// The lambda ends each test name with the flag's name, as in
// Flags/SpanFlag.GetWritesAWholeBool/KeepSpanStart. GoogleTest needs these names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flags, SpanFlag,
    ::testing::Values(FlagCase{"KeepSpanStart", &IEventAnalysis::get_KeepSpanStart, &IEventAnalysis::put_KeepSpanStart},
        FlagCase{"KeepSpanEnd", &IEventAnalysis::get_KeepSpanEnd, &IEventAnalysis::put_KeepSpanEnd}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace legacy_solver_test
