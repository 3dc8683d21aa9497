/*
 * Runs the CeRapi client calls against a RapiServer in the same process, over the device's local
 * socket, and checks replies, streams, refusals and the files beside the socket. setDevice picks
 * the device for the calls that follow, so the tests that make calls take a device of their own
 * and put the default back at their end. The fixture registers entry points but starts nothing: a
 * test calls start itself, then goes through invokeBlock for block mode or openStream for stream
 * mode. The tests outside the fixture cover racing agents, agents that break off a call, local
 * memory and the wire format.
 */
#include "platform/rapi/Rapi.h"

#include "platform/com/SocketAddress.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/rapi/AgentFiles.h"
#include "platform/rapi/RapiServer.h"
#include "platform/rapi/RapiWire.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/PeerCheck.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr char16_t kLibrary[] = u"DeviceAgent";

// The process id keeps parallel runs of the tests apart and the test's name keeps tests of one run
// apart, as in test-4242-RapiTest.StreamCarriesBytesBothWays. It works only while a test is
// running, since otherwise there is no current test info. Widening char by char is right because
// the name is plain ASCII.
std::u16string deviceForThisTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string("test-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "."
        + info->name();
    return std::u16string(name.begin(), name.end());
}

// A request as the desktop sends it: from the local heap, freed by the caller after the call;
// no buffer at all when there is nothing to send.
struct Request {
    explicit Request(const Bytes& bytes)
        : size(DWORD(bytes.size())), buffer(bytes.empty() ? nullptr : static_cast<BYTE*>(LocalAlloc(LPTR, bytes.size())))
    {
        if (buffer)
            std::memcpy(buffer, bytes.data(), bytes.size());
    }
    // For an empty request this frees null, which LocalFree accepts, as RapiLocalMemory checks.
    ~Request() { LocalFree(buffer); }
    DWORD size;
    BYTE* buffer;
};

// replyIsNull is kept apart from reply because an empty vector alone cannot tell a null buffer
// from a buffer of no bytes.
struct BlockResult {
    HRESULT hr = E_FAIL;
    Bytes reply;
    bool replyIsNull = false;
};

// Makes one block-mode call; the null stream argument is what selects that mode. The reply is
// copied out before its buffer is freed, so the result owns all it holds.
BlockResult invokeBlock(std::u16string_view library, std::u16string_view entryPoint, const Bytes& request)
{
    Request input(request);
    // Both outputs start with values that no call would return. A call that left them untouched
    // would show as a reply that is not null, where zeros would hide it.
    DWORD outputSize = 123;
    BYTE* output = reinterpret_cast<BYTE*>(&outputSize);
    BlockResult result;
    result.hr = CeRapiInvoke(std::u16string(library).c_str(), std::u16string(entryPoint).c_str(), input.size,
        input.buffer, &outputSize, &output, nullptr, 0);
    result.replyIsNull = output == nullptr;
    if (output)
        result.reply.assign(output, output + outputSize);
    // The reply buffer belongs to the caller and comes from the local heap, so it is freed here
    // whatever the status was; a failing call may bring one too.
    EXPECT_EQ(LocalFree(output), nullptr);
    return result;
}

// Passing the address of a stream pointer selects stream mode. The caller must release the stream
// it gets; a refused call leaves it null and puts the reason in hr.
IRAPIStream* openStream(std::u16string_view entryPoint, HRESULT& hr)
{
    DWORD outputSize = 0;
    BYTE* output = nullptr;
    IRAPIStream* stream = nullptr;
    hr = CeRapiInvoke(kLibrary, std::u16string(entryPoint).c_str(), 0, nullptr, &outputSize, &output, &stream, 0);
    return stream;
}

