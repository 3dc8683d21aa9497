/*
 * Checks that COM initialisation keeps a count and a mode for each thread, by comparing the result
 * of each initialising call with the expected code.
 */
#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Step {
    enum { Init, Uninit } action;
    DWORD mode;
    HRESULT expected;
    const char* why;
};

TEST(ServerApartment, InitialisationCountsPerThreadAndKeepsItsMode)
{
    // The steps share one thread and depend on their order. The count goes 1, 2, stays 2 for the
    // refused mode, then 3, 2, 1, 2, 1, 0; only at 0 can the multithreaded mode be taken.
    const Step steps[] = {
        {Step::Init, COINIT_APARTMENTTHREADED, S_OK, "first initialisation"},
        {Step::Init, COINIT_APARTMENTTHREADED, S_FALSE, "already initialised"},
        {Step::Init, COINIT_MULTITHREADED, RPC_E_CHANGED_MODE, "another mode"},
        {Step::Init, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE, S_FALSE, "other flags do not change the mode"},
        {Step::Uninit, 0, S_OK, ""},
        {Step::Uninit, 0, S_OK, ""},
        {Step::Init, COINIT_APARTMENTTHREADED, S_FALSE, "one initialisation left"},
        {Step::Uninit, 0, S_OK, ""},
        {Step::Uninit, 0, S_OK, ""},
        {Step::Init, COINIT_MULTITHREADED, S_OK, "a fully uninitialised thread may change its mode"},
        {Step::Uninit, 0, S_OK, ""},
        {Step::Uninit, 0, S_OK, "one uninitialisation too many does nothing"},
    };
    for (const auto& step : steps) {
        if (step.action == Step::Init)
            EXPECT_EQ(CoInitializeEx(nullptr, step.mode), step.expected) << step.why;
        else
            CoUninitialize();
    }
}

TEST(ServerApartment, ThreadsHaveTheirOwnMode)
{
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    HRESULT other = E_FAIL;
    // Runs while the first thread is still apartment-threaded; join makes the result ready to
    // read.
    std::thread([&] {
        other = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(other, S_OK);
    CoUninitialize();
    int reserved = 0;
    // A non-null reserved argument is refused, so no CoUninitialize follows.
    EXPECT_EQ(CoInitializeEx(&reserved, COINIT_MULTITHREADED), E_INVALIDARG);
}

} // namespace
