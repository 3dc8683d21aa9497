// The generator's answer to declarations it cannot use: a message naming the file and line,
// a failing exit status, and the previous output left as it was.

#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the declaration generator as a child process on files written into a scratch folder and
// judges it by exit status, error text and the files under gen. A test writes its input with
// write, then calls generate, which fills m_errors for the checks that follow. Status 0 goes with
// a header and a source, status 1 with a message that names file and line. SetUp and TearDown give
// each test a folder of its own, so output of one cannot be seen by another.
class IdlGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = duve::testing::makeScratchFolder("duve-idlgen");
    }
    // GoogleTest calls this after a failed ASSERT in the test body as well.
    void TearDown() override { fs::remove_all(m_root); }

    void write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, closed at the end of the statement, so the text is written
        // out before the generator starts. An existing file is replaced, which lets a test write
        // the same name twice.
        std::ofstream(m_root / name) << text;
    }

    // Runs the generator on name; the exit status, with its messages in m_errors.
    int generate(const std::string& name)
    {
        fs::path errors = m_root / "errors.txt";
        // The shell sends stderr to errors.txt and truncates it first, so m_errors holds the
        // messages of the latest run alone.
        std::string command = std::string(DUVE_PYTHON) + " " + duve::testing::inSource(DUVE_IDLGEN_IN_SOURCE).string() + " --root " + m_root.string()
            + " --generated " + (m_root / "gen").string() + " " + (m_root / name).string() + " 2> " + errors.string();
        int status = std::system(command.c_str());
        m_errors = duve::testing::readWholeText(errors);
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 gives 256.
        // A child ended by a signal gives -1 here, which matches neither the 0 nor the 1 that the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path m_root;
    std::string m_errors;
};

// Complete on its own and ending in a newline, so a test can append further blocks to it.
const char* const kGood = R"(library Good
    uuid {11111111-2222-3333-4444-555555555555}
    version 1.0
end
interface IGood {11111111-2222-3333-4444-555555555556} : IDispatch dual
    propget 1 Value ([out, retval] long* pVal)
end
)";

TEST_F(IdlGenTest, GoodDeclarationsGiveAHeaderAndASource)
{
    write("Good.idl", kGood);
    EXPECT_EQ(generate("Good.idl"), 0) << m_errors;
    EXPECT_TRUE(fs::exists(m_root / "gen" / "Good.h"));
    EXPECT_TRUE(fs::exists(m_root / "gen" / "Good.cpp"));
}

// A class the library declares noncreatable is listed in the source, for the loaded module's
// lifetime; the others are not.
TEST_F(IdlGenTest, NoncreatableCoclassesAreListedBySource)
{
    write("Good.idl", std::string(kGood) + "coclass Made {11111111-2222-3333-4444-555555555560} noncreatable\n"
                                           "    default interface IGood\nend\n"
                                           "coclass Open {11111111-2222-3333-4444-555555555561}\n"
                                           "    default interface IGood\nend\n");
    ASSERT_EQ(generate("Good.idl"), 0) << m_errors;
    const std::string text = duve::testing::readWholeText(m_root / "gen" / "Good.cpp");
    // The text searched for has the closing brace right after CLSID_Made, so a list that also
    // named Open would not match.
    EXPECT_NE(text.find("const NoncreatableClasses Good_noncreatable{CLSID_Made};"), std::string::npos) << text;
}

