// The data manager's catalogue: operation sequences over documents, fibres and trace records,
// and what each leaves in the data objects.

#include "app/Duve/core/CTraceStoreManager.h"

#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

template <class I>
ComPtr<I> make(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

class DataManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }

    static ComPtr<ITrace> newTrace() { return make<ISinglePulseTrace>(CLSID_SinglePulseTrace).as<ITrace>(); }
    // A document of one fibre with `traces` traces.
    static ComPtr<ITraceStore> documentWith(int traces)
    {
        auto document = make<ITraceStore>(CLSID_TraceStore);
        auto fibers = make<IFiberCollection>(CLSID_FiberCollection);
        auto fiber = make<IFiber>(CLSID_Fiber);
        auto list = make<ITraceCollection>(CLSID_TraceCollection);
        for (int i = 0; i < traces; ++i)
            list->Add(newTrace().get());
        fiber->put_Traces(list.get());
        fibers->Add(fiber.get());
        document->put_Fibers(fibers.get());
        return document;
    }
    static LONG fiberCount(ITraceStore* document)
    {
        ComPtr<IFiberCollection> fibers;
        document->get_Fibers(fibers.put());
        LONG count = -1;
        if (fibers)
            fibers->get_Count(&count);
        return count;
    }

    CTraceStoreManager m_data;
};

TEST_F(DataManager, ADocumentWithoutFibresGivesARecordWithoutFibres)
{
    auto empty = make<ITraceStore>(CLSID_TraceStore);
    m_data.AddDocument(empty.get(), "empty.trc");
    ASSERT_EQ(m_data.GetDataInfoCount(), 1);
    EXPECT_EQ(m_data.GetCurrentDataInfo()->GetFiberCount(), 0);
    EXPECT_EQ(m_data.GetCurrentDataInfo()->m_strPath, "empty.trc");
    EXPECT_FALSE(m_data.IsModified());
    m_data.AddDocument(documentWith(2).get(), "two.trc");
    EXPECT_EQ(m_data.GetCurrentIndex(), 1);
    EXPECT_EQ(m_data.GetCurrentFiberInfo()->GetTraceCount(), 2);
    EXPECT_TRUE(m_data.IsModified());
}

TEST_F(DataManager, MeasuringIntoNothingCreatesADocumentAndAFibreAndRemovingTheLastTraceRemovesBoth)
{
    m_data.AddTrace(newTrace().get());
    ASSERT_EQ(m_data.GetDataInfoCount(), 1);
    ASSERT_NE(m_data.GetCurrentFiberInfo(), nullptr);
    EXPECT_EQ(m_data.GetCurrentFiberInfo()->GetTraceCount(), 1);
    EXPECT_TRUE(m_data.IsModified());
    ComPtr<ITraceStore> document = m_data.GetCurrentDataInfo()->GetDocument();
    EXPECT_EQ(fiberCount(document.get()), 1);

    // Without removing an emptied fibre: the fibre stays, its trace collection goes.
    m_data.RemoveCurrentTrace(false);
    ASSERT_NE(m_data.GetCurrentFiberInfo(), nullptr);
    ComPtr<ITraceCollection> traces;
    m_data.GetCurrentFiberInfo()->GetFiber()->get_Traces(traces.put());
    EXPECT_EQ(traces.get(), nullptr);

    m_data.AddTrace(newTrace().get());
    m_data.RemoveCurrentTrace(true);
    EXPECT_EQ(m_data.GetDataInfoCount(), 0);
    EXPECT_EQ(fiberCount(document.get()), -1) << "the document keeps an empty fibre collection";
}

