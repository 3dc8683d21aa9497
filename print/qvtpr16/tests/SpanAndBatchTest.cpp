/*
 * Checks the straight-line fit over trace samples, the loss and length of a span between two
 * events, and the loading of the batch state file. The span tests put a document into slot 7 of
 * the file manager and expect the current slot, which is shared state, to be unchanged afterwards.
 * The batch tests write a file through an archive into a scratch folder and load it back, with
 * counts that match its contents or do not.
 */
#include "DuveFixture.h"

#include "print/qvtpr16/CBatchPrintState.h"
#include "print/qvtpr16/FitLine.h"
#include "print/qvtpr16/para_ParamPostAnalyse.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CFile.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvtp {
namespace {

TEST(FitLine, AStraightTraceGivesItsSlope)
{
    // 0.2 dB per sample falling, over spans of every grouping.
    for (long count : { 2L, 100L, 128L, 200L, 300L, 1000L }) {
        // Each sample falls by 20.48 counts. At 1024 counts to the unit that is the slope of -0.02
        // expected below. The longest span ends near 39541, so the values stay within 16 bits.
        std::vector<std::uint16_t> samples;
        for (long i = 0; i < count; ++i)
            samples.push_back(static_cast<std::uint16_t>(60000 - i * 0.2 * 1024 / 10));
        double slope = 0;
        double intercept = 0;
        ASSERT_TRUE(FitLine(0, count - 1, samples, slope, intercept)) << count;
        // Whole-numbered samples: a step of 20.48 lands on 20 or 21.
        EXPECT_NEAR(slope, -0.02, 0.001) << count;
        EXPECT_NEAR(intercept, 60000.0 / 1024, 0.05) << count;
    }
}

// The original divided by last − first = 0.
TEST(FitLine, ASpanOfOneSampleFitsNothingAndPrintsDashes)
{
    const std::vector<std::uint16_t> samples(10, 1000);
    // Both start at 1, so the zeros checked below must have been written by the failed fit.
    double slope = 1;
    double intercept = 1;
    EXPECT_FALSE(FitLine(4, 4, samples, slope, intercept));
    EXPECT_EQ(slope, 0.0);
    EXPECT_EQ(intercept, 0.0);
    EXPECT_EQ(FittedAttenuationText(4, 4, samples, 0.5), "  - - ");
    // Ten samples end at index 9, so a span up to 20 is refused rather than read.
    EXPECT_EQ(FittedAttenuationText(0, 20, samples, 0.5), "  - - ") << "past the samples";
}

// The fixture in the file manager's slot 7, the current slot put back at the end.
class SpanResults : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_Register();
        // Kept before the slot is changed, and used again by the tests to see that the
        // calculations leave the selection alone.
        m_previous = file_GetCurrentIndex();
        file_SetCurrentIndex(7);
        auto document = testing::DuveFixture();
        // A non-reflective fault of 0.3 dB opens the span, a 0.05 dB splice inside it.
        document.m_acquisitions[0].m_events = {
            { 2, 0x0800, 100, 0, 0.3f, -1000.0f, 1000.0f, {} },
            { 3, 0, 100, 1100, 0.5f, -1000.0f, 1000.0f, {} },
            { 2, 0, 1200, 0, 0.05f, -1000.0f, 1000.0f, {} },
            { 2, 0, 1800, 0, 0.2f, -1000.0f, 1000.0f, {} },
            { 4, 0x1000, 3000, 0, 0.6f, -40.0f, 1000.0f, {} },
        };
        // The call names no slot, so the document goes to the current one. Slot 7 therefore has to
        // be selected before it and the old one restored only after.
        dockeeper::PutDocument(document);
        file_SetCurrentIndex(m_previous);
    }
    void TearDown() override
    {
        // The document is cleared while the file manager is still registered, and the registration
        // is given up last.
        file_ClearMemoryOfIndex(7);
        file_Unregister();
    }

    int m_previous = 0;
};

TEST_F(SpanResults, TheSpanLossLeavesOutTheStartAndEndEventsUnlessIncluded)
{
    // The third and fourth arguments include the start and end events. Without them the loss is
    // 0.5 + 0.05 + 0.2 = 0.75, and with both it is 1.65, as 0.3 and 0.6 are added.
    para_ParamPostAnalyse span(7, 0, 0, 0, 0);
    EXPECT_NEAR(span.GetSpanLoss(), 0.5f + 0.05f + 0.2f, 1e-5);
    para_ParamPostAnalyse whole(7, 0, 1, 1, 0);
    EXPECT_NEAR(whole.GetSpanLoss(), 0.3f + 0.5f + 0.05f + 0.2f + 0.6f, 1e-5);
    EXPECT_EQ(file_GetCurrentIndex(), m_previous) << "the selection is put back";
}

