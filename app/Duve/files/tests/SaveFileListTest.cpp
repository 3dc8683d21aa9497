// The files one save writes: the split per wavelength, the documents it leaves in the data
// manager, and the question before each existing file.

#include "app/Duve/files/SaveFileList.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/ObjectCopy.h"
#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::u16string> g_questions;
std::vector<int> g_answers;

int answerQuestion(HWND box, std::u16string_view text, std::u16string_view, UINT)
{
    g_questions.emplace_back(text);
    EXPECT_NE(dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box)), nullptr) << "the program's box";
    if (g_answers.empty())
        return IDYES;
    const int next = g_answers.front();
    g_answers.erase(g_answers.begin());
    return next;
}

template <class I>
ComPtr<I> make(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

class SaveFileList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "TraceStore" }); }
    void SetUp() override
    {
        g_questions.clear();
        g_answers.clear();
        m_previous = SetMessageBoxHook(answerQuestion);
        m_folder = duve::testing::makeScratchFolder("save-file-list");
    }
    void TearDown() override
    {
        SetMessageBoxHook(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    // A document of one fibre, named "C-12", with a trace at each wavelength (nanometres).
    static ComPtr<ITraceStore> documentAt(std::vector<double> nanometres)
    {
        auto document = make<ITraceStore>(CLSID_TraceStore);
        auto fibers = make<IFiberCollection>(CLSID_FiberCollection);
        auto fiber = make<IFiber>(CLSID_Fiber);
        fiber->put_Cable(Bstr(u"C-12"));
        auto traces = make<ITraceCollection>(CLSID_TraceCollection);
        for (double wavelength : nanometres) {
            auto trace = make<ISinglePulseTrace>(CLSID_SinglePulseTrace);
            trace.as<IAcquisitionSettings>()->put_Wavelength(wavelength * 1e-9);
            traces->Add(trace.as<ITrace>().get());
        }
        fiber->put_Traces(traces.get());
        fibers->Add(fiber.get());
        document->put_Fibers(fibers.get());
        return document;
    }
    CString path(const char* name) const { return CString((m_folder / name).string().c_str()); }
    static std::vector<std::string> listed(const CStringArray& paths)
    {
        std::vector<std::string> names;
        for (int i = 0; i < paths.GetSize(); ++i)
            names.push_back(std::filesystem::path(std::string(paths[i])).filename().string());
        return names;
    }
    void touch(const char* name) const { duve::testing::writeWholeFile(m_folder / name, std::vector<std::uint8_t> { 1 }); }

    MessageBoxHook m_previous = nullptr;
    std::filesystem::path m_folder;
    CTraceStoreManager m_data;
};

TEST_F(SaveFileList, ASorSaveOfThreeWavelengthsWritesAFileForEach)
{
    auto document = documentAt({ 1310, 1550, 1625 });
    m_data.AddDocument(document.get(), "x.trc");
    CStringArray paths;
    std::unique_ptr<CTraceStoreInfo> splitRecord;
    ASSERT_TRUE(PrepareSaveFileList(m_data, path("x.sor"), paths, Bellcore, &splitRecord));
    EXPECT_EQ(listed(paths), (std::vector<std::string> { "x_1310.sor", "x_1550.sor", "x_1625.sor" }));
    ASSERT_TRUE(splitRecord);
    EXPECT_EQ(splitRecord->GetDocument(), document.get());
    EXPECT_TRUE(g_questions.empty()) << "none of the files exists";
    // The split document left the list; the three of its traces are the last three.
    ASSERT_EQ(m_data.GetDataInfoCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* info = m_data.GetDataInfo(i);
        EXPECT_EQ(std::string(info->m_strPath), std::string(paths[i]));
        ComPtr<IFiberCollection> fibers;
        info->GetDocument()->get_Fibers(fibers.put());
        ComPtr<IFiber> fiber;
        fibers->get_Item(0, fiber.put());
        Bstr cable;
        fiber->get_Cable(cable.put());
        EXPECT_EQ(cable.utf8(), "C-12");
        ComPtr<ITraceCollection> traces;
        fiber->get_Traces(traces.put());
        LONG count = 0;
        traces->get_Count(&count);
        EXPECT_EQ(count, 1);
    }
}

TEST_F(SaveFileList, WhichFormatsAndCountsSplit)
{
    const struct {
        std::vector<double> traces;
        ESaveFormat format;
        int files;
    } cases[] = {
        { { 1550 }, Bellcore100, 1 },
        { { 1310, 1550 }, Bellcore, 2 },
        { { 1310, 1550 }, Qvt270, 1 },
        { { 1310, 1550, 1625 }, Qvt270, 3 },
        { { 1310, 1550, 1625 }, Qvt250, 1 },
        { { 1310, 1550, 1625 }, TraceStoreFormat, 1 },
    };
    for (const auto& c : cases) {
        CTraceStoreManager data;
        auto document = documentAt(c.traces);
        data.AddDocument(document.get(), "x.trc");
        CStringArray paths;
        ASSERT_TRUE(PrepareSaveFileList(data, path("x.sor"), paths, c.format));
        EXPECT_EQ(paths.GetSize(), c.files) << c.format << " " << c.traces.size();
        if (c.files == 1) {
            EXPECT_EQ(listed(paths), (std::vector<std::string> { "x.sor" }));
            EXPECT_EQ(data.GetDataInfoCount(), 1) << "not split";
        }
    }
}

TEST_F(SaveFileList, NoToTheSecondExistingFileRefusesWithNothingSplit)
{
    touch("x_1310.sor");
    touch("x_1550.sor");
    touch("x_1625.sor");
    g_answers = { IDYES, IDNO };
    auto document = documentAt({ 1310, 1550, 1625 });
    m_data.AddDocument(document.get(), "x.trc");
    CStringArray paths;
    EXPECT_FALSE(PrepareSaveFileList(m_data, path("x.sor"), paths, Bellcore));
    ASSERT_EQ(g_questions.size(), 2u);
    EXPECT_NE(g_questions[1].find(u"x_1550.sor\" already exists.  Do you want to overwrite it?"), std::u16string::npos);
    ASSERT_EQ(m_data.GetDataInfoCount(), 1);
    EXPECT_EQ(m_data.GetDataInfo(0)->GetDocument(), document.get());
}

TEST_F(SaveFileList, TheOverwriteQuestionsAnswerWithoutAQuestionForANewFile)
{
    EXPECT_TRUE(AskOverwriteIfExists("new.sor", path("new.sor")));
    EXPECT_EQ(ConfirmOverwrite("new.sor", path("new.sor"), false), IDYES);
    EXPECT_TRUE(g_questions.empty());
    touch("old.sor");
    g_answers = { IDNO, IDCANCEL, IDYES };
    EXPECT_FALSE(AskOverwriteIfExists("old.sor", path("old.sor")));
    EXPECT_EQ(ConfirmOverwrite("old.sor", path("old.sor"), false), IDCANCEL);
    EXPECT_EQ(ConfirmOverwrite("old.sor", path("old.sor"), true), IDYES);
    EXPECT_EQ(g_questions.size(), 3u);
}

TEST_F(SaveFileList, SplitNamesCutTheFileNameOnly)
{
    EXPECT_EQ(std::string(SplitFileName("C:\\a\\x.sor", 1550)), "C:\\a\\x_1550.sor");
    EXPECT_EQ(std::string(SplitFileName("C:\\a.b\\x", 1310)), "C:\\a.b\\x_1310");
}

// A copy through a stream is a second object of the class; a destination of another class is
// refused and left as it was.
TEST_F(SaveFileList, ACloneThroughAStreamIsIndependentOfItsSource)
{
    auto trace = make<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    trace.as<IAcquisitionSettings>()->put_Wavelength(1550e-9);
    ComPtr<ITrace> copy;
    CloneObjectThroughStream(trace.get(), copy);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), trace.as<ITrace>().get());
    copy.as<IAcquisitionSettings>()->put_Wavelength(1310e-9);
    double wavelength = 0.0;
    trace.as<IAcquisitionSettings>()->get_Wavelength(&wavelength);
    EXPECT_DOUBLE_EQ(wavelength, 1550e-9);
    auto fiber = make<IFiber>(CLSID_Fiber);
    EXPECT_THROW(CloneObjectThroughStream(fiber.get(), copy), ComError);
    copy.as<IAcquisitionSettings>()->get_Wavelength(&wavelength);
    EXPECT_DOUBLE_EQ(wavelength, 1310e-9);
}

} // namespace
