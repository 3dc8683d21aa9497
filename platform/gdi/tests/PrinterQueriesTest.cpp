// What a program asks of the printers without drawing: the default printer through the "windows"
// profile section, DeviceCapabilities and the printer escapes.

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PdfPrinter.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr char16_t kQuery[] = u"Query Recorder";

// Installs a recording printer for each test and takes it out again. The spooler and the default
// printer are shared by the whole process, so TearDown also makes the PDF printer the default
// again for tests that changed it.
class PrinterQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 300;
        // Left, top, right and bottom in millimetres. The escape test relies on the left one: 4 /
        // 25.4 * 300 = 47.2, so 47 pixels.
        format.m_margins = QMarginsF(4, 6, 4, 6);
        PrintSpooler::instance().install(std::make_shared<RecordingPrinter>(kQuery, format));
    }
    void TearDown() override
    {
        PrintSpooler::instance().uninstall(kQuery);
        SetDefaultPrinterW(PdfPrinter::kName);
    }
};

// The fallback ",,," differs from a real answer, so a section or key that is not found shows up in
// the comparison.
std::u16string profileDevice()
{
    WCHAR buffer[80] = {};
    GetProfileStringW(u"windows", u"device", u",,,", buffer, 80);
    return buffer;
}

TEST_F(PrinterQueries, TheWindowsSectionsDeviceIsTheDefaultPrinterAsNameDriverAndPort)
{
    EXPECT_EQ(profileDevice(), std::u16string(PdfPrinter::kName) + u",winspool,PDF:");
    ASSERT_TRUE(SetDefaultPrinterW(kQuery));
    EXPECT_EQ(profileDevice(), u"Query Recorder,winspool,REC:");

    // What the report printers do with it: split it and make a context for it.
    auto value = profileDevice();
    // For "Query Recorder,winspool,REC:" the commas are at 14 and 23: the name is the first 14
    // characters, the driver the 8 from position 15, and the port starts at 24.
    auto first = value.find(u',');
    auto second = value.find(u',', first + 1);
    auto name = value.substr(0, first);
    auto driver = value.substr(first + 1, second - first - 1);
    auto port = value.substr(second + 1);
    auto dc = CreateDCW(driver.c_str(), name.c_str(), port.c_str(), nullptr);
    EXPECT_TRUE(dc);
    DeleteDC(dc);
}

struct ProfileCase {
    const char* m_why;
    const char* m_section;
    const char* m_key;
    // The size told to the call, which includes the terminator.
    DWORD m_size;
    // A std::string and not a C string, because the list of keys holds a null character that has
    // to be compared too.
    std::string m_expected;
};

// GoogleTest finds this by argument lookup and prints the reason of a failing case in place of the
// bytes of the struct.
void PrintTo(const ProfileCase& c, std::ostream* out)
{
    *out << c.m_why;
}

// PrinterQueries is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProfileStrings : public PrinterQueries, public ::testing::WithParamInterface<ProfileCase> { };

TEST_P(ProfileStrings, AnswersAsWindowsDoes)
{
    const auto& c = GetParam();
    ASSERT_TRUE(SetDefaultPrinterW(kQuery));
    // One character longer than the call is told and filled with 'x', so the terminator checked
    // below must have been written by the call, and reading it stays inside the buffer even for a
    // length equal to the size.
    std::vector<char> buffer(c.m_size + 1, 'x');
    auto length = GetProfileStringA(c.m_section, c.m_key, ",,,", buffer.data(), c.m_size);
    EXPECT_EQ(std::string(buffer.data(), length), c.m_expected) << c.m_why;
    EXPECT_EQ(buffer[length], '\0') << "always ended";
}

// A size of 6 leaves room for five characters and the terminator, hence "Query". For the null key
// the length is 7: six letters of "device" and the null that ends the name, with one more null
// after it to end the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileStrings,
    ::testing::Values(ProfileCase{"the device", "windows", "device", 80, "Query Recorder,winspool,REC:"},
                      ProfileCase{"names as Windows compares them", "Windows", "Device", 80, "Query Recorder,winspool,REC:"},
                      ProfileCase{"cut to the buffer", "windows", "device", 6, "Query"},
                      ProfileCase{"another key gives the fallback", "windows", "spooler", 80, ",,,"},
                      ProfileCase{"another section too", "devices", "device", 80, ",,,"},
                      ProfileCase{"a null key lists the keys", "windows", nullptr, 80, std::string("device\0", 7)}));

