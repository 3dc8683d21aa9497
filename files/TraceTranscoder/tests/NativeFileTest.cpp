/*
 * Saves documents through the converter and loads them back, in the native tree format and in both
 * SOR revisions, then compares the stream images of the two objects. The other half of the tests
 * covers refusals: a wrong kind of document, folders, existing files, damaged or foreign content,
 * a full disk and null arguments. Those check the HRESULT and often the thread's error text too,
 * and several also check that the disk or the document's modified state was left alone. The
 * converter remembers the format it recognised, so get_Format is asked after the load it belongs
 * to.
 */
#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/HiveFile/HiveFile.h"
#include "platform/com/VariantValue.h"
#include "platform/testing/FileSizeLimit.h"

using namespace transcoder;
using namespace transcoder_test;

namespace {

// Wavelengths in metres, one inner list for each fibre; the lists differ in length so that traces
// put under the wrong fibre would show in the image.
const std::vector<std::vector<double>> kTwoFibres = { { 1310e-9, 1550e-9 }, { 1310e-9, 1550e-9, 1625e-9 } };

class NativeFileTest : public ConverterTest {
protected:
    // A failed load is recorded but does not end the test, and the pointer may then be null, so
    // callers assert on it before using it. The error text is fetched only when the check fails,
    // because gtest evaluates the streamed part only then.
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }

    // Starts from a format that no caller expects, so a getter that wrote nothing would not pass
    // by chance.
    ESaveFormat format()
    {
        ESaveFormat value = Ascii;
        EXPECT_EQ(m_converter->get_Format(&value), S_OK);
        return value;
    }
};

// The stream image holds every member of every object, so equal images are equal documents.
TEST_F(NativeFileTest, SavedDocumentLoadsBackObjectForObject)
{
    struct Case {
        const char* name;
        ESaveFormat written;
        ComPtr<ITraceStore> document;
    };
    // The native cases cover single fibres, single fibres next to a pair, and a pair alone. The
    // SOR cases hold single traces, and the one with two fibres shows that a single SOR file
    // brings both back.
    const Case cases[] = {
        { "link.trc", TraceStoreFormat, buildDocument(kTwoFibres) },
        { "link-and-pairs.bdr", TraceStoreFormat, buildBidirectionalDocument(kTwoFibres, { 1310e-9, 1550e-9 }) },
        { "pair-only.bdr", TraceStoreFormat, buildBidirectionalDocument({}, { 1550e-9 }) },
        { "native-image.sor", Bellcore, buildDocument({ { 1310e-9 }, { 1550e-9 } }) },
        { "native-image-100.sor", Bellcore100, buildDocument({ { 1625e-9 } }) },
    };
    for (const auto& c : cases) {
        const auto path = scratch(c.name);
        ASSERT_EQ(m_converter->SaveToFile(c.document.get(), nameOf(path), c.written, FALSE), S_OK)
            << c.name << ": " << takeThreadError().description;
        // S_FALSE means unmodified: a successful save clears the state, and below a freshly loaded
        // document must start out clear as well.
        EXPECT_EQ(isDirty(c.document.get()), S_FALSE) << c.name;

        auto loaded = load(path);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(format(), c.written) << c.name;
        EXPECT_EQ(isDirty(loaded.get()), S_FALSE) << c.name;
        EXPECT_TRUE(sameImage(imageOf(loaded.get()), imageOf(c.document.get()))) << c.name;
    }
}

// SOR holds single traces only: a document with bidirectional fibres is refused whole.
TEST_F(NativeFileTest, BidirectionalDocumentIsNotSavedAsSor)
{
    auto document = buildBidirectionalDocument(kTwoFibres, { 1310e-9 });
    for (ESaveFormat format : { Bellcore, Bellcore100 }) {
        const auto path = scratch("pair.sor");
        // Overwriting is allowed here, so the refusal can come only from the content of the
        // document and not from a file left by the previous round.
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), format, TRUE), hresultOf(0xC0040418)) << format;
        const auto description = takeThreadError().description;
        EXPECT_NE(description.find("pair.sor"), std::string::npos) << format;
        EXPECT_NE(description.find("a SOR file holds one direction"), std::string::npos) << description;
        // Neither the named file nor one with a wavelength added to its name may be left behind,
        // and the document must still count as modified, since nothing was stored.
        EXPECT_FALSE(std::filesystem::exists(path)) << format;
        EXPECT_FALSE(std::filesystem::exists(scratch("pair_1310.sor"))) << format;
        EXPECT_EQ(isDirty(document.get()), S_OK) << format;
    }
}