// The original also took the start splice out of the average when the threshold had kept it out.
TEST_F(SpanResults, TheAverageSpliceLossRemovesOnlyTheSplicesItCounted)
{
    para_PostAnalyseAcceptance accepted(7, 0, 0.1f, 0, 0, 0);
    EXPECT_NEAR(accepted.GetAverageSpliceLoss(), 0.2f, 1e-5) << "0.3 at the start left out, 0.05 below 0.1";
    // No splice reaches 0.4, so the count is zero. The result has to be exactly 0, with neither a
    // division by that count nor the 0.3 at the start subtracted.
    para_PostAnalyseAcceptance strict(7, 0, 0.4f, 0, 0, 0);
    EXPECT_EQ(strict.GetAverageSpliceLoss(), 0.0f) << "nothing counted, nothing removed";
    EXPECT_EQ(file_GetCurrentIndex(), m_previous);
}

TEST_F(SpanResults, TheSpanLengthRunsFromTheStartToTheEndEvent)
{
    para_ParamPostAnalyse span(7, 0, 0, 0, 0);
    // 2900 samples of 0.5 m at the fixture's group index.
    EXPECT_NEAR(span.GetSpanLength(), 2900 * 5e-9 * 2.998e8 / (1.499 * 2), 0.5);
    EXPECT_GT(span.GetSpanAttenuation(), 0.0f);
}

TEST_F(SpanResults, ATraceWithoutEventsGivesZeroEverywhere)
{
    // The fixture fills slot 7 only, so slot 42 has no events to span and the results have to be
    // exact zeros.
    para_ParamPostAnalyse missing(42, 0, 0, 0, 0);
    EXPECT_EQ(missing.GetSpanLoss(), 0.0f);
    EXPECT_EQ(missing.GetSpanLength(), 0.0f);
    EXPECT_EQ(missing.GetSpanAttenuation(), 0.0f);
    EXPECT_EQ(file_GetCurrentIndex(), m_previous);
}

class BatchState : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("batch-state");
        std::filesystem::create_directories(m_folder / "Davaride");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    CString Path() const { return CBatchPrintState::PathIn(CString(m_folder.c_str())); }
    // The counts in the header and the numbers of entries really written are separate arguments,
    // so a test can make them disagree.
    void Write(int names, int values, int namesWritten, int valuesWritten)
    {
        CFile file((m_folder / "Davaride" / "MegaFileState2.tmp").c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        // The order and the types fix the layout that Load reads: the scale, four options, the two
        // counts and a string, then the names and the values.
        archive << 0.5f << 2 << 3 << 4 << 5 << names << values << CString("batch");
        for (int i = 0; i < namesWritten; ++i)
            archive << CString(("file" + std::to_string(i) + ".trc").c_str());
        for (int i = 0; i < valuesWritten; ++i)
            archive << i * 10;
        // The archive has a buffer of its own, so it is closed first to write the rest into the
        // file while that is still open.
        archive.Close();
        file.Close();
    }

    std::filesystem::path m_folder;
};

TEST_F(BatchState, TheFileInTheSettingsFolderGivesNamesAndValues)
{
    Write(2, 3, 2, 3);
    CBatchPrintState state;
    state.Load(Path());
    EXPECT_EQ(state.m_scale, 0.5f);
    // The last of the four options written, 2, 3, 4 and 5.
    EXPECT_EQ(state.m_options[3], 5);
    ASSERT_EQ(state.m_names.size(), 2u);
    EXPECT_EQ(state.m_names[1], CString("file1.trc"));
    EXPECT_EQ(state.GetFileValue(2), 20);
    EXPECT_EQ(state.GetFileValue(3), 0) << "beyond the values";
}

// One malformed file: the counts its header claims, then the entries that really follow.
struct MalformedCase {
    int m_names;
    int m_values;
    int m_namesWritten;
    int m_valuesWritten;
    const char* m_why;
};

// The original read as many names and values as the counts said, past the file's end.
TEST_F(BatchState, AFileWhoseCountsDoNotMatchIsTreatedAsMissing)
{
    const MalformedCase cases[] = {
        { -1, 0, 0, 0, "a negative name count" },
        { 0, -5, 0, 0, "a negative value count" },
        { 1000000, 0, 1, 0, "more names than bytes" },
        { 2, 3, 2, 1, "values cut short" },
    };
    for (const auto& c : cases) {
        Write(c.m_names, c.m_values, c.m_namesWritten, c.m_valuesWritten);
        CBatchPrintState state;
        state.Load(Path());
        // The file holds the scale 0.5 and a first option of 2. Finding 1 in both shows that
        // nothing read before the mismatch is kept.
        EXPECT_EQ(state.m_scale, 1.0f) << c.m_why;
        EXPECT_EQ(state.m_options[0], 1) << c.m_why;
        EXPECT_TRUE(state.m_names.empty()) << c.m_why;
        EXPECT_TRUE(state.m_values.empty()) << c.m_why;
    }
}

TEST_F(BatchState, AMissingFileGivesTheDefaults)
{
    CBatchPrintState state;
    state.Load(CString("/nonexistent/MegaFileState2.tmp"));
    EXPECT_EQ(state.m_scale, 1.0f);
    EXPECT_EQ(state.m_options[3], 1);
    EXPECT_EQ(state.m_nameCount, 0);
}

} // namespace
} // namespace qvtp
