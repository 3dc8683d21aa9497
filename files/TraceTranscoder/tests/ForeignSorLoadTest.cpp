// What the converter makes of other makers' SOR files: where their points, offsets and key
// events land, whatever the makers chose of what SR-4731 leaves open.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "ForeignSorFile.h"

using namespace transcoder;
using namespace transcoder_test;

namespace {

class ForeignSorLoadTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> loadForeign(const SyntheticTrace& trace, const ForeignFileValues& values)
    {
        const auto path = scratch("foreign.sor");
        writeFile(path, foreignSorFile(trace, values));
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }
};

TEST_F(ForeignSorLoadTest, DroppedFrontPanelPointsMoveTheOffsetAndTheCursors)
{
    for (int dropped : { 20, 215 }) {
        SCOPED_TRACE(dropped);
        auto whole = loadForeign(SyntheticTrace {}, ForeignFileValues {});
        ForeignFileValues values;
        values.frontPanelSamples = dropped;
        auto cut = loadForeign(SyntheticTrace {}, values);
        ASSERT_TRUE(whole && cut);
        const auto wholeTrace = firstTrace(whole.get());
        const auto cutTrace = firstTrace(cut.get());
        EXPECT_EQ(rawSamplesOf(cutTrace).size() + static_cast<size_t>(dropped), rawSamplesOf(wholeTrace).size());
        const auto offsetOf = [](const ComPtr<ISinglePulseTrace>& trace) {
            return get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Offset);
        };
        EXPECT_EQ(offsetOf(cutTrace), offsetOf(wholeTrace) + dropped);
        const auto wholeEvents = summariseEvents(wholeTrace.get());
        const auto cutEvents = summariseEvents(cutTrace.get());
        ASSERT_EQ(cutEvents.size(), wholeEvents.size());
        for (size_t i = 0; i < cutEvents.size(); ++i) {
            if (wholeEvents[i].cursorA < dropped)
                continue;
            EXPECT_EQ(cutEvents[i].cursorA, wholeEvents[i].cursorA - dropped) << "item " << i;
            EXPECT_NEAR(cutEvents[i].position, wholeEvents[i].position, 1e-6) << "item " << i;
        }
    }
}

// The span runs from the first key event to the end the file marks, whatever Number the
// maker gave its events.
TEST_F(ForeignSorLoadTest, SpanEndsAtTheEndEventWhateverItsNumber)
{
    for (int firstNumber : { 1, 0, 2 }) {
        SCOPED_TRACE(firstNumber);
        ForeignFileValues values;
        values.firstNumber = firstNumber;
        auto document = loadForeign(SyntheticTrace {}, values);
        ASSERT_TRUE(document);
        const auto events = summariseEvents(firstTrace(document.get()).get());
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].status & (64 | 128 | 4), 64) << "the first event starts the span";
        EXPECT_EQ(events[2].status & (64 | 128 | 4), 128 | 4) << "the last event ends it";
        EXPECT_EQ(events[2].cursorA, SyntheticTrace {}.end);
    }
}

} // namespace
