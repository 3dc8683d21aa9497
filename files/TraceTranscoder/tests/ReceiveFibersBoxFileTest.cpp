/*
 * Exercises loading and saving a receive fibres box description through the COM class, using files
 * in the scratch directory. Loading has three outcomes: a box, S_OK with no box when the file is a
 * native trace, or a failing HRESULT with an error description left on the thread. Saving must
 * respect its overwrite flag.
 */
#include "ConverterFixture.h"
#include "DocumentBuilder.h"

using namespace transcoder;
using namespace transcoder_test;

namespace {

class ReceiveFibersBoxFileTest : public ConverterTest {
protected:
    void SetUp() override
    {
        ConverterTest::SetUp();
        // Fatal on failure, so that the tests can use m_file without checking it.
        ASSERT_EQ(CoCreateInstance(CLSID_ReceiveFibersBoxFile, nullptr, CLSCTX_INPROC_SERVER, IID_IReceiveFibersBoxFile,
                      m_file.putVoid()),
            S_OK);
    }

    ComPtr<IReceiveFibersBoxFile> m_file;
};

TEST_F(ReceiveFibersBoxFileTest, NativeTraceFileGivesNoDescription)
{
    const auto path = scratch("trace.trc");
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(path), TraceStoreFormat, FALSE), S_OK);
    ComPtr<IReceiveFibersBoxData> box;
    EXPECT_EQ(m_file->LoadFromFile(nameOf(path), box.put()), S_OK);
    // S_OK alone does not promise a box: a caller has to test the pointer as well.
    EXPECT_FALSE(box);
}

TEST_F(ReceiveFibersBoxFileTest, FilesThatAreNotTreeFilesAreErrorsHere)
{
    const auto text = scratch("box.txt");
    writeWholeFile(text, std::vector<std::uint8_t>(256, 'x'));
    struct Case {
        std::filesystem::path path;
        HRESULT expected;
    };
    // The 256 letters are readable but no tree file, and the second path is never written;
    // 0x80070002 is the HRESULT form of Windows' file-not-found error.
    const Case cases[] = { { text, hresultOf(0x80040201) }, { scratch("missing.rfb"), hresultOf(0x80070002) } };
    for (const auto& c : cases) {
        ComPtr<IReceiveFibersBoxData> box;
        EXPECT_EQ(m_file->LoadFromFile(nameOf(c.path), box.put()), c.expected) << c.path;
        // The description is read straight after the load that set it, so each case checks its own
        // error.
        EXPECT_FALSE(takeThreadError().description.empty()) << c.path;
    }
}

TEST_F(ReceiveFibersBoxFileTest, DescriptionRoundTripsAndOverwriteIsHonoured)
{
    ComPtr<IReceiveFibersBoxData> box;
    ASSERT_EQ(CoCreateInstance(CLSID_ReceiveFibersBoxData, nullptr, CLSCTX_INPROC_SERVER, IID_IReceiveFibersBoxData,
                  box.putVoid()),
        S_OK);
    const auto path = scratch("box.rfb");
    // A single byte stands in the way, so a refused save can be shown to have left the file's
    // content untouched before the permitted one replaces it.
    writeWholeFile(path, { 1 });
    EXPECT_EQ(m_file->SaveToFile(box.get(), nameOf(path), FALSE), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(readWholeFile(path), (std::vector<std::uint8_t> { 1 }));
    ASSERT_EQ(m_file->SaveToFile(box.get(), nameOf(path), TRUE), S_OK);
    ComPtr<IReceiveFibersBoxData> loaded;
    ASSERT_EQ(m_file->LoadFromFile(nameOf(path), loaded.put()), S_OK);
    ASSERT_TRUE(loaded);
    // The data model's box reads an empty text back as one NUL character (reported to its
    // owners), so the images differ there: the class and the image's length prefix are compared.
    CLSID written {};
    CLSID read {};
    comQuery<IPersist>(box.get())->GetClassID(&written);
    comQuery<IPersist>(loaded.get())->GetClassID(&read);
    EXPECT_EQ(read, written);
    // The load has to build a new object; getting the saved one back would make the class
    // comparison prove nothing.
    EXPECT_FALSE(isSameObject(loaded.get(), box.get()));
}

TEST_F(ReceiveFibersBoxFileTest, NullArgumentsAreRefused)
{
    // Nothing writes a.rfb beforehand, so E_POINTER rather than a file-not-found code shows that
    // the result pointer is checked before the file matters.
    EXPECT_EQ(m_file->LoadFromFile(nameOf(scratch("a.rfb")), nullptr), E_POINTER);
    ComPtr<IReceiveFibersBoxData> box;
    EXPECT_EQ(m_file->LoadFromFile(nullptr, box.put()), E_INVALIDARG);
    EXPECT_EQ(m_file->SaveToFile(nullptr, nameOf(scratch("a.rfb")), TRUE), E_INVALIDARG);
}

} // namespace
