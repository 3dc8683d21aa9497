/*
 * Drives the registry file object through its COM interface: values written and read back, trees
 * saved and loaded by file and by memory image, and the failures of each. Besides the HRESULT, the
 * failure tests check the thread's error object and the system error the object keeps. The fixture
 * gives each test an empty tree and its own scratch folder, and hand-made files cover headers that
 * Save would not write.
 */
#include "ComTestSupport.h"

#include "files/HiveFile/HiveFileErrors.h"
#include "files/HiveFile/TreeImage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

using namespace hive_test;

namespace {

class RegistryFileTest : public ::testing::Test {
protected:
    ComPtr<IRegistryFile> m_file = newRegistryFile();
    ScratchFolder m_folder;

    // The stream closes when the function returns, so the bytes are in the file before a test
    // loads it.
    void writeRaw(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(m_folder.file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Builds the 36-byte file header: magic at 0, version at 20, body size at 24, compressed flag
    // at 28, the rest zero. Numbers are copied in the machine's byte order. The magic may take at
    // most 20 bytes, or the version would overwrite its end.
    std::vector<std::uint8_t> header(const char* magic, std::int32_t version, std::uint32_t bodySize, std::uint32_t compressed)
    {
        std::vector<std::uint8_t> bytes(36, 0);
        std::memcpy(bytes.data(), magic, std::strlen(magic));
        std::memcpy(bytes.data() + 20, &version, 4);
        std::memcpy(bytes.data() + 24, &bodySize, 4);
        std::memcpy(bytes.data() + 28, &compressed, 4);
        return bytes;
    }

    LONG lastSystemError()
    {
        LONG error = 0;
        m_file->GetLastSystemError(&error);
        return error;
    }
};

TEST_F(RegistryFileTest, ValuesWrittenAsVariantsReadBackInTheirStoredForm)
{
    struct Case {
        const char* what;
        Variant written;
        VARTYPE readType;
        std::vector<std::uint8_t> storedBytes;
    };
    // The expected bytes are little-endian: -7 is 0xFFFFFFF9, and 0.5 is 0x3FE0000000000000. The
    // text with a NUL inside is three characters long as a BSTR, but only "a" and one terminator
    // are stored.
    const Case cases[] = {
        { "a long", Variant(std::int32_t(-7)), VT_I4, { 0xF9, 0xFF, 0xFF, 0xFF } },
        { "a double", Variant(0.5), VT_R8, { 0, 0, 0, 0, 0, 0, 0xE0, 0x3F } },
        { "a text keeps its terminator", Variant(u"ab"), VT_BSTR, { 'a', 0, 'b', 0, 0, 0 } },
        { "a text stops at its first NUL", Variant(Bstr(std::u16string_view(u"a\0b", 3))), VT_BSTR, { 'a', 0, 0, 0 } },
        { "a byte array", byteArray({ 1, 2, 3 }), VT_ARRAY | VT_UI1, { 1, 2, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes to the same value, so each write after the first also has to replace
        // the kind and length left by the one before.
        ASSERT_EQ(m_file->WriteData(Bstr(u"A\\B"), Bstr(u"Value"), *c.written.get()), S_OK);
        Variant read;
        // An empty default names no type, so the type that comes back follows from the stored
        // kind.
        ASSERT_EQ(m_file->ReadData(Bstr(u"A\\B"), Bstr(u"Value"), VARIANT {}, read.put()), S_OK);
        EXPECT_EQ(read.vt(), c.readType);
        EXPECT_EQ(readBytes(m_file.get(), u"A\\B", u"Value"), c.storedBytes);
    }
}

// ReadData hands back the stored characters including the NUL, so "abc" has length 4, while
// ReadBSTR stops at the NUL. Callers that compare lengths depend on which of the two they use.
TEST_F(RegistryFileTest, TextReadAsVariantCountsTheStoredTerminator)
{
    m_file->WriteBSTR(Bstr(u"P"), Bstr(u"Name"), Bstr(u"abc"));
    Variant read;
    ASSERT_EQ(m_file->ReadData(Bstr(u"P"), Bstr(u"Name"), VARIANT {}, read.put()), S_OK);
    ASSERT_EQ(read.vt(), VT_BSTR);
    EXPECT_EQ(SysStringLen(read.bstrValue()), 4u);
    Bstr typed;
    ASSERT_EQ(m_file->ReadBSTR(Bstr(u"P"), Bstr(u"Name"), nullptr, typed.put()), S_OK);
    EXPECT_EQ(typed.view(), u"abc");
}

TEST_F(RegistryFileTest, DatesAreStoredAsTextToTheSecond)
{
    const DATE date = makeDate(2006, 3, 1, 14, 5, 9);
    ASSERT_EQ(m_file->WriteData(Bstr(u"P"), Bstr(u"When"), *Variant::fromDate(date).get()), S_OK);
    const auto stored = readBytes(m_file.get(), u"P", u"When");
    // The text has 19 characters; with the NUL that is 20 * 2 = 40 bytes.
    EXPECT_EQ(stored.size(), 40u);
    Bstr text;
    m_file->ReadBSTR(Bstr(u"P"), Bstr(u"When"), nullptr, text.put());
    EXPECT_EQ(text.view(), u"2006-03-01T14:05:09");

    Variant asDate;
    // A date is stored as plain text, so the default's type is what asks for a date. With an empty
    // default the same value would come back as a text.
    ASSERT_EQ(m_file->ReadData(Bstr(u"P"), Bstr(u"When"), *Variant::fromDate(0).get(), asDate.put()), S_OK);
    ASSERT_EQ(asDate.vt(), VT_DATE);
    // The date has been through text and back, so a few units in the last place are allowed.
    EXPECT_DOUBLE_EQ(asDate.get()->date, date);

    Variant missing;
    // 1234.5 is returned exactly because a default is not passed through the text form.
    ASSERT_EQ(m_file->ReadData(Bstr(u"P"), Bstr(u"Other"), *Variant::fromDate(1234.5).get(), missing.put()), S_OK);
    EXPECT_EQ(missing.vt(), VT_DATE);
    EXPECT_EQ(missing.get()->date, 1234.5) << "a missing value gives the default unchanged";
}

TEST_F(RegistryFileTest, UnsupportedVariantTypesAreRefusedAndWriteNothing)
{
    Variant flag(true);
    Variant shortValue;
    // The type is set by hand; the content does not matter, since the type alone must be refused.
    shortValue.get()->vt = VT_I2;
    Variant single = Variant::fromFloat(0.0f);
    Variant empty;
    for (const Variant* value : { &flag, &shortValue, &single, &empty }) {
        SCOPED_TRACE(value->vt());
        EXPECT_EQ(m_file->WriteData(Bstr(u"P"), Bstr(u"V"), *value->get()), E_TREE_UNSUPPORTED_TYPE);
        const auto error = takeThreadError();
        EXPECT_EQ(error.description, "This type of data is unsupported.");
        EXPECT_EQ(error.source, "RERA.HiveFile.RegistryFile.1");
        BSTR name = nullptr;
        ENodeType kind = FolderNode;
        // Starts as true so that the false below must come from the call. Nothing at position 0 of
        // the root means the refused write did not even create folder P.
        VARIANT_BOOL found = VARIANT_TRUE;
        m_file->InfoComponentGet(Bstr(u""), 0, &name, &kind, &found);
        EXPECT_EQ(found, VARIANT_FALSE);
    }
}

// WriteData treats an empty array as nothing to write, while WriteBytes stores a value of length
// zero. The 5 written first makes the difference visible: it survives the former and is replaced
// by the latter.
TEST_F(RegistryFileTest, EmptyByteArraysDifferBetweenWriteDataAndWriteBytes)
{
    m_file->WriteLong(Bstr(u"P"), Bstr(u"V"), 5);
    ASSERT_EQ(m_file->WriteData(Bstr(u"P"), Bstr(u"V"), *byteArray({}).get()), S_OK);
    LONG value = 0;
    m_file->ReadLong(Bstr(u"P"), Bstr(u"V"), 0, &value);
    EXPECT_EQ(value, 5) << "WriteData of an empty array leaves the value alone";

    ASSERT_EQ(m_file->WriteBytes(Bstr(u"P"), Bstr(u"V"), SafeArrayValue::createVector(VT_UI1, 0).get()), S_OK);
    Variant read;
    m_file->ReadData(Bstr(u"P"), Bstr(u"V"), VARIANT {}, read.put());
    ASSERT_EQ(read.vt(), VT_ARRAY | VT_UI1);
    EXPECT_EQ(read.arrayValue()->rgsabound[0].cElements, 0u);
}

// Two longs could be taken as eight bytes, but the array must consist of single bytes.
TEST_F(RegistryFileTest, ByteArraysOfAnotherElementTypeAreRefused)
{
    auto longs = SafeArrayValue::createVector(VT_I4, 2);
    EXPECT_EQ(m_file->WriteBytes(Bstr(u"P"), Bstr(u"V"), longs.get()), E_INVALIDARG);
}

TEST_F(RegistryFileTest, TypedReadsTakeTheStoredBytesWhateverTheKind)
{
    const std::uint8_t two[] = { 0x34, 0x12 };
    m_file->WriteBytes(Bstr(u"P"), Bstr(u"Short"), SafeArrayValue::fromSpan(std::span<const std::uint8_t>(two)).get());
    // Starts at -1, so all its bytes are FF. Reading 0x1234 then shows that the two bytes not
    // stored come out as zero and are not left over from the caller.
    LONG value = -1;
    ASSERT_EQ(m_file->ReadLong(Bstr(u"P"), Bstr(u"Short"), 99, &value), S_OK);
    EXPECT_EQ(value, 0x1234);
    ASSERT_EQ(m_file->ReadLong(Bstr(u"P"), Bstr(u"Missing"), 99, &value), S_OK);
    EXPECT_EQ(value, 99);

    Bstr text;
    m_file->ReadBSTR(Bstr(u"P"), Bstr(u"Missing"), Bstr(u"fallback"), text.put());
    EXPECT_EQ(text.view(), u"fallback");
    // Without a default, a missing text is a null BSTR and the call leaves the fallback of the
    // previous read behind.
    m_file->ReadBSTR(Bstr(u"P"), Bstr(u"Missing"), nullptr, text.put());
    EXPECT_TRUE(text.isNull());
    EXPECT_TRUE(readBytes(m_file.get(), u"P", u"Missing").empty());
}

TEST_F(RegistryFileTest, NamesThatCannotBeStoredAreRefused)
{
    // Name limits met inside the tree surface here as E_INVALIDARG, for a name too long as well as
    // for a character above code 255.
    EXPECT_EQ(m_file->WriteLong(Bstr(u"P"), Bstr(std::u16string(256, u'x')), 1), E_INVALIDARG);
    EXPECT_EQ(m_file->WriteLong(Bstr(u"P"), Bstr(u"\u0100"), 1), E_INVALIDARG);
    m_file->WriteLong(Bstr(u"P"), Bstr(u"Value"), 1);
    EXPECT_EQ(m_file->WriteLong(Bstr(u"P\\Value"), Bstr(u"Below"), 1), E_INVALIDARG) << "a path may not pass through a value";
}

TEST_F(RegistryFileTest, EnumerationSkipsEmptySlots)
{
    for (const char16_t* name : { u"One", u"Two", u"Three" })
        m_file->WriteLong(Bstr(u"F"), Bstr(name), 1);
    m_file->DeleteTag(Bstr(u"F"), Bstr(u"Two"));
    std::vector<std::u16string> names;
    for (ULONG i = 0;; ++i) {
        Bstr name;
        ENodeType kind = FolderNode;
        VARIANT_BOOL found = VARIANT_FALSE;
        // The end of the list is not an error: the call still returns S_OK and reports through
        // found, with a null name.
        ASSERT_EQ(m_file->InfoComponentGet(Bstr(u"F"), i, name.put(), &kind, &found), S_OK);
        if (found == VARIANT_FALSE) {
            EXPECT_TRUE(name.isNull());
            break;
        }
        EXPECT_EQ(kind, LongNode);
        names.emplace_back(name.view());
    }
    EXPECT_EQ(names, (std::vector<std::u16string> { u"One", u"Three" }));
}

// Each tree is written plain and compressed, to a file and to memory, and every image is loaded
// both read-only and writable. That makes eight loaded copies, all of which must give the same
// three values.
TEST_F(RegistryFileTest, TreesRoundTripThroughFilesAndMemory)
{
    m_file->WriteLong(Bstr(u"DuveFile"), Bstr(u"Version"), 3);
    m_file->WriteDouble(Bstr(u"DuveFile\\Trace"), Bstr(u"Period"), 2.5e-9);
    // The last character lies outside ASCII, so it would be damaged if texts were narrowed on the
    // way.
    m_file->WriteBSTR(Bstr(u"DuveFile\\Trace"), Bstr(u"Comment"), Bstr(u"span \u00e9"));
    for (VARIANT_BOOL compress : { VARIANT_FALSE, VARIANT_TRUE }) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        ASSERT_EQ(m_file->Save(m_folder.name("tree.trc"), compress), S_OK);
        SafeArrayValue image;
        ASSERT_EQ(m_file->SaveToMemory(image.put(), compress), S_OK);
        for (VARIANT_BOOL readOnly : { VARIANT_FALSE, VARIANT_TRUE }) {
            auto fromFile = newRegistryFile();
            ASSERT_EQ(fromFile->Load(m_folder.name("tree.trc"), readOnly), S_OK);
            auto fromMemory = newRegistryFile();
            ASSERT_EQ(fromMemory->LoadFromMemory(image.get(), readOnly), S_OK);
            for (auto* copy : { fromFile.get(), fromMemory.get() }) {
                LONG version = 0;
                double period = 0;
                Bstr comment;
                copy->ReadLong(Bstr(u"DuveFile"), Bstr(u"Version"), 0, &version);
                copy->ReadDouble(Bstr(u"DuveFile\\Trace"), Bstr(u"Period"), 0, &period);
                copy->ReadBSTR(Bstr(u"DuveFile\\Trace"), Bstr(u"Comment"), nullptr, comment.put());
                EXPECT_EQ(version, 3);
                // Compared exactly, since the eight bytes of a double are stored as they are and
                // not as text.
                EXPECT_EQ(period, 2.5e-9);
                EXPECT_EQ(comment.view(), u"span \u00e9");
            }
        }
    }
}

// The two trees use different folder names, and reads default to 0. Loading the wrong tree would
// therefore give 0 instead of 2 or 1.
TEST_F(RegistryFileTest, FileWithPreviewLoadsTheMainTreeOrThePreview)
{
    auto preview = newRegistryFile();
    preview->WriteLong(Bstr(u"Preview"), Bstr(u"Which"), 1);
    m_file->WriteLong(Bstr(u"Main"), Bstr(u"Which"), 2);
    ASSERT_EQ(m_file->SaveWithPreview(m_folder.name("both.trc"), preview.get()), S_OK);

    auto loaded = newRegistryFile();
    LONG which = 0;
    ASSERT_EQ(loaded->Load(m_folder.name("both.trc"), VARIANT_FALSE), S_OK);
    loaded->ReadLong(Bstr(u"Main"), Bstr(u"Which"), 0, &which);
    EXPECT_EQ(which, 2);
    // Loads into an object that already holds the main tree, so this also covers loading over
    // existing content.
    ASSERT_EQ(loaded->LoadPreview(m_folder.name("both.trc"), VARIANT_TRUE), S_OK);
    loaded->ReadLong(Bstr(u"Preview"), Bstr(u"Which"), 0, &which);
    EXPECT_EQ(which, 1);
}

TEST_F(RegistryFileTest, SaveWithPreviewWithoutAPreviewIsRefusedAndLeavesTheFile)
{
    writeRaw("kept.trc", { 1, 2, 3 });
    EXPECT_EQ(m_file->SaveWithPreview(m_folder.name("kept.trc"), nullptr), E_POINTER);
    // A valid COM object that is no registry file has to be refused just like a null pointer.
    auto notAFile = ComObject<ErrorInfo>::make();
    EXPECT_EQ(m_file->SaveWithPreview(m_folder.name("kept.trc"), static_cast<IErrorInfo*>(notAFile.get())), E_POINTER);
    // The size is still 3, so the preview is checked before the target is opened for writing and
    // emptied.
    EXPECT_EQ(std::filesystem::file_size(m_folder.file("kept.trc")), 3u);
}

TEST_F(RegistryFileTest, FileErrorsGiveTheirCodesAndTexts)
{
    // 64 bytes are more than a header, so the file is refused for its magic and not for being
    // short.
    writeRaw("text.trc", std::vector<std::uint8_t>(64, 'x'));
    // No body follows this header. The expected error names the version, so the version is judged
    // before the missing body is noticed.
    writeRaw("version3.trc", header("AppReg File Format", 3, 16, 0));
    // In a compressed body, a 4-byte length precedes each piece. This one gives 0x8CD7 and no data
    // after it, and the refusal must come from the length, not from the end of the file.
    auto longPiece = header("AppReg Format Ex  ", 2, 16, 1);
    for (std::uint8_t b : { 0xD7, 0x8C, 0x00, 0x00 }) // 36055
        longPiece.push_back(b);
    writeRaw("piece.trc", longPiece);
    const auto folder = m_folder.file("").string();

    struct Case {
        const char* file;
        HRESULT code;
        std::string text;
        LONG systemError;
    };
    // Only the missing file involves a failed system call, so only it has a system error: 2, file
    // not found. For faults in the content the error is 0.
    const Case cases[] = {
        {"missing.trc", E_TREE_READ_FAILED, "Read has failed.", 2},
        {"text.trc", E_TREE_BAD_FORMAT, "The file \"" + folder + "text.trc\" is not a valid format.", 0},
        {"piece.trc", E_TREE_BAD_BLOCK_LENGTH, "The length of the block is invalid.", 0},
        {"version3.trc", E_UNEXPECTED, "The tree-file header gives version 3; this program reads versions up to 2.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto file = newRegistryFile();
        EXPECT_EQ(file->Load(m_folder.name(c.file), VARIANT_FALSE), c.code);
        const auto error = takeThreadError();
        EXPECT_EQ(error.description, c.text);
        EXPECT_EQ(error.source, "RERA.HiveFile.RegistryFile.1");
        EXPECT_EQ(error.iid, IID_IRegistryFile);
        // Starts at -1, so an expected 0 proves that the call wrote it.
        LONG systemError = -1;
        file->GetLastSystemError(&systemError);
        EXPECT_EQ(systemError, c.systemError);
    }
}

// The failure code does not mean an empty object: the file's single tree has been loaded and can
// be read, so a caller may fall back to it after E_TREE_NO_PREVIEW.
TEST_F(RegistryFileTest, PreviewOfAFileWithOneTreeIsMissingButTheTreeIsLoaded)
{
    m_file->WriteLong(Bstr(u"Only"), Bstr(u"Which"), 7);
    m_file->Save(m_folder.name("one.trc"), VARIANT_TRUE);
    auto loaded = newRegistryFile();
    EXPECT_EQ(loaded->LoadPreview(m_folder.name("one.trc"), VARIANT_FALSE), E_TREE_NO_PREVIEW);
    EXPECT_EQ(takeThreadError().description, "There is no preview section in the file \"" + m_folder.file("one.trc").string() + "\".");
    LONG which = 0;
    loaded->ReadLong(Bstr(u"Only"), Bstr(u"Which"), 0, &which);
    EXPECT_EQ(which, 7);
}

TEST_F(RegistryFileTest, SavingFailuresGiveTheirCodesAndTheSystemError)
{
    EXPECT_EQ(m_file->Save(m_folder.name("no-such-folder/tree.trc"), VARIANT_TRUE), E_TREE_CANNOT_CREATE);
    EXPECT_EQ(takeThreadError().description,
        "Unable to open the file \"" + m_folder.file("no-such-folder/tree.trc").string() + "\" for writing.");
    // The missing folder is reported with the code for a file not found, 2.
    EXPECT_EQ(lastSystemError(), 2);

    m_file->Save(m_folder.name("held.trc"), VARIANT_TRUE);
    // A flock lock belongs to the open file, not to the process, so this second descriptor stands
    // in for another program that is reading the file.
    const int holder = ::open(m_folder.file("held.trc").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);
    // A shared lock is enough to keep the save out. It has to fail at once, as waiting for the
    // lock would hang the test.
    EXPECT_EQ(m_file->Save(m_folder.name("held.trc"), VARIANT_TRUE), E_TREE_SHARING_VIOLATION);
    // 32 is the Windows code for a sharing violation, translated from the refused lock.
    EXPECT_EQ(lastSystemError(), 32);
    ::close(holder);
}

TEST_F(RegistryFileTest, MemoryImagesThatAreNoTreesAreRefused)
{
    const std::uint8_t junk[] = { 1, 2, 3 };
    // A null image counts as unreadable data, whereas the null output pointer of SaveToMemory
    // below is a caller's mistake and gives E_POINTER.
    EXPECT_EQ(m_file->LoadFromMemory(nullptr, VARIANT_FALSE), E_TREE_READ_FAILED);
    // Three bytes cannot hold the 36-byte header, so this is a failed read and not a bad format.
    EXPECT_EQ(m_file->LoadFromMemory(SafeArrayValue::fromSpan(std::span<const std::uint8_t>(junk)).get(), VARIANT_FALSE),
        E_TREE_READ_FAILED);
    EXPECT_EQ(m_file->SaveToMemory(nullptr, VARIANT_FALSE), E_POINTER);
}

} // namespace
