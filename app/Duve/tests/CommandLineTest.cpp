// Duve's command line: the slot, the mode (the document template), the instrument's moniker, the
// shell's application ids, and the addresses and serial numbers that may reach a moniker.

#include "app/Duve/frame/DuveCommandLine.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// One command line and what each of the five readers must return for it. An option that is absent
// has its own result per reader, so a row states all five values even when it is about one option.
struct LineCase {
    const char* line;
    // -1 means that no slot was given; 0 is what a SLOT: option without digits reads as, so the
    // two must not be merged.
    int slot;
    bool bidirectional;
    std::optional<std::string> moniker;
    // Here 0 stands for an absent option as well as for "/RUNAPPID:0" and for text that is no
    // number: in each case there is nothing to register.
    long runAppId;
    // Optional because 0 and absent differ: "/DUVE:X/" gives 0 and leaves reporting on, while a
    // line without /DUVE: gives no value at all.
    std::optional<long> shellAppId;
    const char* reason;
};

const std::string kRemoteTail = "!Rera.InstrumentOrca.InstrumentOrca.1):modctrl(Rera.ModuleOrcaD.ModuleOrcaDRapi.1):no_hosted";

const LineCase kLines[] = {
    { "", -1, false, std::nullopt, 0, std::nullopt, "nothing given" },
    { "SLOT:3 BIDIR", 3, true, std::nullopt, 0, std::nullopt, "bidirectional frame in slot 3" },
    { "SLOT:X", 0, false, std::nullopt, 0, std::nullopt, "a slot without digits reads 0, as atoi reads it" },
    { "bidir", -1, false, std::nullopt, 0, std::nullopt, "BIDIR is case-sensitive" },
    { "/URL:0.0.1.2", -1, false, "Rera.Instrument:addr(0.0.1.2):no_hosted", 0, std::nullopt, "the first moniker form" },
    { "/URL:0.0.1.2 /RUNAPPID:5", -1, false, "Rera.Instrument:addr(0.0.1.2):no_hosted", 5, std::nullopt,
        "the blank before the next option ends the fourth part" },
    { "/RAPI:10.0.0.1", -1, false, "Rera.Instrument:addr(10.0.0.1" + kRemoteTail, 0, std::nullopt,
        "the remote moniker form" },
    { "/RAPI:10.0.0.1 /DUVE:12/", -1, false, "Rera.Instrument:addr(10.0.0.1" + kRemoteTail, 0, 12,
        "the remote form's fourth part ends at the first blank" },
    { "/RAPI:1.2.3.4 /URL:0.0.0.1", -1, false, "Rera.Instrument:addr(0.0.0.1):no_hosted", 0, std::nullopt,
        "with both, /URL: is used" },
    { "SLOT:2 /URL:0.0.0.2 /RUNAPPID:17 /DUVE:12/", 2, false, "Rera.Instrument:addr(0.0.0.2):no_hosted", 17, 12,
        "as the shell starts a module application" },
    { "/RUNAPPID:0", -1, false, std::nullopt, 0, std::nullopt, "identifier 0 registers nothing" },
    { "/RUNAPPID:ABC", -1, false, std::nullopt, 0, std::nullopt, "an identifier that is no number reads 0" },
    { "/DUVE:12", -1, false, std::nullopt, 0, 0, "no '/' behind the number gives 0, reports still on" },
    { "/DUVE:X/", -1, false, std::nullopt, 0, 0, "an identifier that is no number reads 0" },
};

// Every reader runs on every line, not only on the option the row is about, so an option that
// disturbs the reading of another one shows up too.
TEST(DuveCommandLine, GivesSlotTemplateMonikerAppIdAndShellId)
{
    for (const auto& c : kLines) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(DuveCommandLine::Slot(c.line), c.slot);
        EXPECT_EQ(DuveCommandLine::IsBidirectional(c.line), c.bidirectional);
        EXPECT_EQ(DuveCommandLine::InstrumentMoniker(c.line), c.moniker);
        EXPECT_EQ(DuveCommandLine::RunAppId(c.line), c.runAppId);
        EXPECT_EQ(DuveCommandLine::ShellAppId(c.line), c.shellAppId);
    }
}

