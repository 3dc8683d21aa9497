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
    EXPECT_EQ(qvtp_GetPrintOption(0xFFFFFFFFu), 0u);
}

} // namespace
} // namespace qvtp