// A folder named as the file is refused with a text that says so, in every format.
TEST_F(NativeFileTest, FolderNamedAsTheFileIsRefusedAsADirectory)
{
    const auto folder = scratch("a-folder.sor");
    std::filesystem::create_directory(folder);
    auto document = buildDocument({ { 1310e-9 } });
    // Permission to overwrite does not extend to folders: the answer is E_ACCESSDENIED for native,
    // SOR and the older formats alike, and the folder is still there at the end.
    for (ESaveFormat format : { TraceStoreFormat, Bellcore, Qvt250, Qvt270, Qvt290 }) {
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(folder), format, TRUE), E_ACCESSDENIED) << format;
        const auto description = takeThreadError().description;
        EXPECT_NE(description.find("a-folder.sor\" is a directory"), std::string::npos) << description;
    }
    ComPtr<ITraceStore> loaded;
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(folder), loaded.put()), E_ACCESSDENIED);
    EXPECT_NE(takeThreadError().description.find("is a directory"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(NativeFileTest, FileStartsWithAnEmptyPreviewTree)
{
    const auto path = scratch("preview.trc");
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(path), TraceStoreFormat, FALSE), S_OK);
    auto tree = Create<IRegistryFile>(CLSID_RegistryFile);
    ASSERT_EQ(tree->LoadPreview(nameOf(path), VARIANT_TRUE), S_OK);
    Bstr name;
    ENodeType type {};
    // Preset to true, so that the check below passes only if the call itself reports that there is
    // no component at index 0.
    VARIANT_BOOL found = VARIANT_TRUE;
    ASSERT_EQ(tree->InfoComponentGet(Bstr(u""), 0, name.put(), &type, &found), S_OK);
    EXPECT_FALSE(found);
}

TEST_F(NativeFileTest, SaveWithoutOverwriteLeavesAnExistingFileAlone)
{
    const auto path = scratch("kept.trc");
    // Three bytes that are no document: they must survive the refused save exactly, and the same
    // call with overwriting allowed must then replace them with something longer.
    writeWholeFile(path, { 1, 2, 3 });
    auto document = buildDocument({ { 1310e-9 } });
    EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), TraceStoreFormat, FALSE), STG_E_FILEALREADYEXISTS);
    EXPECT_NE(takeThreadError().description.find("kept.trc"), std::string::npos);
    EXPECT_EQ(readWholeFile(path), (std::vector<std::uint8_t> { 1, 2, 3 }));
    EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), TraceStoreFormat, TRUE), S_OK);
    EXPECT_GT(readWholeFile(path).size(), 3u);
}

// Detection reads the content: the extension says nothing.
TEST_F(NativeFileTest, FormatIsRecognisedByContentNotByExtension)
{
    struct Case {
        ESaveFormat written;
        const char* name;
        ESaveFormat reported;
    };
    // Each extension is one that belongs to a different format, and the two SOR revisions must
    // also be told apart, 200 as Bellcore and 100 as Bellcore100.
    const Case cases[] = {
        { TraceStoreFormat, "native.sor", TraceStoreFormat },
        { Bellcore, "sor200.trc", Bellcore },
        { Bellcore100, "sor100.bdr", Bellcore100 },
    };
    for (const auto& c : cases) {
        auto document = buildDocument({ { 1310e-9 } });
        const auto path = scratch(c.name);
        ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), c.written, FALSE), S_OK) << c.name;
        auto loaded = load(path);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(format(), c.reported) << c.name;
        EXPECT_TRUE(sameImage(imageOf(loaded.get()), imageOf(document.get()))) << c.name;
    }
}

TEST_F(NativeFileTest, DamagedOrUnknownFilesGiveTheConvertersErrors)
{
    const auto native = scratch("good.trc");
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(native), TraceStoreFormat, FALSE), S_OK);
    auto nativeBytes = readWholeFile(native);
    const auto sor = scratch("good.sor");
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(sor), Bellcore, FALSE), S_OK);
    auto sorBytes = readWholeFile(sor);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Covers plain text, no bytes, the first 40 bytes of a SOR file and half of a native one. What
    // is common to them is checked: a failure code, no document and some error text. The exact
    // codes are left to the tests below.
    const Case cases[] = {
        { "text.trc", { 'h', 'e', 'l', 'l', 'o', '\n' } },
        { "empty.sor", {} },
        { "sor-cut.sor", std::vector<std::uint8_t>(sorBytes.begin(), sorBytes.begin() + 40) },
        { "native-cut.trc", std::vector<std::uint8_t>(nativeBytes.begin(), nativeBytes.begin() + nativeBytes.size() / 2) },
    };
    for (const auto& c : cases) {
        const auto path = scratch(c.name);
        writeWholeFile(path, c.bytes);
        ComPtr<ITraceStore> document;
        const HRESULT hr = m_converter->LoadFromFile(nameOf(path), document.put());
        EXPECT_TRUE(FAILED(hr)) << c.name;
        EXPECT_FALSE(document) << c.name;
        EXPECT_FALSE(takeThreadError().description.empty()) << c.name;
    }
}