// The server is built with its entry points but not started, so that a test can also look at the
// time before an agent exists, or start one with a description.
class RapiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rapi::setDevice(m_device);
        // Answers the status the request's first byte names, with the request's bytes reversed.
        m_server.addBlockEntryPoint(u"Rapi_Reverse", [](const Bytes& request) {
            rapi::RapiServer::BlockReply reply;
            reply.status = request.empty() ? S_OK : HRESULT(request[0] == 1 ? S_FALSE : request[0] == 2 ? E_FAIL : S_OK);
            // The reply has the request's length, so {2, 9, 8} comes back as {8, 9, 2} with
            // E_FAIL, and an empty request gives an empty reply.
            reply.reply.assign(request.rbegin(), request.rend());
            return reply;
        });
        // Echoes byte by byte until a read fails or 0xFF arrives. The 0xFF is not sent back, so a
        // test must not wait for its echo.
        m_server.addStreamEntryPoint(u"Rapi_Echo", [](const Bytes&, IRAPIStream* stream) {
            std::uint8_t byte = 0;
            while (SUCCEEDED(stream->Read(&byte, 1, nullptr)) && byte != 0xFF)
                stream->Write(&byte, 1, nullptr);
        });
        // Returning from the entry point is what closes the agent's end: the client gets two bytes
        // and then the end of the stream.
        m_server.addStreamEntryPoint(u"Rapi_ShortThenClose", [](const Bytes&, IRAPIStream* stream) {
            const std::uint8_t half[2] = {0x12, 0x34};
            stream->Write(half, 2, nullptr);
        });
        // The status of the read is handed to the test through the promise. A promise takes one
        // value only, so a test may open this entry point just once.
        m_server.addStreamEntryPoint(u"Rapi_WaitForClose", [this](const Bytes&, IRAPIStream* stream) {
            std::uint8_t byte = 0;
            m_closeSeen.set_value(stream->Read(&byte, 1, nullptr));
        });
    }

    void TearDown() override
    {
        // Some tests have stopped the server already and some never started it, so stop has to
        // accept both. The device is reset afterwards because the setting outlives the fixture.
        m_server.stop();
        rapi::setDevice(rapi::kDefaultDevice);
    }

    // Declared before m_server, whose initialiser reads it; members are built in the order of
    // their declaration.
    std::u16string m_device = deviceForThisTest();
    rapi::RapiServer m_server {m_device, kLibrary};
    std::promise<HRESULT> m_closeSeen;
};

// What the server says it serves lies beside its socket from before a client can reach it until it
// no longer answers; what a server that died left there (a socket nobody listens on, its text) is
// taken over.
TEST_F(RapiTest, WhatTheServerServesIsBesideItsSocketWhileItServes)
{
    std::filesystem::path socketPath;
    ASSERT_EQ(rapi::deviceSocketPath(m_device, socketPath), S_OK);
    sockaddr_un address;
    ASSERT_TRUE(duve::socketAddress(socketPath, address));
    const int dead = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Binding creates the socket file and closing the descriptor does not remove it, so a file
    // stays behind that refuses connections, just as after a crash.
    ASSERT_EQ(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(dead);
    ASSERT_EQ(rapi::describeAgent(m_device, "the link of a server that died"), S_OK);

    ASSERT_EQ(m_server.start("the link span-80km"), S_OK);
    EXPECT_EQ(rapi::agentDescription(m_device), "the link span-80km");
    EXPECT_EQ(invokeBlock(kLibrary, u"Rapi_Reverse", {0}).hr, S_OK);
    m_server.stop();
    EXPECT_EQ(rapi::agentDescription(m_device), std::nullopt);
    // The same call that was answered before the stop now finds no agent, which shows that the
    // socket no longer accepts anyone.
    EXPECT_EQ(invokeBlock(kLibrary, u"Rapi_Reverse", {0}).hr, HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED));
}

