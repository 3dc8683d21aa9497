/*
 * Checks how file-access error codes turn into HRESULTs, and that copying a fibre or a trace gives
 * an object with an equal stream image. The COM objects come from the document builder, and their
 * modified state is watched along the way.
 */
#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/TraceTranscoder/ObjectCopy.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

using namespace transcoder;
using namespace transcoder_test;

namespace {

TEST(FileErrors, FileAccessCodesBecomeHResults)
{
    // Code 7 lies far from the 61440 range and still has to become a failure, the same one as
    // 61450.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        { 61440, 0x800300FD }, { 61441, 0x80030002 }, { 61445, 0x8007000D }, { 61461, 0x80030050 },
        { 61463, 0xC0040418 }, { 61475, 0xC0040424 }, { 61450, 0xC0040466 }, { 7, 0xC0040466 },
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(FileErrorToHResult(code), hresultOf(expected)) << code;
}

using ObjectCopyTest = ConverterTest;

TEST_F(ObjectCopyTest, SavingIntoTheCountingStreamClearsTheModifiedState)
{
    auto trace = buildTrace(1310e-9);
    ASSERT_EQ(isDirty(trace.get()), S_OK);
    clearModified(trace.get());
    EXPECT_EQ(isDirty(trace.get()), S_FALSE);
}

TEST_F(ObjectCopyTest, CopiesHoldTheSameValuesAndLeaveTheSourceAsItWas)
{
    auto fiber = buildFiber({ 1310e-9, 1550e-9 }, "F1");
    ASSERT_EQ(isDirty(fiber.get()), S_OK);
    auto fiberCopy = Create<IFiber>(CLSID_Fiber);
    CopyFiber(fiber.get(), fiberCopy);
    EXPECT_EQ(imageOf(fiberCopy.get()), imageOf(fiber.get()));
    // Taking an image and copying must not clear the source's modified state, or its unsaved
    // changes would be forgotten.
    EXPECT_EQ(isDirty(fiber.get()), S_OK);

    auto trace = buildTrace(1550e-9);
    ComPtr<ITrace> traceCopy;
    CopyTrace(trace.get(), traceCopy);
    ASSERT_TRUE(traceCopy);
    EXPECT_EQ(imageOf(traceCopy.get()), imageOf(trace.get()));
}

} // namespace
