// The log as the viewer receives it: lines cut at line feeds, the indent markers, the entries of
// each kind, and what the unexpected-exception handler logs and lets go on.

#include "BayScoutTestSupport.h"

#include "services/BayScout/CDBCException.h"
#include "services/BayScout/CForeignException.h"
#include "services/BayScout/CSEH_Exception.h"
#include "services/BayScout/ExceptionLog.h"
#include "services/BayScout/FrameworkMarker.h"
#include "services/BayScout/LogViewerProtocol.h"
#include "services/BayScout/LogWriter.h"

#include <regex>
#include <stdexcept>
#include <typeinfo>

#include <unistd.h>

namespace bayscout_test {
namespace {

using namespace ReraError;

const std::string kRule(51, '=');

std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string computerLine()
{
    // Zero-filled and passed with one byte less than its size, so the name is terminated even if
    // it is cut.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    // The name is cut to 15 characters, the longest Windows computer name:
    // "build-machine-number-7" is expected as "build-machine-n". The thread is the caller's, so
    // the expected lines must be built in the thread that logs.
    return "\tComputer = '" + std::string(name).substr(0, 15) + "', Process = '" + hex(::getpid()) + "', Thread = '"
        + hex(::gettid()) + "'";
}

// An entry names the file of the statement that reported it: the handler's file for what
// OnUnexpected logs, this file where a test calls LogException itself.
constexpr char kHandlerFile[] = "services/BayScout/ExceptionLog.cpp";
constexpr char kThisFile[] = "services/BayScout/tests/ExceptionLogTest.cpp";

// The lines of one entry; the file line is checked for the file of the reporting statement, with
// whatever line number it has.
std::vector<std::string> entry(const std::string& title, const std::vector<std::string>& details,
    const std::string& comment, const std::string& file = kHandlerFile)
{
    // An entry has nine fixed lines plus its details, with the title at index 2. Two details
    // therefore make 11 lines, the number the contract test counts.
    std::vector<std::string> lines{"", kRule, title, kRule};
    lines.insert(lines.end(), details.begin(), details.end());
    lines.push_back("\tDevelopper's comment = '" + comment + "'");
    // FILE is a mark for expectLines and is never compared as text.
    lines.push_back("FILE " + file);
    lines.push_back(computerLine());
    lines.push_back(kRule);
    lines.push_back("");
    return lines;
}

void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    // Stops here on a different number of lines, since the loop indexes both lists by the same
    // position.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].starts_with("FILE ")) {
            const std::string prefix = "\tFile = '" + expected[i].substr(5) + "', Line = '";
            // The prefix is tested first, so substr cannot start beyond the end of a shorter line.
            // The rest must be digits and a closing quote, such as 531'.
            EXPECT_TRUE(actual[i].starts_with(prefix) && std::regex_match(actual[i].substr(prefix.size()), std::regex("[0-9]+'")))
                << actual[i];
        } else
            EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    }
}

class ExceptionLog : public ::testing::Test {
protected:
    // Makes up for what an earlier test left behind, such as a stopped writer. The sink, being a
    // member, already exists at this point, so a viewer answers from the first text on.
    void SetUp() override { StartLogViewer(); }

    ViewerSink m_sink;
};

TEST_F(ExceptionLog, TextsAreCutAtLineFeeds)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
        const char* why;
    } cases[] = {
        {"a\n\nb", {"a", "", "b"}, "two line feeds give an empty line"},
        {"a\n", {"a"}, "nothing after the last line feed"},
        {"\na", {"", "a"}, "a line feed at the start"},
        {"", {}, "no text, no message"},
    };
    for (const auto& c : cases) {
        // Without this the lines of the earlier cases would be counted again. The message
        // announcing the library does not disturb the first case, because lines() returns line
        // messages only.
        m_sink.clear();
        SendLogText(c.text);
        EXPECT_EQ(m_sink.lines(), c.lines) << c.why;
    }
}

TEST_F(ExceptionLog, TheViewerHearsOfTheLibraryOnceBeforeItsFirstLineAndAtItsEnd)
{
    SendLogText("first");
    SendLogText("second");
    StopLogViewer();
    const auto messages = m_sink.messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].dwData, bayscout::kLibraryOpened);
    EXPECT_TRUE(messages[0].bytes.empty());
    EXPECT_EQ(messages[1].dwData, bayscout::kLogLine);
    EXPECT_EQ(messages[2].dwData, bayscout::kLogLine);
    EXPECT_EQ(messages[3].dwData, bayscout::kLibraryClosing);
    SendLogText("after the end");
    EXPECT_EQ(m_sink.messages().size(), 4u) << "a stopped writer sends nothing";
}

TEST_F(ExceptionLog, IndentMarkersIndentTheTextsAfterThem)
{
    // The level belongs to the shared writer and may not be zero here, so the expected lines are
    // built relative to it.
    const int before = LogWriter::instance().IndentLevel();
    LogPrintf("<<open %d", 1);
    LogPrintf("inside");
    LogPrintf(">>close");
    LogPrintf("after");
    // A negative level is clamped, because it would turn into a huge length for the string of
    // tabs.
    const std::string outer(static_cast<std::size_t>(std::max(before, 0)), '\t');
    // The opening marker is written before the indent grows and the closing marker after it has
    // shrunk, so both stand at the outer level.
    EXPECT_EQ(m_sink.lines(), (std::vector<std::string>{outer + "<<open 1", outer + "\tinside", outer + ">>close",
                                  outer + "after"}));
    EXPECT_EQ(LogWriter::instance().IndentLevel(), before);
}