// A place beside the device's socket that the server cannot use is refused with an error object
// naming it and why, and the server leaves nothing behind: the next one serves once it is cleared.
TEST_F(RapiTest, APlaceTheServerCannotUseIsNamedWithTheReason)
{
    std::filesystem::path socketPath;
    ASSERT_EQ(rapi::deviceSocketPath(m_device, socketPath), S_OK);
    // Each suffix is added to the socket's own path, so the empty one stands for the socket
    // itself. The second text is how the error description must introduce that path.
    const struct {
        const char* suffix;
        const char* named;
    } cases[] = {
        {"", "the device's socket "},
        {".serving", "the device's lock file "},
        {".serves", "the file of what the agent serves "},
    };
    for (const auto& c : cases) {
        const std::filesystem::path blocked = socketPath.string() + c.suffix;
        // A folder with something in it can be neither opened for writing nor unlinked like a
        // stale file, so start cannot clear it away and must report EISDIR.
        std::filesystem::create_directories(blocked / "in-the-way");
        // Empties the thread's error object, so that the description taken below can only come
        // from this start.
        SetErrorInfo(0, nullptr);
        rapi::RapiServer server(m_device, kLibrary);
        EXPECT_EQ(server.start("the default platform"), E_ACCESSDENIED) << c.named;
        const std::string said = com_testing::takeThreadError().description;
        EXPECT_NE(said.find(c.named + blocked.string() + " cannot be"), std::string::npos) << said;
        EXPECT_NE(said.find(std::strerror(EISDIR)), std::string::npos) << said;
        std::filesystem::remove_all(blocked);
        // The same server object is started again after its failure, so a failed start must give
        // back whatever it had already taken, such as the lock file when only the last place was
        // blocked.
        EXPECT_EQ(server.start("the default platform"), S_OK) << c.named;
        server.stop();
    }
}

TEST_F(RapiTest, BlockModeDeliversTheReplyAndTheEntryPointsStatus)
{
    ASSERT_EQ(m_server.start(), S_OK);
    struct Case {
        const char* what;
        Bytes request;
        HRESULT status;
    };
    const Case cases[] = {
        {"success with a reply", {0, 0xA1, 0xB2, 0xC3}, S_OK},
        {"another success code passes through", {1, 7}, S_FALSE},
        {"a failure still brings its reply", {2, 9, 8}, E_FAIL},
        {"a request of one byte", {0}, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockResult result = invokeBlock(kLibrary, u"Rapi_Reverse", c.request);
        EXPECT_EQ(result.hr, c.status);
        // The reply is compared for the E_FAIL case as well: the agent's status and its reply
        // travel together, and a failing status does not drop the buffer.
        EXPECT_EQ(result.reply, Bytes(c.request.rbegin(), c.request.rend()));
    }
}

TEST_F(RapiTest, EmptyReplyLeavesNoBufferAndZeroSize)
{
    ASSERT_EQ(m_server.start(), S_OK);
    const BlockResult result = invokeBlock(kLibrary, u"Rapi_Reverse", {});
    EXPECT_EQ(result.hr, S_OK);
    // This proves something only because invokeBlock passes in a pointer that is not null: the
    // call itself must have cleared it.
    EXPECT_TRUE(result.replyIsNull);
}

TEST_F(RapiTest, UnknownLibraryOrEntryPointIsRefusedByName)
{
    ASSERT_EQ(m_server.start(), S_OK);
    struct Case {
        const char* what;
        std::u16string library;
        std::u16string entryPoint;
        HRESULT expected;
    };
    const Case cases[] = {
        {"unknown entry point", kLibrary, u"Rapi_Missing", HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)},
        {"stream entry point called in block mode", kLibrary, u"Rapi_Echo", HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)},
        {"entry point names keep their case", kLibrary, u"rapi_reverse", HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)},
        {"unknown library", u"OtherAgent", u"Rapi_Reverse", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
        {"library names ignore case", u"deviceagent", u"Rapi_Reverse", S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first byte 0 makes Rapi_Reverse answer S_OK, so a failure seen here comes from
        // looking up the names and not from the entry point.
        const BlockResult result = invokeBlock(c.library, c.entryPoint, {0, 5});
        EXPECT_EQ(result.hr, c.expected);
        if (FAILED(c.expected)) {
            EXPECT_TRUE(result.replyIsNull);
        }
    }
    HRESULT hr = S_OK;
    // The reverse of the Rapi_Echo case above: an entry point is found only in the mode it was
    // registered for, and the refusal is the same as for an unknown name.
    EXPECT_EQ(openStream(u"Rapi_Reverse", hr), nullptr);
    EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)) << "block entry point called in stream mode";
}