// The whole path names a document: another folder or a bare name is another file.
TEST_F(DataManager, AnOpenDocumentIsFoundByItsPath)
{
    for (const char* path : {"C:\\meas\\a.trc", "/meas/b.trc", "/meas/a.trc"})
        m_data.AddDocument(documentWith(1).get(), path);
    const struct {
        const char* path;
        int index;
    } cases[] = {
        {"C:\\meas\\a.trc", 0}, {"/meas/b.trc", 1}, {"/meas/a.trc", 2}, {"a.trc", -1}, {"", -1}, {"/other/b.trc", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_data.FindDocumentByPath(c.path), c.index) << c.path;
    m_data.DeleteDocument(0);
    EXPECT_EQ(m_data.FindDocumentByPath("/meas/a.trc"), 1) << "the indexes after a deletion";
    EXPECT_EQ(m_data.FindDocumentByPath("C:\\meas\\a.trc"), -1);
}

TEST_F(DataManager, NextFiberOverTwoSingleFibreDocumentsAlternatesTheDocumentAndAnswersNothing)
{
    m_data.AddDocument(documentWith(1).get(), "a");
    m_data.AddDocument(documentWith(1).get(), "b");
    ASSERT_EQ(m_data.GetCurrentIndex(), 1);
    EXPECT_EQ(m_data.NextFiber(), nullptr);
    EXPECT_EQ(m_data.GetCurrentIndex(), 0);
    EXPECT_EQ(m_data.NextFiber(), nullptr);
    EXPECT_EQ(m_data.GetCurrentIndex(), 1);
    EXPECT_EQ(m_data.PreviousFiber(), nullptr);
    EXPECT_EQ(m_data.GetCurrentIndex(), 0);
}

TEST_F(DataManager, SelectionIsSingleAndIndexesOutsideTheListsAreIgnored)
{
    EXPECT_EQ(m_data.FindSelectedFiber(), nullptr);
    m_data.AddDocument(documentWith(1).get(), "a");
    m_data.AddDocument(documentWith(1).get(), "b");
    m_data.SelectFiber(0, 0);
    EXPECT_EQ(m_data.FindSelectedDataInfo(), m_data.GetDataInfo(0));
    m_data.SelectFiber(1, 0);
    EXPECT_EQ(m_data.FindSelectedFiber(), m_data.GetDataInfo(1)->GetFiberInfo(0));
    EXPECT_FALSE(m_data.GetDataInfo(0)->GetFiberInfo(0)->IsSelected());
    m_data.ClearFiberSelection();
    EXPECT_EQ(m_data.FindSelectedFiber(), nullptr);

    EXPECT_EQ(m_data.SetCurrentIndex(-1), 1);
    EXPECT_EQ(m_data.SetCurrentIndex(2), 1);
    EXPECT_EQ(m_data.SetCurrentIndex(0), 0);
    EXPECT_EQ(m_data.GetDataInfo(-1), nullptr);
    EXPECT_EQ(m_data.GetTraceInfo(5), nullptr);
    m_data.DeleteDocument(7);
    EXPECT_EQ(m_data.GetDataInfoCount(), 2);
}

TEST_F(DataManager, TheFirstTraceOfAFibreTakesTheSavedViewAndLaterOnesCopyThePrevious)
{
    m_data.ResetViewState();
    m_data.GetSavedViewState().values[0] = 1234.0;
    m_data.GetSavedViewState().values[4] = 10.0; // a view window is set
    m_data.AddTrace(newTrace().get());
    CTraceInfo* first = m_data.GetCurrentTraceInfo();
    EXPECT_EQ(first->GetViewState().values[0], 1234.0);
    first->SetFlag(1);
    m_data.GetSavedViewState().values[0] = 99.0;
    m_data.AddTrace(newTrace().get());
    CTraceInfo* second = m_data.GetCurrentTraceInfo();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetViewState().values[0], 1234.0);
    EXPECT_EQ(second->GetFlag(), 0);
    EXPECT_EQ(m_data.GetCurrentFiberInfo()->GetCurrentTraceIndex(), 1);
    EXPECT_EQ(m_data.NextTrace(), first);
    EXPECT_EQ(m_data.PreviousTrace(), second);
}

TEST_F(DataManager, ChannelsFindTheirDocumentAndDeletionTellsTheWindow)
{
    int deleted = 0;
    m_data.SetDocumentDeletedHandler([&deleted] { ++deleted; });
    m_data.AddDocument(documentWith(1).get(), "a");
    m_data.AddDocument(documentWith(1).get(), "b");
    m_data.GetDataInfo(1)->GetFirstFiberInfo()->m_nSwitchChannel = 4;
    EXPECT_EQ(m_data.FindDataInfoByChannel(4), m_data.GetDataInfo(1));
    EXPECT_EQ(m_data.FindDataInfoByChannel(3), nullptr);
    m_data.GetDataInfo(1)->GetCurrentFiberInfo()->GetTraceInfo(0)->SetIndex(2);
    m_data.DeleteDocument(0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(m_data.GetCurrentIndex(), 0);
    EXPECT_EQ(m_data.GetCurrentTraceInfo()->GetIndex(), -1);
    CTraceStoreInfo* kept = m_data.GetDataInfo(0);
    m_data.DetachDocument(0);
    EXPECT_EQ(m_data.GetDataInfoCount(), 0);
    EXPECT_EQ(deleted, 1);
    delete kept;
}

} // namespace