TEST_F(IdlGenTest, BadDeclarationsAreReportedWithTheirLine)
{
    const std::string head = "interface IBad {11111111-2222-3333-4444-555555555557} : IDispatch dual\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"an unknown type", head + "    method 1 Go([in] widget w)\nend\n", "Bad.idl:2: unknown type 'widget'"},
        {"a block without end", head + "    method 1 Go()\n", "Bad.idl:1: 'IBad' has no 'end'"},
        {"a malformed GUID", "interface IBad {1111-2222} : IDispatch\nend\n", "Bad.idl:1: malformed GUID '{1111-2222}'"},
        {"a dispinterface member without identifier", "dispinterface DBad {11111111-2222-3333-4444-555555555557}\n"
            "    method Go()\nend\n", "Bad.idl:2: 'Go' needs a dispatch identifier"},
        {"a retval before another parameter", head + "    method 1 Go([out, retval] long* a, [in] long b)\nend\n",
            "Bad.idl:2: retval parameter 'a' must come last"},
        {"one identifier for two names", head + "    method 1 Go()\n    method 1 Stop()\nend\n",
            "Bad.idl:3: dispatch identifier 1 is used by 'Go' and 'Stop'"},
        {"an unknown base", "interface IBad {11111111-2222-3333-4444-555555555557} : IWhat\nend\n",
            "Bad.idl:1: unknown base interface 'IWhat'"},
        {"a dual interface off IUnknown", "interface IBad {11111111-2222-3333-4444-555555555557} : IUnknown dual\nend\n",
            "Bad.idl:1: dual interface 'IBad' must derive from IDispatch"},
        {"an in-out parameter", head + "    method 1 Go([in, out] long* a)\nend\n",
            "Bad.idl:2: parameter 'a': in-out parameters are not supported"},
        {"an out parameter by value", head + "    method 1 Go([out] long a)\nend\n",
            "Bad.idl:2: parameter 'a' of type 'long' must be a pointer to its value"},
        {"a propget without result", head + "    propget 1 Value([in] long a)\nend\n",
            "Bad.idl:2: propget 'Value' needs an [out, retval] parameter"},
        {"a missing import", "import \"Nowhere.idl\"\n", "Bad.idl:1: cannot find imported file 'Nowhere.idl'"},
        {"an import of itself", "import \"Bad.idl\"\n", "Bad.idl:1: import cycle through 'Bad.idl'"},
        {"a member twice", head + "    method 1 Go()\n    method 1 Go()\nend\n", "Bad.idl:3: 'Go' is declared twice"},
        {"stray text", "coclass\n", "Bad.idl:1: expected a coclass name"},
        {"an unknown coclass attribute", "coclass Bad {11111111-2222-3333-4444-555555555557} hidden\nend\n",
            "Bad.idl:1: a coclass takes no attribute but noncreatable"},
        {"an unclosed parameter list", head + "    method 1 Go([in] long a,\nend\n", "Bad.idl:2: unclosed '('"},
    };
    for (const Case& c : cases) {
        write("Bad.idl", c.text);
        EXPECT_EQ(generate("Bad.idl"), 1) << c.what;
        // Looks for the message anywhere in the output, so text around it, such as a folder before
        // the file name, does not matter.
        EXPECT_NE(m_errors.find(c.message), std::string::npos) << c.what << ": " << m_errors;
        // The rounds of this loop share gen, so a header written by one case would also fail those
        // after it.
        EXPECT_FALSE(fs::exists(m_root / "gen" / "Bad.h")) << c.what;
    }
}

TEST_F(IdlGenTest, SourceHeaderOfTheSameNameIsRefused)
{
    write("Good.idl", kGood);
    // Lies beside Good.idl and not in gen. The declarations are the ones accepted in other tests,
    // so the refusal comes from this file alone.
    write("Good.h", "#pragma once\n");
    EXPECT_EQ(generate("Good.idl"), 1);
    EXPECT_NE(m_errors.find("Good.idl:1: the source header Good.h would hide the generated one"), std::string::npos)
        << m_errors;
}

TEST_F(IdlGenTest, FailedRunLeavesThePreviousOutput)
{
    write("Good.idl", kGood);
    ASSERT_EQ(generate("Good.idl"), 0) << m_errors;
    // The time is kept as well as the text, because rewriting the same content would change only
    // the time.
    auto before = fs::last_write_time(m_root / "gen" / "Good.h");
    const std::string text = duve::testing::readWholeText(m_root / "gen" / "Good.h");

    // The good declarations come first and the broken one last, so output written before the whole
    // input is checked would show up below.
    write("Good.idl", std::string(kGood) + "interface IBroken {bad}\n");
    EXPECT_EQ(generate("Good.idl"), 1);
    EXPECT_EQ(duve::testing::readWholeText(m_root / "gen" / "Good.h"), text);
    EXPECT_EQ(fs::last_write_time(m_root / "gen" / "Good.h"), before);
}

} // namespace