TEST_F(RapiTest, WithoutAgentCallsFailAndTheInitialisationNeverCompletes)
{
    const BlockResult result = invokeBlock(kLibrary, u"Rapi_Reverse", {0});
    EXPECT_EQ(result.hr, HRESULT_FROM_WIN32(ERROR_NOT_CONNECTED));
    EXPECT_TRUE(result.replyIsNull);

    // The caller's own time-out is what tells it that no device is there.
    RAPIINIT init {sizeof(RAPIINIT), nullptr, S_OK};
    // The call returns at once with S_OK although no agent runs; only the event it puts into
    // heRapiInit tells when the connection is there.
    ASSERT_EQ(CeRapiInitEx(&init), S_OK);
    EXPECT_EQ(WaitForSingleObject(init.heRapiInit, 300), WAIT_TIMEOUT);
    // Each successful CeRapiInitEx needs its CeRapiUninit. One left open would make the unbalanced
    // CeRapiUninit of a later test in the same process succeed.
    EXPECT_EQ(CeRapiUninit(), S_OK);
}

TEST_F(RapiTest, InitialisationCompletesOnceTheAgentStarts)
{
    // hrRapiInit starts as E_FAIL, so the S_OK checked below must have been written when the
    // initialisation completed.
    RAPIINIT init {sizeof(RAPIINIT), nullptr, E_FAIL};
    ASSERT_EQ(CeRapiInitEx(&init), S_OK);
    ASSERT_EQ(m_server.start(), S_OK);
    // The limit is there only to end a hanging test; the wait returns as soon as the started agent
    // is noticed.
    ASSERT_EQ(WaitForSingleObject(init.heRapiInit, duve::testing::kHangLimitMs), WAIT_OBJECT_0);
    EXPECT_EQ(init.hrRapiInit, S_OK);
    EXPECT_EQ(CeRapiUninit(), S_OK);
}

TEST_F(RapiTest, InitialisationArgumentsAndUnbalancedEndAreRefused)
{
    RAPIINIT wrongSize {sizeof(RAPIINIT) + 1, nullptr, S_OK};
    EXPECT_EQ(CeRapiInitEx(&wrongSize), E_INVALIDARG);
    EXPECT_EQ(CeRapiInitEx(nullptr), E_INVALIDARG);
    // Neither refused call above counts as an initialisation, so there is nothing to end.
    EXPECT_EQ(CeRapiUninit(), E_FAIL);
}

TEST_F(RapiTest, StreamCarriesBytesBothWays)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HRESULT hr = E_FAIL;
    IRAPIStream* stream = openStream(u"Rapi_Echo", hr);
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(stream, nullptr);
    // The values stay below 0xFF, which would end the echo instead of coming back.
    const std::uint8_t sent[] = {1, 2, 3, 250};
    ULONG written = 0;
    ASSERT_EQ(stream->Write(sent, sizeof sent, &written), S_OK);
    EXPECT_EQ(written, sizeof sent);
    std::uint8_t echoed[4] = {};
    ULONG read = 0;
    // The agent writes the echo one byte at a time, yet a single read of four must return all
    // four: Read waits for the full count and does not stop at the first bytes that arrive.
    ASSERT_EQ(stream->Read(echoed, sizeof echoed, &read), S_OK);
    EXPECT_EQ(read, sizeof echoed);
    EXPECT_EQ(0, std::memcmp(sent, echoed, sizeof sent));
    stream->Release();
}