// Address texts that would put more than an address into the moniker, or a wrong address.
const char* const kRefusedAddresses[] = {
    "/URL:0.0.0.1):modctrl(Evil.Class",
    "/URL:0.0.0.1!Evil.Class",
    "/RAPI:10.0.0.1!X):modctrl(Y):no_hosted",
    "/URL:256.0.0.1",
    "/URL:0.0.0.1000",
    "/URL:0.0.-1.2",
    "/URL:0.0.1",
    "/URL:a.b.c.d",
    "/URL:0..1.2",
    "/RAPI:1.2.3.",
};

TEST(DuveCommandLine, AnAddressThatIsNotFourNumbersUpTo255GivesNoMoniker)
{
    for (const auto* line : kRefusedAddresses) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(DuveCommandLine::HasInstrumentOption(line));
        EXPECT_EQ(DuveCommandLine::InstrumentMoniker(line), std::nullopt);
    }
}

// What the user reads for such an address: the option as written, up to the next option, and an
// address of the same option that would bind.
TEST(DuveCommandLine, AnAddressThatGivesNoMonikerIsNamedWithWhatAnAddressLooksLike)
{
    const struct {
        const char* line;
        const char* named;
        const char* example;
    } cases[] = {
        {"SLOT:1 /URL:0.0.X.1 /DUVE:12/", "\"/URL:0.0.X.1\"", "\"/URL:0.0.0.1\""},
        {"NOSHELL /RAPI:1.2.3.", "\"/RAPI:1.2.3.\"", "\"/RAPI:0.0.0.1\""},
        {"/URL:", "\"/URL:\"", "\"/URL:0.0.0.1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(DuveCommandLine::InstrumentMoniker(c.line), std::nullopt);
        const auto text = DuveCommandLine::AddressProblem(c.line);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the text begins with this sentence. For "SLOT:1 /URL:0.0.X.1 /DUVE:12/" the quoted
        // option must end before the blank, without the neighbouring options.
        EXPECT_EQ(text.rfind(std::string("The module address ") + c.named + " is not an address", 0), 0u) << text;
        EXPECT_NE(text.find(c.example), std::string::npos) << text;
    }
}

TEST(DuveCommandLine, SerialNumbersOutsideTheSafeCharactersGiveNoMoniker)
{
    // The accepted serial number carries letters, digits, '-', '_' and '.' together; the refused
    // ones below bring in brackets, blanks, '!', ':' and slashes, several of which have a meaning
    // in the moniker's own syntax.
    EXPECT_EQ(DuveCommandLine::SerialMoniker("OSW-0421_A.1"), "Rera.Instrument:sn(OSW-0421_A.1)");
    for (const auto* serial : { "", "X):modctrl(Evil", "A B", "A!B", "A:B", "A/B", "A\\B" }) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(DuveCommandLine::SerialMoniker(serial), std::nullopt);
    }
}

TEST(DuveCommandLine, TheOtherOptions)
{
    EXPECT_TRUE(DuveCommandLine::IsWithoutShell("SLOT:1 NOSHELL"));
    EXPECT_FALSE(DuveCommandLine::IsWithoutShell("noshell"));
    EXPECT_TRUE(DuveCommandLine::IsScanHard("NOSHELL SCANHARD SLOT:2"));
    EXPECT_FALSE(DuveCommandLine::IsScanHard("scanhard"));
    // A width of 0 is returned for "WIDTH:0" and also when the option is absent, so a caller
    // cannot tell these apart.
    EXPECT_EQ(DuveCommandLine::Width("WIDTH:1024"), 1024);
    EXPECT_EQ(DuveCommandLine::Width("WIDTH:0"), 0);
    EXPECT_EQ(DuveCommandLine::Width(""), 0);
    // The quotes are stripped and the blank inside them is kept. A name counts only when its quote
    // opens the line and is closed again; the two lines after this give no file.
    EXPECT_EQ(DuveCommandLine::LeadingFile("\"C:\\Data\\a b.sor\" SLOT:1"), "C:\\Data\\a b.sor");
    EXPECT_EQ(DuveCommandLine::LeadingFile("\"unclosed"), "");
    EXPECT_EQ(DuveCommandLine::LeadingFile("SLOT:1 \"x\""), "");
}