TEST_F(ExceptionLog, LongTextsAreCutAt1023Characters)
{
    LogPrintf("%s", std::string(2000, 'x').c_str());
    // The 977 characters beyond the limit are dropped and do not follow as a second line.
    ASSERT_EQ(m_sink.lines().size(), 1u);
    EXPECT_EQ(m_sink.lines()[0].size(), 1023u);
}

TEST_F(ExceptionLog, EachKindOfEntry)
{
    const CSEH_Exception fault(0xC0000094);
    LogException(fault, "Base exception");
    expectLines(m_sink.lines(),
        entry(" EXCEPTION LOG (CBaseException-derived):",
            {"\tError Code = 0x0", "\tError Message = '" + std::string(fault.what()) + "'"}, "Base exception",
            kThisFile));

    m_sink.clear();
    const CDBCException contract("index in range");
    LogException(contract, "DBC failure");
    expectLines(m_sink.lines(),
        entry(" EXCEPTION LOG (CDBCException-derived):", {"\tError Code = 0x0", "\tError Message = 'index in range'"},
            "DBC failure", kThisFile));

    m_sink.clear();
    LogException(frameworkMarker(), "marked");
    // The marker has no message, so this entry has a single detail line.
    expectLines(m_sink.lines(), entry(" EXCEPTION LOG (...):", {"\tError Code = 0x0"}, "marked", kThisFile));

    m_sink.clear();
    LogException(std::out_of_range("position 9"), "outside");
    expectLines(m_sink.lines(),
        entry(" EXCEPTION LOG (Foreign to framework):",
            {"\tError Code = 0x0", "\tExceptionClassCode = 0x0", "\tError Message = 'position 9'"}, "outside",
            kThisFile));
}

// What leaves the handler, for a thrown value.
template <class Thrown>
std::exception_ptr throughTheHandler(const Thrown& thrown)
{
    try {
        try {
            throw thrown;
        } catch (...) {
            // Called inside the catch block, because the handler works on the exception being
            // handled. What it throws passes the inner try and is kept by the outer one; a null
            // result would mean that it returned.
            OnUnexpected();
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST_F(ExceptionLog, AForeignExceptionIsLoggedTwiceAndLeavesAsACForeignException)
{
    auto leaving = throughTheHandler(std::runtime_error("sensor timeout"));
    auto expected = entry(" EXCEPTION LOG (Foreign to framework):",
        {"\tError Code = 0x0", "\tExceptionClassCode = 0x0", "\tError Message = 'sensor timeout'"},
        "Exception Translated in the unexpected handler");
    // The translated exception is logged again under its new type, so 12 foreign lines are
    // followed by 11 more.
    const auto second = entry(" EXCEPTION LOG (CBaseException-derived):",
        {"\tError Code = 0x0", "\tError Message = 'sensor timeout'"}, "Foreign exception");
    expected.insert(expected.end(), second.begin(), second.end());
    expectLines(m_sink.lines(), expected);
    try {
        std::rethrow_exception(leaving);
    } catch (const CForeignException& e) {
        EXPECT_STREQ(e.what(), "sensor timeout");
    } catch (...) {
        ADD_FAILURE() << "a standard exception left the handler as something else than a CForeignException";
    }
}

TEST_F(ExceptionLog, AStructuredExceptionLeavesAsAPlainCBaseExceptionWithItsMessage)
{
    const CSEH_Exception fault(0xC0000005);
    auto leaving = throughTheHandler(fault);
    expectLines(m_sink.lines(),
        entry(" EXCEPTION LOG (CBaseException-derived):",
            {"\tError Code = 0x0", "\tError Message = '" + std::string(fault.what()) + "'"}, "Base exception"));
    try {
        std::rethrow_exception(leaving);
    } catch (const CBaseException& e) {
        // The catch clause would also accept a CSEH_Exception, so the object's actual type is
        // compared.
        EXPECT_EQ(typeid(e), typeid(CBaseException));
        EXPECT_STREQ(e.what(), fault.what());
    }
}

TEST_F(ExceptionLog, AContractFailureIsLoggedAndRethrownAsItIs)
{
    auto leaving = throughTheHandler(CDBCException("non-null"));
    EXPECT_EQ(m_sink.lines().size(), 11u);
    EXPECT_EQ(m_sink.lines()[2], " EXCEPTION LOG (CDBCException-derived):");
    EXPECT_THROW(std::rethrow_exception(leaving), CDBCException);
}

TEST_F(ExceptionLog, AnythingElseLeavesAsABadExceptionUnlogged)
{
    // An int belongs to none of the framework's kinds and is no standard exception either.
    auto leaving = throughTheHandler(42);
    EXPECT_TRUE(m_sink.lines().empty());
    try {
        std::rethrow_exception(leaving);
    } catch (const std::bad_exception& e) {
        EXPECT_STREQ(e.what(), "bad exception");
    }
}

TEST(ExceptionLogWithoutViewer, TheHandlerStillTranslates)
{
    // There is no sink in this test, so no window answers and the entries go nowhere; the
    // translation must not depend on them.
    StartLogViewer();
    auto leaving = throughTheHandler(std::logic_error("no viewer"));
    EXPECT_THROW(std::rethrow_exception(leaving), CForeignException);
}

} // namespace
} // namespace bayscout_test