TEST_F(RapiTest, DesktopClosingItsStreamEndsTheAgentsRead)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HRESULT hr = E_FAIL;
    IRAPIStream* stream = openStream(u"Rapi_WaitForClose", hr);
    ASSERT_NE(stream, nullptr);
    stream->Release();
    // Waits until the agent's thread has stored the status of its read, which may be some time
    // after Release has returned.
    EXPECT_EQ(m_closeSeen.get_future().get(), STG_E_READFAULT);
}

TEST_F(RapiTest, AgentClosingItsStreamFailsTheDesktopsReadsForGood)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HRESULT hr = E_FAIL;
    IRAPIStream* stream = openStream(u"Rapi_ShortThenClose", hr);
    ASSERT_NE(stream, nullptr);
    std::uint8_t code[4] = {};
    // Starts at a value no four-byte read can give, so the 2 below shows that the count is written
    // even when the read fails.
    ULONG read = 99;
    EXPECT_EQ(stream->Read(code, sizeof code, &read), STG_E_READFAULT) << "a short read is a failure";
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(code[0], 0x12);
    EXPECT_EQ(code[1], 0x34);
    // The reader that tries again does not spin on an ended stream.
    EXPECT_EQ(stream->Read(code, sizeof code, &read), STG_E_READFAULT);
    EXPECT_EQ(read, 0u);
    stream->Release();
}

TEST_F(RapiTest, StoppingTheAgentEndsAnOpenStream)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HRESULT hr = E_FAIL;
    IRAPIStream* stream = openStream(u"Rapi_Echo", hr);
    ASSERT_NE(stream, nullptr);
    // The echo is waiting in its read at this point, so stop has to end that read for the entry
    // point to return. The client's stream stays a valid object and still has to be released.
    m_server.stop();
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1, nullptr), STG_E_READFAULT);
    stream->Release();
}

TEST_F(RapiTest, ReadTimeOutLeavesTheStreamUsable)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HRESULT hr = E_FAIL;
    IRAPIStream* stream = openStream(u"Rapi_Echo", hr);
    ASSERT_NE(stream, nullptr);
    // Nothing has been sent, so the echo stays silent and the read must run into the limit of 20
    // ms.
    ASSERT_EQ(stream->SetRapiStat(STREAM_TIMEOUT_READ, 20), S_OK);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1, nullptr), HRESULT_FROM_WIN32(ERROR_TIMEOUT));
    const std::uint8_t sent = 42;
    // Takes the short limit away again; with it, the last read could fail merely because the echo
    // needed longer than 20 ms.
    ASSERT_EQ(stream->SetRapiStat(STREAM_TIMEOUT_READ, 0), S_OK);
    ASSERT_EQ(stream->Write(&sent, 1, nullptr), S_OK);
    EXPECT_EQ(stream->Read(&byte, 1, nullptr), S_OK);
    EXPECT_EQ(byte, sent);
    stream->Release();
}