// Only a leading argument that names a file is quoted: the main window opens it.
TEST(DuveCommandLine, AnExistingFileAtTheHeadIsQuoted)
{
    const auto folder = duve::testing::makeScratchFolder("duve-command-line");
    const std::string file = (folder / "Trace A.sor").string();
    // The file has to exist before Join runs, since Join decides on quoting by what is on disk.
    // The temporary stream is closed at the end of this statement, so the content is written by
    // then.
    std::ofstream(file) << "x";
    // Same file, different place: at the head it is quoted, after SLOT:1 it is left bare, although
    // its name contains a blank. A missing file and a folder at the head stay bare too.
    const struct {
        std::vector<std::string> m_arguments;
        std::string m_line;
    } cases[] = {
        { { file, "SLOT:1", "NOSHELL" }, "\"" + file + "\" SLOT:1 NOSHELL" },
        { { "SLOT:1", file }, "SLOT:1 " + file },
        { { (folder / "missing.sor").string(), "NOSHELL" }, (folder / "missing.sor").string() + " NOSHELL" },
        { { folder.string(), "NOSHELL" }, folder.string() + " NOSHELL" },
        { {}, "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DuveCommandLine::Join(c.m_arguments), c.m_line);
        // The empty check comes first because front() on an empty list is undefined, and one row
        // has no arguments. Only the row with the existing file at the head can be read back.
        if (!c.m_arguments.empty() && c.m_arguments.front() == file) {
            // Join and LeadingFile must agree on the quoting: the name that went in comes out
            // unchanged, blank included.
            EXPECT_EQ(DuveCommandLine::LeadingFile(DuveCommandLine::Join(c.m_arguments)), file);
        }
    }
    // Reached even after a failed check, as the EXPECT macros let the test run on.
    std::filesystem::remove_all(folder);
}

// A file to open comes first, as the shell writes it; an argument Duve does not use is named.
TEST(DuveCommandLine, EachArgumentThatIsNotUsedIsNamed)
{
    const duve::testing::ScratchFolder folder("duve-command-line");
    const std::string file = folder.file("Trace A.sor").string();
    std::ofstream(file) << "x";
    const std::string missing = folder.file("missing.sor").string();
    // The wording depends on position and on the disk: a first argument that is neither an option
    // nor a file is "no file to open", an existing file further back is told to come first, and
    // anything else is just named. "/url:" in lower case is accepted, whereas "noshell" is
    // reported.
    const struct {
        std::vector<std::string> m_arguments;
        std::vector<std::string> m_unused;
    } cases[] = {
        { { file, "SLOT:1", "NOSHELL", "/URL:0.0.0.1", "/DUVE:12/", "/RUNAPPID:3", "WIDTH:640", "BIDIR", "SCANHARD" }, {} },
        { { "NOSHELL", "/url:0.0.0.1" }, {} },
        { { "NOSHELL", "noshell" }, { "\"noshell\" is not used" } },
        { { "NOSHELL", file }, { "\"" + file + "\" is not used: the file to open comes first on the command line" } },
        { { missing, "NOSHELL" }, { "\"" + missing + "\" is not used: it is no file to open" } },
        { { folder.path().string(), "NOSHELL" }, { "\"" + folder.path().string() + "\" is not used: it is no file to open" } },
        { { "NOSHELL", "stray", "SLOT:2" }, { "\"stray\" is not used" } },
    };
    // The failure message prints the first argument, so each row needs at least one.
    for (const auto& c : cases)
        EXPECT_EQ(DuveCommandLine::UnusedArguments(c.m_arguments), c.m_unused) << c.m_arguments.front();
}

} // namespace