// A native file with one byte changed, or cut short, is still a native file: the load says it is
// damaged and what the tree file's reader found, never that its type is unknown.
TEST_F(NativeFileTest, ADamagedNativeFileIsNamedDamagedWithWhatTheReaderFound)
{
    const auto native = scratch("good.trc");
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({{1310e-9, 1550e-9}}).get(), nameOf(native), TraceStoreFormat,
                  FALSE),
        S_OK);
    const auto good = readWholeFile(native);
    // The offsets used below rely on this size: 20 bytes from the start, 40 from the end, and a
    // step of one 37th of the file, which is 5 at 201 bytes. A file under 37 bytes would make the
    // step 0 and the loop endless.
    ASSERT_GT(good.size(), 200u);
    struct Case {
        std::string what;
        std::vector<std::uint8_t> bytes;
        const char* found; // in the description, where one byte tells it
    };
    std::vector<Case> cases {
        {"cut to its magic", {good.begin(), good.begin() + 20}, "fewer than the 36 of a tree-file header"},
        {"cut in half", {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)}, ""},
    };
    auto inPiece = good;
    // XOR with a value other than zero is certain to change the byte, whatever it held.
    inPiece[good.size() - 40] ^= 0x5a;
    cases.push_back({"a byte of its last zlib piece changed", inPiece, "does not decode"});
    // One bit flipped at positions spread over the file, past the headers of its two images (a
    // version field changed names a version the reader does not read, a case of its own).
    for (std::size_t at = 100; at < good.size(); at += good.size() / 37) {
        auto flipped = good;
        // The position also picks the bit, so different bits get their turn: at byte 100 the
        // remainder is 4 and the mask 0x10.
        flipped[at] ^= std::uint8_t(1u << (at % 8));
        cases.push_back({"a bit flipped at byte " + std::to_string(at), flipped, ""});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = scratch("damaged.trc");
        writeWholeFile(path, c.bytes);
        ComPtr<ITraceStore> document;
        const HRESULT hr = m_converter->LoadFromFile(nameOf(path), document.put());
        const auto error = takeThreadError();
        if (SUCCEEDED(hr))
            continue; // a change the file's checks cannot see
        // This is the code that a file of unknown type gets, so a damaged native file must fail
        // with another one.
        EXPECT_NE(hr, hresultOf(0xC0040418));
        EXPECT_EQ(error.description.find("not of a known type"), std::string::npos) << error.description;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix, path included.
        EXPECT_EQ(error.description.rfind("The file \"" + path.string() + "\" is damaged: ", 0), 0u)
            << error.description;
        EXPECT_NE(error.description.find(c.found), std::string::npos) << error.description;
    }
}

// A native file saved on a full disk names the reason the system gave, not only that the write
// failed; the file that was there is kept.
TEST_F(NativeFileTest, ASaveOnAFullDiskNamesTheSystemsReason)
{
    const auto path = scratch("full.trc");
    writeWholeFile(path, {'o', 'l', 'd'});
    HRESULT hr = S_OK;
    {
        // The limit of 1024 bytes is meant to hold for this block alone, so it ends with the
        // scope, before the error is examined and the old file read back.
        const duve::testing::FileSizeLimit full(1024, duve::testing::FileSizeLimit::Write::Fails);
        hr = m_converter->SaveToFile(buildDocument({{1310e-9, 1550e-9}}).get(), nameOf(path), TraceStoreFormat, TRUE);
    }
    // Win32 error 223, file too large, in HRESULT form; the text below is the system's own message
    // for it.
    EXPECT_EQ(hr, hresultOf(0x800700DF));
    EXPECT_EQ(takeThreadError().description, "The file size exceeds the limit allowed and cannot be saved.");
    EXPECT_EQ(readWholeFile(path), (std::vector<std::uint8_t> {'o', 'l', 'd'}));
}

TEST_F(NativeFileTest, AFileNothingRecognisesIsNotOfAKnownType)
{
    const auto path = scratch("notes.txt");
    writeWholeFile(path, { 'a', 'b', 'c' });
    ComPtr<ITraceStore> document;
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), hresultOf(0xC0040418));
    const auto error = takeThreadError();
    EXPECT_EQ(error.description, "The file \"" + path.string() + "\" is not of a known type.");
    EXPECT_EQ(error.source, "Rera.TraceTranscoder.TraceTranscoder.1");
}

