/*
 * Tests the text form of links, first in memory and then on disk. One table of faulty texts pins
 * the line and wording of each parse error; the other tests cover defaults, writing a link and
 * reading it back, and the refusal to write an invalid one. The disk tests share a fixture that
 * gives each test its own temporary folder, and they check messages that name the path and that a
 * failed save leaves the old file alone.
 */
#include "platform/simulation/LinkFile.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace simulation;

namespace {

// A text that must be refused, with the line and reason expected. Lines count from 1; 0 stands for
// a fault that belongs to no single line, such as a missing end.
struct BadLink {
    const char* text;
    int line;
    const char* reason;
};

class LinkFileRejects : public testing::TestWithParam<BadLink> { };

// Another exception type is not caught here and fails the test as well.
TEST_P(LinkFileRejects, NamingTheLineAndTheFault)
{
    const auto& c = GetParam();
    try {
        parseLink(c.text);
        FAIL() << "accepted: " << c.text;
    } catch (const LinkFileError& error) {
        // Line and reason are compared apart from what(), so a failure shows which of the two is
        // wrong.
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.reason(), c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, LinkFileRejects,
    testing::Values(
        BadLink{"section length=10\nfibre length=3\nend", 2,
                "unknown element \"fibre\" (expected link, tail, section, splice, connector or end)"},
        BadLink{"section length\nend", 1, "\"length\" is not of the form name=value"},
        BadLink{"section =5\nend", 1, "\"=5\" is not of the form name=value"},
        BadLink{"section length=12x\nend", 1, "length \"12x\" is not a number"},
        BadLink{"section length=\nend", 1, "length \"\" is not a number"},
        BadLink{"section length=nan\nend", 1, "length \"nan\" is not a number"},
        BadLink{"section length=inf\nend", 1, "length \"inf\" is not a number"},
        BadLink{"section lenght=10\nend", 1, "\"lenght\" is not a field of section"},
        BadLink{"section length=10\nsplice loss=0.1 reflectance=-40\nsection length=5\nend", 2,
                "\"reflectance\" is not a field of splice"},
        BadLink{"section length=10 length=20\nend", 1, "length is given twice"},
        BadLink{"section ior=1.5\nend", 1, "section needs length"},
        BadLink{"section length=10\nconnector loss=0.3\nsection length=5\nend", 2, "connector needs reflectance"},
        BadLink{"section length=10\nsplice\nsection length=5\nend", 2, "splice needs loss"},
        BadLink{"section length=0\nend", 1, "length must be above 0 and at most 1000000 m"},
        BadLink{"section length=-3\nend", 1, "length must be above 0 and at most 1000000 m"},
        BadLink{"section length=10 ior=2.5\nend", 1, "ior must be between 1 and 2"},
        BadLink{"section length=10 attenuation=-0.2\nend", 1, "attenuation must be between 0 and 100 dB/km"},
        BadLink{"section length=10 backscatter=-10\nend", 1, "backscatter must be between -120 and -30 dB"},
        BadLink{"section length=10\nconnector loss=0.3 reflectance=3\nsection length=5\nend", 2,
                "reflectance must be between -120 and 0 dB"},
        BadLink{"section length=10\nsplice loss=80\nsection length=5\nend", 2, "loss must be between -20 and 60 dB"},
        BadLink{"section length=10\nend ghost=-30", 2, "a ghost needs a reflectance"},
        BadLink{"section length=10\nend reflectance=-14 ghost=5", 2, "ghost must be between -200 and 0 dB"},
        BadLink{"section length=10\nsection length=5\nend", 2, "two sections in a row: join them with a splice"},
        BadLink{"connector loss=0.3 reflectance=-50\nend", 2, "the link has no fibre section before its end"},
        BadLink{"section length=10\nend\nsplice loss=0.1", 3, "nothing may follow the fibre end"},
        BadLink{"section length=10\nlink helix=1\nend", 2, "link must come before the first element"},
        BadLink{"link helix=1\nlink helix=2\nsection length=10\nend", 2, "link is given twice"},
        BadLink{"link helix=12\nsection length=10\nend", 1, "helix must be between 0 and 10 percent"},
        BadLink{"link twist=1\nsection length=10\nend", 1, "\"twist\" is not a field of link"},
        BadLink{"section length=10\nsplice loss=0.1\nsection length=5", 0, "the link has no end"},
        BadLink{"# nothing but a comment\n\n", 0, "the link has no end"},
        BadLink{"tail spikes=2.5\nsection length=10\nend", 1, "spikes must be a whole number from 0 to 10000"},
        BadLink{"section length=10\nend\ntail steps=-1", 3, "steps must be a whole number from 0 to 10000"},
        BadLink{"tail level=90\nsection length=10\nend", 1, "a tail's level must be between 0 and 40 dB"},
        BadLink{"tail recovery=200\nsection length=10\nend", 1, "a tail's recovery must be between 0 and 100 us"},
        BadLink{"tail recovery=5 onset=-3\nsection length=10\nend", 1, "a tail's onset must be between 0 and 60 dB"},
        BadLink{"tail spikes=1\ntail steps=1\nsection length=10\nend", 2, "tail is given twice"},
        BadLink{"tail width=3\nsection length=10\nend", 1, "\"width\" is not a field of tail"}));

// The reason alone is tested above; this covers the full text, with the line number in front.
TEST(LinkFile, ErrorTextStartsWithTheLine)
{
    try {
        parseLink("section length=10\nsection length=5\nend");
        FAIL();
    } catch (const LinkFileError& error) {
        EXPECT_STREQ(error.what(), "line 2: two sections in a row: join them with a splice");
    }
}

TEST(LinkFile, ReadsCommentsBlankLinesTabsAndDefaults)
{
    // One text holds a full-line comment, a blank line, a leading tab, a comment after a field
    // that runs up to a carriage return, and a negative loss.
    const auto link = parseLink("# a link\n\nlink helix=1.5\n\tsection length=100 # fibre\r\nsplice loss=-0.05\n"
                                "section length=50 ior=1.47 attenuation=0.3 backscatter=-80\nend\n");
    EXPECT_DOUBLE_EQ(link.helixFactor, 1.5);
    // Section, splice, section and end. The link line sets the helix factor and adds no element.
    ASSERT_EQ(link.elements.size(), 4u);
    EXPECT_EQ(link.elements[0].kind, ElementKind::Section);
    // A field left out reads as NaN, which tells it apart from a value that was given; the parser
    // fills in no default of its own.
    EXPECT_TRUE(std::isnan(link.elements[0].groupIndex));
    EXPECT_TRUE(std::isnan(link.elements[0].attenuation));
    EXPECT_DOUBLE_EQ(link.elements[1].loss, -0.05);
    EXPECT_DOUBLE_EQ(link.elements[2].backscatter, -80.0);
    EXPECT_EQ(link.elements[3].kind, ElementKind::End);
    // An end without a reflectance is valid but does not reflect.
    EXPECT_FALSE(link.elements[3].isReflective());
}

TEST(LinkFile, WrittenLinkReadsBackTheSame)
{
    Link link;
    link.helixFactor = 0.75;
    // Mixes elements with all their fields and elements with only the required ones, with and
    // without ghosts, so that both given and omitted fields make the round trip.
    link.elements = {LinkElement::connector(0.31, -52.25), LinkElement::section(1234.5678, 1.4681, 0.1875, -81.2),
                     LinkElement::splice(-0.07), LinkElement::section(0.1),
                     LinkElement::connector(0.5, -40.0, -37.5), LinkElement::section(20000, 1.5),
                     LinkElement::end(-14.2, -60.0)};
    link.tail = {.spikes = 40, .steps = 6, .level = 12.5, .seed = 9, .recovery = 30.0, .onset = 25.0};
    const auto text = formatLink(link);
    const auto back = parseLink(text);
    // Comparing the second text with the first also covers written fields that are not compared
    // one by one below, such as the ghosts.
    EXPECT_EQ(formatLink(back), text);
    EXPECT_EQ(back.tail.spikes, 40);
    EXPECT_EQ(back.tail.steps, 6);
    // Compared exactly, not within a tolerance: the text must hold enough digits to give back the
    // same double.
    EXPECT_EQ(back.tail.level, 12.5);
    EXPECT_EQ(back.tail.seed, 9u);
    EXPECT_EQ(back.tail.recovery, 30.0);
    EXPECT_EQ(back.tail.onset, 25.0);
    ASSERT_EQ(back.elements.size(), link.elements.size());
    for (std::size_t i = 0; i < link.elements.size(); ++i) {
        const auto& a = link.elements[i];
        const auto& b = back.elements[i];
        // The index is printed on failure to show which element differs.
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.length, b.length) << i;
        EXPECT_EQ(a.loss, b.loss) << i;
        // NaN is not equal to itself, so for optional fields the test is whether both sides are
        // unset.
        EXPECT_EQ(std::isnan(a.reflectance), std::isnan(b.reflectance)) << i;
        EXPECT_EQ(std::isnan(a.groupIndex), std::isnan(b.groupIndex)) << i;
        // The reflectance is compared by value only where there is one; two NaNs would fail.
        if (a.isReflective()) {
            EXPECT_EQ(a.reflectance, b.reflectance) << i;
        }
    }
}

TEST(LinkFile, RefusesToWriteABrokenLink)
{
    Link link;
    // A section with no end after it, which the parser would refuse too.
    link.elements = {LinkElement::section(10)};
    EXPECT_THROW(formatLink(link), std::invalid_argument);
}

// Gives each test an empty folder of its own, so files left by one test cannot affect another.
class LinkFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // The test run's seed and this object's address go into the name, to keep runs that share
        // the temporary directory apart.
        m_folder = std::filesystem::temp_directory_path() /
                   ("duve-links-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
    }
    // GoogleTest calls this after a failed assertion too, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_F(LinkFileOnDisk, SavesAndLoads)
{
    const auto link = parseLink("section length=100\nend reflectance=-14\n");
    const auto path = m_folder / "a.link";
    saveLinkFile(path, link);
    // Links are compared through their written text, which spares a field-by-field comparison and
    // its trouble with NaN.
    EXPECT_EQ(formatLink(loadLinkFile(path)), formatLink(link));
    // No file with the .saving suffix may be left beside the link once the save is done.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "a.link.saving"));
}

TEST_F(LinkFileOnDisk, LoadErrorNamesTheFile)
{
    const auto path = m_folder / "bad.link";
    // The second line also lacks the required loss, and the text has no end; the unknown field is
    // the fault that must be reported.
    std::ofstream(path) << "section length=10\nsplice los=1\n";
    try {
        loadLinkFile(path);
        FAIL();
    } catch (const LinkFileError& error) {
        EXPECT_EQ(error.line(), 2);
        // The path comes before the line, so the message can be understood without knowing which
        // file was being loaded.
        EXPECT_EQ(std::string(error.what()), path.string() + ": line 2: \"los\" is not a field of splice");
    }
    EXPECT_THROW(loadLinkFile(m_folder / "missing.link"), std::runtime_error);
}

// What is not a link file is named for what it is, and its bytes are not echoed.
TEST_F(LinkFileOnDisk, ADirectoryOrABinaryFileIsRefusedForWhatItIs)
{
    const auto binary = m_folder / "trace.sor";
    // The length is passed because the text holds a NUL, at which the string would otherwise end.
    std::ofstream(binary, std::ios::binary) << std::string("Map\0\x01\xC8\x02section", 13);
    const struct {
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {m_folder, m_folder.string() + ": is a directory"},
        {binary, binary.string() + ": holds binary data, not text"},
        {m_folder / "missing.link", (m_folder / "missing.link").string() + ": no such file"},
    };
    for (const auto& c : cases) {
        try {
            loadLinkFile(c.path);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.path;
        } catch (const std::runtime_error& error) {
            // The whole message is compared, so anything added to it, such as bytes of the file,
            // fails the test.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(LinkFileOnDisk, FailedSaveKeepsTheOldFile)
{
    const auto path = m_folder / "keep.link";
    const std::string old = "section length=100\nend\n";
    std::ofstream(path) << old;
    Link broken;
    // The link is refused although the path is good, and the file already there must survive that.
    EXPECT_THROW(saveLinkFile(path, broken), std::invalid_argument);
    // Here the link is good and the folder is missing, which is a different type of exception.
    EXPECT_THROW(saveLinkFile(m_folder / "no-such-folder" / "x.link", parseLink(old)), std::runtime_error);
    // Read back after both failures and compared as a whole, so a truncated or half-written file
    // would show.
    EXPECT_EQ(duve::testing::readWholeText(path), old);
}

TEST(LinkFile, ShippedLinksLoad)
{
    // Reads the link files from the source tree, not the texts built into the library.
    const auto folder = duve::testing::inSource("platform/simulation/links");
    for (const char* name : {"patch-cord", "span-25km", "span-80km", "close-reflections", "gainer"}) {
        const auto path = folder / (std::string(name) + ".link");
        // Checks only that each file parses. A failure prints the path and the loop goes on to the
        // next name.
        EXPECT_NO_THROW(loadLinkFile(path)) << path;
    }
}

} // namespace