// Asks twice, first without a buffer for the number of records, then with one to fill, and expects
// the same count both times. T has to be the element type of the capability, as the buffer is
// passed on as a bare pointer. One resolution record is two LONGs, so a count of 1 gives a vector
// of 2.
template <typename T>
std::vector<T> capabilities(WORD which)
{
    auto count = DeviceCapabilitiesW(kQuery, nullptr, which, nullptr, nullptr);
    EXPECT_GT(count, 0);
    // Records of T, names of 64 or 24 characters.
    std::size_t per = which == DC_PAPERNAMES ? 64 : which == DC_BINNAMES ? 24 : which == DC_ENUMRESOLUTIONS ? 2 : 1;
    // A failed query answers -1, and the expectation above does not stop the function. Taking it
    // as 0 gives an empty vector and not a huge size.
    std::vector<T> out(static_cast<std::size_t>(std::max(count, 0)) * per);
    EXPECT_EQ(DeviceCapabilitiesW(kQuery, nullptr, which, reinterpret_cast<LPWSTR>(out.data()), nullptr), count);
    return out;
}

TEST_F(PrinterQueries, DeviceCapabilitiesListThePapersTraysAndResolutions)
{
    auto papers = capabilities<WORD>(DC_PAPERS);
    // Has to stop the test if A4 is missing, since its position is used as an index into the lists
    // below.
    ASSERT_NE(std::find(papers.begin(), papers.end(), DMPAPER_A4), papers.end());
    auto a4 = static_cast<std::size_t>(std::find(papers.begin(), papers.end(), DMPAPER_A4) - papers.begin());
    auto letter = static_cast<std::size_t>(std::find(papers.begin(), papers.end(), DMPAPER_LETTER) - papers.begin());
    // Papers, sizes and names are parallel lists: the position of a paper in the first is its
    // position in the others.
    auto sizes = capabilities<POINT>(DC_PAPERSIZE);
    ASSERT_EQ(sizes.size(), papers.size());
    EXPECT_EQ(sizes[a4].x, 2100) << "tenths of a millimetre";
    EXPECT_EQ(sizes[a4].y, 2970);
    EXPECT_EQ(sizes[letter].x, 2159);
    auto names = capabilities<char16_t>(DC_PAPERNAMES);
    ASSERT_EQ(names.size(), papers.size() * 64);
    // Names stand at a fixed stride of 64 characters, so the one for A4 starts at a4 * 64 and is
    // read up to its terminator.
    EXPECT_EQ(std::u16string(names.data() + a4 * 64), u"A4");
    auto bins = capabilities<WORD>(DC_BINS);
    EXPECT_EQ(bins, std::vector<WORD>{DMBIN_AUTO});
    auto binNames = capabilities<char16_t>(DC_BINNAMES);
    EXPECT_EQ(std::u16string(binNames.data()), u"Automatically Select");
    auto resolutions = capabilities<LONG>(DC_ENUMRESOLUTIONS);
    EXPECT_EQ(resolutions, (std::vector<LONG>{300, 300}));
}

struct CapabilityCase {
    const char* m_why;
    LPCWSTR m_printer;
    WORD m_which;
    int m_expected;
};

void PrintTo(const CapabilityCase& c, std::ostream* out)
{
    *out << c.m_why;
}

// Takes the recording printer from the fixture, although a case may name another printer.
class Capability : public PrinterQueries, public ::testing::WithParamInterface<CapabilityCase> { };

TEST_P(Capability, SingleValues)
{
    const auto& c = GetParam();
    EXPECT_EQ(DeviceCapabilitiesW(c.m_printer, nullptr, c.m_which, nullptr, nullptr), c.m_expected) << c.m_why;
}