// The file names the class of its object; anything but the root document is not created.
TEST_F(NativeFileTest, AnObjectOfAnotherClassIsNotADocument)
{
    // Builds a valid native tree by hand: the bag is tied to a path and to the tree first, because
    // that is where its Write puts the object.
    auto tree = Create<IRegistryFile>(CLSID_RegistryFile);
    auto bag = Create<IRegistryPropertyBag>(CLSID_RegistryPropertyBag);
    ASSERT_EQ(bag->put_path(Bstr(u"DuveFile")), S_OK);
    ASSERT_EQ(bag->put_RegistryFile(tree.get()), S_OK);
    auto job = Create<IJobInformation>(CLSID_JobInformation);
    Variant value(static_cast<IUnknown*>(job.get()));
    // The entry has the name of a document but holds a job information object, so the load has to
    // go by the class and hand out nothing.
    ASSERT_EQ(bag.as<IPropertyBag>()->Write(u"TraceStore", value.get()), S_OK);
    const auto path = scratch("job.trc");
    ASSERT_EQ(tree->Save(nameOf(path), VARIANT_TRUE), S_OK);
    ComPtr<ITraceStore> document;
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), hresultOf(0xC0040418));
    EXPECT_FALSE(document);
}

TEST_F(NativeFileTest, AMissingFileFailsWithTheSystemError)
{
    ComPtr<ITraceStore> document;
    // ERROR_FILE_NOT_FOUND as an HRESULT, passed on instead of being turned into one of the
    // converter's own codes.
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(scratch("missing.trc")), document.put()), hresultOf(0x80070002));
}

TEST_F(NativeFileTest, UnsupportedSaveFormatsAreInvalidArguments)
{
    auto document = buildDocument({ { 1310e-9 } });
    // The cast lets plain numbers through the enum type. The refusal has to come before anything
    // is written, which the missing x.out confirms after the loop.
    for (LONG format : { 6, 7, 8, 9, 10, 11, 12, -1 }) {
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(scratch("x.out")), static_cast<ESaveFormat>(format), TRUE),
            E_INVALIDARG)
            << format;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch("x.out")));
}

TEST_F(NativeFileTest, NullArgumentsAreRefused)
{
    ComPtr<ITraceStore> document;
    // A null place for a result gives E_POINTER, while a null input, be it the name or the
    // document, gives E_INVALIDARG.
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(scratch("a.trc")), static_cast<ITraceStore**>(nullptr)), E_POINTER);
    EXPECT_EQ(m_converter->LoadFromFile(nullptr, document.put()), E_INVALIDARG);
    EXPECT_EQ(m_converter->SaveToFile(static_cast<ITraceStore*>(nullptr), nameOf(scratch("a.trc")), TraceStoreFormat, TRUE),
        E_INVALIDARG);
    EXPECT_EQ(m_converter->get_Format(nullptr), E_POINTER);
}

TEST_F(NativeFileTest, DispatchMembersForwardToTheCustomOnes)
{
    // The same converter seen through its dispatch interface, where documents travel as IDispatch.
    // The file it writes and reads back must give the same image as the custom interface would.
    auto dispatch = m_converter.as<_ITraceTranscoder>();
    ASSERT_TRUE(dispatch);
    auto document = buildDocument({ { 1310e-9 } });
    const auto path = scratch("dispatch.trc");
    auto asDispatch = comQuery<IDispatch>(document.get());
    ASSERT_EQ(dispatch->SaveToFile(asDispatch.get(), nameOf(path), TraceStoreFormat, FALSE), S_OK);
    ComPtr<IDispatch> loaded;
    ASSERT_EQ(dispatch->LoadFromFile(nameOf(path), loaded.put()), S_OK);
    EXPECT_TRUE(sameImage(imageOf(loaded.get()), imageOf(document.get())));
    EXPECT_EQ(dispatch->LoadFromFile(nameOf(path), static_cast<IDispatch**>(nullptr)), E_POINTER);
}

TEST_F(NativeFileTest, OlderTreeLayoutIsReportedAndRefused)
{
    auto tree = Create<IRegistryFile>(CLSID_RegistryFile);
    // This one value is enough for the tree to be taken as the older layout, although it is saved
    // through the current tree class.
    ASSERT_EQ(tree->WriteLong(Bstr(u"DUVE TESTS"), Bstr(u"COUNT"), 1), S_OK);
    const auto path = scratch("older.trc");
    ASSERT_EQ(tree->Save(nameOf(path), VARIANT_TRUE), S_OK);
    ComPtr<ITraceStore> document;
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), hresultOf(0xC0040418));
    // Starts at zero and is read after the failed load: the converter has to keep the format it
    // recognised, Qvt290, even though it returns no document.
    ESaveFormat value {};
    m_converter->get_Format(&value);
    EXPECT_EQ(value, Qvt290);
}

} // namespace