TEST_F(RapiTest, SocketLivesInAFolderOnlyItsUserCanEnter)
{
    ASSERT_EQ(m_server.start(), S_OK);
    std::filesystem::path path;
    ASSERT_EQ(rapi::deviceSocketPath(m_device, path), S_OK);
    struct stat folder {};
    ASSERT_EQ(::stat(path.parent_path().c_str(), &folder), 0);
    // The folder's mode must match exactly, while for the socket it is enough that group and
    // others have no bits: 0600 & 077 is 0, but 0660 & 077 would leave 060.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, ::geteuid());
    struct stat socket {};
    ASSERT_EQ(::stat(path.c_str(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 077, 0u);
}

// The second is refused before it touches what the first one keeps beside its socket.
TEST_F(RapiTest, SecondAgentForTheSameDeviceIsRefused)
{
    ASSERT_EQ(m_server.start("the default platform"), S_OK);
    {
        // The inner scope destroys the refused server before the checks that follow, so they also
        // show that its destructor leaves the first agent's socket and description alone.
        rapi::RapiServer second(m_device, kLibrary);
        EXPECT_EQ(second.start("the link span-80km"), HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS));
    }
    EXPECT_EQ(invokeBlock(kLibrary, u"Rapi_Reverse", {0}).hr, S_OK) << "the first agent still serves";
    EXPECT_EQ(rapi::agentDescription(m_device), "the default platform");
}

TEST_F(RapiTest, AgentRefusesAPeerOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    ASSERT_EQ(m_server.start(), S_OK);
    std::filesystem::path path;
    ASSERT_EQ(rapi::deviceSocketPath(m_device, path), S_OK);
    // The same invocation is made as the agent's own user below and is answered there, so the
    // missing answer is due to who connects and not to what is sent.
    const Bytes frame = rapi::encodeInvocation({rapi::InvokeMode::Block, kLibrary, u"Rapi_Reverse", {0, 1}});
    EXPECT_FALSE(duve::testing::answersAnotherUser(path, frame));
    EXPECT_EQ(invokeBlock(kLibrary, u"Rapi_Reverse", {0, 1}).hr, S_OK) << "the user's own calls are still served";
}

// An agent that takes one invocation and then answers only the given bytes before it goes away.
void serveOnceWith(const std::filesystem::path& socketPath, const Bytes& answer)
{
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address;
    // An ASSERT in this helper returns from the helper only, which is why it returns void; the
    // calling test goes on with its next case.
    ASSERT_TRUE(duve::socketAddress(socketPath, address));
    ::unlink(socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // The socket is already listening when the thread starts, so the client's connect succeeds
    // even if it comes before accept.
    std::thread agent([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        std::uint8_t header[4] = {};
        ::recv(connection, header, sizeof header, MSG_WAITALL);
        // The length comes first, lowest byte first: {10, 1, 0, 0} means 10 + 256 = 266 bytes.
        // Three of its four bytes are enough for these small requests.
        std::vector<std::uint8_t> frame(header[0] | (header[1] << 8) | (header[2] << 16));
        ::recv(connection, frame.data(), frame.size(), MSG_WAITALL);
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
    });
    EXPECT_EQ(invokeBlock(kLibrary, u"Rapi_Reverse", {0, 1}).hr, RPC_E_DISCONNECTED);
    // The thread uses the listener and the answer by reference, so it must end before the function
    // closes the one and returns.
    agent.join();
    ::close(listener);
    ::unlink(socketPath.c_str());
}

// Agents started together for one device: one serves it and the others are refused before they
// touch its socket or what it says it serves, so that the agent a client reaches is the one
// described. Each round lets the starts go at once; the rounds give the race its chances.
TEST(RapiAgentsStartedTogether, OneServesAndTheOthersLeaveItsSocketAndDescriptionAlone)
{
    const std::u16string device = deviceForThisTest();
    rapi::setDevice(device);
    constexpr int kAgents = 4;
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<rapi::RapiServer>> agents;
        for (int i = 0; i < kAgents; ++i) {
            agents.push_back(std::make_unique<rapi::RapiServer>(device, kLibrary));
            // Each agent answers with its own number, so the reply tells which one a client has
            // reached.
            agents.back()->addBlockEntryPoint(u"Rapi_Which",
                [i](const Bytes&) { return rapi::RapiServer::BlockReply{S_OK, {std::uint8_t(i)}}; });
        }
        std::latch go(kAgents);
        std::vector<std::future<HRESULT>> starts;
        // The launch policy must be async: a deferred start would run only inside get, and the
        // first would then wait at the latch for others that never come.
        for (int i = 0; i < kAgents; ++i)
            starts.push_back(std::async(std::launch::async, [&, i] {
                go.arrive_and_wait();
                return agents[std::size_t(i)]->start("agent " + std::to_string(i));
            }));
        std::vector<int> serving;
        for (int i = 0; i < kAgents; ++i) {
            // All the results are collected before any agent is destroyed, so no start is still
            // running on an agent that goes away.
            const HRESULT hr = starts[std::size_t(i)].get();
            if (hr == S_OK)
                serving.push_back(i);
            else
                EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)) << "round " << round;
        }
        ASSERT_EQ(serving.size(), 1u) << "round " << round;
        // The refused agents are destroyed before the call is made, so one that removed the
        // winner's socket or description on its way out would be caught below.
        for (int i = 0; i < kAgents; ++i)
            if (i != serving.front())
                agents[std::size_t(i)].reset();
        const BlockResult which = invokeBlock(kLibrary, u"Rapi_Which", {});
        EXPECT_EQ(which.hr, S_OK) << "round " << round;
        EXPECT_EQ(which.reply, Bytes{std::uint8_t(serving.front())}) << "round " << round;
        EXPECT_EQ(rapi::agentDescription(device), "agent " + std::to_string(serving.front())) << "round " << round;
    }
    rapi::setDevice(rapi::kDefaultDevice);
}