// -1 is the answer both for a capability that is not kept and for a printer that is not found,
// while 0 is a real value, as for duplex.
INSTANTIATE_TEST_SUITE_P(
    Cases, Capability,
    ::testing::Values(CapabilityCase{"landscape turns a quarter", kQuery, DC_ORIENTATION, 90},
                      CapabilityCase{"one copy a document", kQuery, DC_COPIES, 1},
                      CapabilityCase{"no duplex", kQuery, DC_DUPLEX, 0},
                      CapabilityCase{"the device mode's size", kQuery, DC_SIZE, static_cast<int>(sizeof(DEVMODEW))},
                      CapabilityCase{"the PDF printer answers too", PdfPrinter::kName, DC_ORIENTATION, 90},
                      CapabilityCase{"a capability not kept", kQuery, 99, -1},
                      CapabilityCase{"a printer that is not there", u"No Such Printer", DC_PAPERS, -1}));

TEST_F(PrinterQueries, EscapesAnswerThePageGeometryOfThePrinter)
{
    auto dc = CreateDCW(u"WINSPOOL", kQuery, nullptr, nullptr);
    ASSERT_TRUE(dc);
    POINT size{};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 0);
    EXPECT_EQ(size.x, GetDeviceCaps(dc, PHYSICALWIDTH));
    EXPECT_EQ(size.y, GetDeviceCaps(dc, PHYSICALHEIGHT));
    // 210 mm / 25.4 * 300 = 2480.3, rounded to 2480.
    EXPECT_EQ(size.x, 2480) << "A4 at 300 dpi";
    POINT offset{};
    EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 0);
    EXPECT_EQ(offset.x, GetDeviceCaps(dc, PHYSICALOFFSETX));
    EXPECT_EQ(offset.y, GetDeviceCaps(dc, PHYSICALOFFSETY));
    EXPECT_EQ(offset.x, 47) << "4 mm";
    // Three copies are asked for and one is granted, in agreement with the single copy that
    // DC_COPIES reports.
    int copies = 3;
    int granted = 0;
    EXPECT_GT(Escape(dc, SETCOPYCOUNT, sizeof copies, reinterpret_cast<LPCSTR>(&copies), &granted), 0);
    EXPECT_EQ(granted, 1);
    struct Query {
        int m_escape;
        bool m_supported;
    };
    for (auto query : {Query{GETPHYSPAGESIZE, true}, Query{GETPRINTINGOFFSET, true}, Query{SETCOPYCOUNT, true},
                       Query{PASSTHROUGH, false}, Query{NEWFRAME, false}}) {
        // The escape asked about travels as input data, a pointer to its number, and the answer is
        // the return value, so no output buffer is needed.
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof(int), reinterpret_cast<LPCSTR>(&query.m_escape), nullptr) != 0,
                  query.m_supported)
            << query.m_escape;
        if (!query.m_supported) {
            EXPECT_EQ(Escape(dc, query.m_escape, 0, nullptr, nullptr), 0) << "an escape not supported answers 0";
        }
    }
    DeleteDC(dc);
    auto screen = GetDC(nullptr);
    int asked = GETPHYSPAGESIZE;
    EXPECT_EQ(Escape(screen, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 0)
        << "the screen is no printer";
    ReleaseDC(nullptr, screen);
}

TEST_F(PrinterQueries, TheDocumentEscapesStartAndEndADocument)
{
    // The spooler hands out its general printer type; the cast gets at the documents that the
    // recording printer keeps.
    auto printer = std::dynamic_pointer_cast<RecordingPrinter>(PrintSpooler::instance().find(kQuery));
    auto dc = CreateDCW(u"WINSPOOL", kQuery, nullptr, nullptr);
    const char name[] = "escaped";
    // STARTDOC takes the name with a byte count, and the terminator is left out: 7 for "escaped".
    EXPECT_GT(Escape(dc, STARTDOC, static_cast<int>(sizeof name - 1), name, nullptr), 0);
    // Pages go through the ordinary functions, so the document opened by the escape has to be the
    // one that StartPage and EndPage work on.
    StartPage(dc);
    Rectangle(dc, 10, 10, 100, 100);
    EndPage(dc);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    auto documents = printer->documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].m_name, u"escaped");
}

} // namespace
