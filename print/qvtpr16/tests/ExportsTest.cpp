/*
 * Drives the exported functions and reads their effect back from the one CPrintApp instance. That
 * instance is shared by all the tests in the process, so a setting made by one test stays for
 * those that run later. Tests that expect an untouched state, such as not registered, hold only
 * while nothing before them has changed it.
 */
#include "print/qvtpr16/CPrintApp.h"
#include "print/qvtpr16/QvtpExports.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

CArray<double, double> arrayOf(std::initializer_list<double> values)
{
    CArray<double, double> array;
    for (double value : values)
        array.Add(value);
    return array;
}

// The original read as many elements of every array as the first held.
TEST(Exports, TheEventNotifierReadsAsManyThresholdsAsEveryArrayHolds)
{
    const auto t1 = arrayOf({ 1, 2, 3 });
    // This array is the short one: with two elements here and three in the others, only indices 0
    // and 1 are taken over. Index 2 must keep its 0, although the first array holds a 3 there.
    const auto t2 = arrayOf({ 4, 5 });
    const auto t3 = arrayOf({ 6, 7, 8 });
    const auto t4 = arrayOf({ 9, 10, 11 });
    qvtp_SetEventNotifier(&t1, &t2, &t3, &t4);
    const auto& app = CPrintApp::Instance();
    EXPECT_EQ(app.Thresholds(1).m_t2, 5.0);
    EXPECT_EQ(app.Thresholds(1).m_t4, 10.0);
    EXPECT_EQ(app.Thresholds(2).m_t1, 0.0) << "the third element is not in every array";
    qvtp_SetEventNotifier(&t1, nullptr, &t3, &t4);
    EXPECT_EQ(app.Thresholds(0).m_t1, 1.0) << "a missing array holds nothing: nothing changes";
}

TEST(Exports, AJobQueuedWithoutRegistrationIsDroppedAndTheStateStays)
{
    EXPECT_EQ(qvtp_GetPrintState(), StateNotRegistered);
    qvtp_PrintFile("fixture.trc", nullptr, nullptr, 1, 0, 0, CString(), CString());
    EXPECT_EQ(CPrintApp::Instance().QueuedJobs(), 0u);
    EXPECT_EQ(qvtp_GetPrintState(), StateNotRegistered);
    EXPECT_EQ(qvtp_StopPrint(), 0);
    EXPECT_EQ(qvtp_UnregisterPrint(), 0);
    // With all 32 bits of the option set, the answer without a registration is still 0.
    EXPECT_EQ(qvtp_GetPrintOption(0xFFFFFFFFu), 0u);
}

TEST(Exports, TheReportSettingsReachTheNextComposition)
{
    auto& app = CPrintApp::Instance();
    qvtp_SetDUVEMode(2, CString("-45.2 dB"), CString("0.21 dB/km"), 1500.0f, 4000.0f, 10.0f, 9.25f);
    qvtp_SetIncludeSpanStartLoss(1);
    qvtp_SetIncludeSpanEndLoss(1);
    qvtp_IsOnlineDUVE(1);
    qvtp_DifferenceDisplay(1);
    qvtp_SetDUVEDetectionThreshold(0.05f);
    // Taken after the setters, because this local copy does not follow later calls.
    const auto settings = app.SettingsForReport();
    EXPECT_EQ(settings.m_mode.m_mode, 2);
    EXPECT_EQ(settings.m_mode.m_value2, "0.21 dB/km");
    EXPECT_EQ(settings.m_mode.m_positionB, 4000.0f);
    EXPECT_EQ(settings.m_mode.m_levelB, 9.25f);
    EXPECT_EQ(settings.m_includeSpanStartLoss, 1);
    EXPECT_EQ(settings.m_includeSpanEndLoss, 1);
    EXPECT_EQ(settings.m_online, 1);
    EXPECT_EQ(settings.m_differenceDisplay, 1);
    EXPECT_EQ(settings.m_detectionThreshold, 0.05f);
    CLinearTable table;
    qvtp_SetLinearityTable(&table);
    EXPECT_EQ(app.LinearityTable(), &table);
    // The application keeps the address, not a copy, and outlives this local table. The pointer
    // must be cleared before the test returns, or it would dangle.
    qvtp_SetLinearityTable(nullptr);
    qvtp_SetPrintBidirABBA(1);
    qvtp_SetPrintSpanFiberOnly(1);
    EXPECT_EQ(app.PrintBidirABBA(), 1);
    EXPECT_EQ(app.PrintSpanFiberOnly(), 1);
}

// Trace comparison and a single DUVE report each turn batch printing off; turning them off turns
// it on again.
TEST(Exports, TraceComparisonAndDuveOnlyReportsAreNoBatch)
{
    auto& app = CPrintApp::Instance();
    qvtp_PrintTraceComp(1);
    EXPECT_EQ(app.SettingsForReport().m_traceComparison, 1);
    EXPECT_EQ(app.SettingsForReport().m_batchPrint, 0);
    // Comparison has to be off again, with batch printing back at 1, before SheetPress is tried;
    // otherwise the 0 expected after SheetPress would prove nothing.
    qvtp_PrintTraceComp(0);
    EXPECT_EQ(app.SettingsForReport().m_batchPrint, 1);
    qvtp_SheetPress(1);
    EXPECT_EQ(app.DuveReportOnly(), 1);
    EXPECT_EQ(app.SettingsForReport().m_batchPrint, 0);
    qvtp_SheetPress(0);
    EXPECT_EQ(app.SettingsForReport().m_batchPrint, 1);
}

TEST(Exports, ABatchFileThatDoesNotLoadAnswersZero)
{
    // The failed load must come back as a return value of 0; an exception leaving the call would
    // fail the test.
    EXPECT_EQ(qvtp_BatchPrint(CString("no such file.trc"), CString("/tmp"), CString("doc"), 0, 0, 0, CString(),
                  CString()),
        0);
}

} // namespace
} // namespace qvtp