TEST(RapiBrokenAgent, AgentGoneDuringACallGivesDisconnected)
{
    const std::string name = "broken-" + std::to_string(::getpid());
    const std::u16string device(name.begin(), name.end());
    rapi::setDevice(device);
    std::filesystem::path path;
    ASSERT_EQ(rapi::deviceSocketPath(device, path), S_OK);
    struct Case {
        const char* what;
        Bytes answer;
    };
    // The length takes four bytes. {8, 0} ends inside it, {8, 0, 0, 0, 0, 0} promises eight bytes
    // and brings two, and the last one is complete with its two bytes but cannot hold a four-byte
    // status. The client must report the same error for each.
    const Case cases[] = {
        {"closes without answering", {}},
        {"answer cut inside its length", {8, 0}},
        {"answer cut inside its body", {8, 0, 0, 0, 0, 0}},
        {"answer too short for a result", {2, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveOnceWith(path, c.answer);
    }
    rapi::setDevice(rapi::kDefaultDevice);
}

TEST(RapiLocalMemory, ZeroInitialisedBlocksAndUnsupportedFlags)
{
    auto* block = static_cast<BYTE*>(LocalAlloc(LPTR, 16));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], 0) << i;
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
    constexpr UINT moveable = 0x0002;
    // Only the flags differ from the call that succeeded above, so the refusal is about them and
    // not about the size.
    EXPECT_EQ(LocalAlloc(moveable, 16), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(RapiWireFormat, TruncatedInvocationsAreRejected)
{
    rapi::Invocation invocation {rapi::InvokeMode::Stream, u"DeviceAgent", u"Rapi_RapiOpen", {1, 2, 3}};
    const Bytes frame = rapi::encodeInvocation(invocation);
    rapi::Invocation decoded;
    ASSERT_TRUE(rapi::decodeInvocation(frame, decoded));
    EXPECT_EQ(decoded.library, invocation.library);
    EXPECT_EQ(decoded.entryPoint, invocation.entryPoint);
    EXPECT_EQ(decoded.request, invocation.request);
    // Every cut that ends inside the names leaves no whole invocation.
    const std::size_t namesEnd = frame.size() - invocation.request.size();
    for (std::size_t size = 0; size < namesEnd; ++size)
        EXPECT_FALSE(rapi::decodeInvocation(Bytes(frame.begin(), frame.begin() + std::ptrdiff_t(size)), decoded)) << size;
    Bytes badMode = frame;
    // The mode is the first byte of the frame, and 7 is neither block nor stream.
    badMode[0] = 7;
    EXPECT_FALSE(rapi::decodeInvocation(badMode, decoded));
}

} // namespace
