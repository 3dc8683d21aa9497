// The resource compiler refuses malformed files with "file:line: message" and leaves the previous
// output in place.

#include "platform/resources/tests/CaseName.h"

#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One malformed source and the complaint it must cause.
struct BadSource {
    const char* text;
    // Counted from 1, and the line where the compiler notices the problem, which can be after the
    // line that causes it.
    int line;
    // The start of the message is enough, as the test searches for it as a substring; a text
    // ending in "defined at" leaves the place that follows unchecked.
    const char* message;
    // Also turned into the test's name by caseName, so two cases must not give the same letters
    // and digits.
    const char* reason;
};

const BadSource kBadSources[] = {
    { "1 WIDGET\n", 1, "unknown resource type WIDGET", "a type the compiler does not know" },
    { "IDD_MISSING DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n", 1, "undefined name IDD_MISSING", "an id never defined" },
    { "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"OK\", 1, 0, 0, 10, 10\n", 4,
      "expected a control statement or END, found the end of the file", "a dialog without END" },
    { "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 1, \"BUTTON\", 0, 70000, 0, 10, 10\nEND\n", 3,
      "x 70000 does not fit in 16 bits", "a coordinate beyond a short" },
    { "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 1, \"{1234}\", 0, 0, 0, 10, 10\nEND\n", 3,
      "malformed class id {1234}", "a hosted control's class id that is not a GUID" },
    { "1 DIALOGEX 0, 0, 10, 10\nSIZE 3\nBEGIN\nEND\n", 2, "unknown dialog option SIZE", "a dialog option that does not exist" },
    { "STRINGTABLE\nBEGIN\n  5 \"a\"\n  5 \"b\"\nEND\n", 4, "string 5 is already defined at", "the same string id twice" },
    { "STRINGTABLE\nBEGIN\n  5 \"a\\qb\"\nEND\n", 3, "unknown escape \\q in a string", "an escape the compiler does not know" },
    { "STRINGTABLE\nBEGIN\n  5 \"open\nEND\n", 3, "unexpected character '\"'", "a string left open" },
    { "STRINGTABLE\nBEGIN\n  5 @\nEND\n", 3, "unexpected character '@'", "a character outside the language" },
    { "1 MENU\nBEGIN\nEND\n", 3, "a menu or pop-up needs at least one item", "an empty menu" },
    { "1 MENU\nBEGIN\n  MENUITEM \"a\", 1, BOLD\nEND\n", 3, "unknown menu option BOLD", "a menu option that does not exist" },
    { "1 ACCELERATORS\nBEGIN\n  \"A\", 1, SHIFT\nEND\n", 3, "SHIFT, CONTROL and ALT need VIRTKEY", "a character key with a modifier" },
    { "1 ACCELERATORS\nBEGIN\n  \"AB\", 1, VIRTKEY\nEND\n", 3, "an accelerator key is one character", "a key of two characters" },
    { "1 BITMAP \"missing.bmp\"\n", 1, "cannot read file \"missing.bmp\"", "a picture that is not there" },
    { "1 BITMAP \"bad.rsrc\"\n", 1, "a bitmap must be a BMP or PNG file", "a picture in no known format" },
    { "1 VERSIONINFO\nFILEDATE 1\nBEGIN\nEND\n", 2, "unknown version option FILEDATE", "a version option that does not exist" },
    { "1 VERSIONINFO\nFILEVERSION 1, 2, 3, 4, 5\nBEGIN\nEND\n", 2, "a version has at most four parts", "five version parts" },
    { "#define A 1\n#define A 2\n", 2, "A redefined with a different value", "a name given two values" },
    { "#include \"nothere.h\"\n", 1, "cannot find file", "an include that is not there" },
    { "#if 1\n", 1, "unsupported directive #if", "a directive the compiler does not run" },
    { "1 MENU\nBEGIN\n  MENUITEM \"a\", 1\nEND\n1 MENU\nBEGIN\n  MENUITEM \"b\", 2\nEND\n", 5,
      "resource 1 of this type is already defined at", "the same menu id twice" },
};

// Gives each test its own folder for the source, the output and the captured errors.
class CompilerErrorTest : public testing::TestWithParam<BadSource> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = std::filesystem::temp_directory_path() / ("rsrcgen-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    static void write(const std::filesystem::path& path, const std::string& text)
    {
        // Binary mode writes the newlines unchanged. The temporary stream is closed at the end of
        // the statement, so the text is on disk before the compiler starts.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Runs the compiler through the shell and returns the raw status of std::system, where only
    // zero against non-zero matters. Error output goes to errors.txt in the folder, which the
    // tests read afterwards; a second call would overwrite it.
    int compile(const std::filesystem::path& source)
    {
        auto command = std::string(DUVE_RSRCGEN_PYTHON) + " " + duve::testing::inSource(DUVE_RSRCGEN_IN_SOURCE).string() + " --kind program --name Bad --output "
            + (m_folder / "out.cpp").string() + " " + source.string() + " 2> " + (m_folder / "errors.txt").string();
        return std::system(command.c_str());
    }

    std::filesystem::path m_folder;
};

TEST_P(CompilerErrorTest, RefusesWithFileLineAndMessageAndKeepsThePreviousOutput)
{
    const auto& bad = GetParam();
    auto source = m_folder / "bad.rsrc";
    write(source, bad.text);
    // Stands in for the result of an earlier successful run, so that any write to the output
    // shows.
    write(m_folder / "out.cpp", "previous");
    EXPECT_NE(compile(source), 0) << bad.reason;
    // The full prefix is required, for example the source path followed by ":3: unknown menu
    // option BOLD".
    auto expected = source.string() + ":" + std::to_string(bad.line) + ": " + bad.message;
    EXPECT_NE(duve::testing::readWholeText(m_folder / "errors.txt").find(expected), std::string::npos)
        << bad.reason << "\nexpected: " << expected << "\ngot: " << duve::testing::readWholeText(m_folder / "errors.txt");
    // A failed run must neither empty nor replace the file.
    EXPECT_EQ(duve::testing::readWholeText(m_folder / "out.cpp"), "previous") << bad.reason;
}

// Two libraries of one program may carry the same text under the same id; only different texts
// under one id are refused (a case above).
TEST_F(CompilerErrorTest, TheSameTextUnderTheSameIdTwiceCompiles)
{
    // A TEST_F on a parameterised fixture has no parameter, so GetParam must not be called in this
    // test.
    auto source = m_folder / "shared.rsrc";
    write(source, "STRINGTABLE\nBEGIN\n  5 \"Error\"\nEND\nSTRINGTABLE\nBEGIN\n  5 \"Error\"\nEND\n");
    EXPECT_EQ(compile(source), 0) << duve::testing::readWholeText(m_folder / "errors.txt");
}

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BadSource.
void PrintTo(const BadSource& c, std::ostream* os)
{
    *os << c.reason;
}

// The reason "an empty menu" becomes the name AnEmptyMenu, as test names may not contain spaces.
INSTANTIATE_TEST_SUITE_P(MalformedFiles, CompilerErrorTest, testing::ValuesIn(kBadSources), caseName<BadSource>);

} // namespace
