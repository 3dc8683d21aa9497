/*
 * Checks the message queue and sends between threads: filters, order, quitting, time-outs and
 * waits on events. Tests on one thread post to the fixture's window and read the queue or the log.
 * In most of the others a worker thread creates a window, hands its handle over in an atomic and
 * pumps messages while the test thread sends to it. A window belongs to the thread that created
 * it, so the worker also destroys it, and the test joins the worker before it reads plain data
 * written there.
 */
#include "MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace {

class Messaging : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageLog::instance().clear();
        // Empties the queue of what earlier tests left. The second clear below then drops the
        // messages of creating the window, so the log starts with what the test itself causes.
        drainQueue();
        m_window = createLogged(nullptr, 0, 0, 0, 10, 10);
        ASSERT_TRUE(m_window);
        MessageLog::instance().clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        drainQueue();
    }
    // Removes posted messages without dispatching them, unlike drainMessages, so they reach no
    // window procedure and leave no log entry.
    static void drainQueue()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) { }
    }

    HWND m_window = nullptr;
};

// A range of 0 to 0 means no range at all; otherwise both ends are included.
struct FilterCase {
    const char* m_what;
    bool m_threadOnly;
    UINT m_min;
    UINT m_max;
    std::vector<UINT> m_expected;
};

TEST_F(Messaging, PeekTakesPostedMessagesInOrderThroughItsFilter)
{
    // WM_USER + 2 is posted to the thread and the other two to the window. A null window filter
    // takes both kinds, so the range from WM_USER + 2 to WM_APP finds one of each.
    const FilterCase cases[] = {
        {"no filter takes all in order", false, 0, 0, {WM_USER + 1, WM_USER + 2, WM_APP}},
        {"range picks the matching ones", false, WM_USER + 2, WM_APP, {WM_USER + 2, WM_APP}},
        {"range of one", false, WM_APP, WM_APP, {WM_APP}},
        {"-1 takes thread messages only", true, 0, 0, {WM_USER + 2}},
    };
    for (const auto& c : cases) {
        PostMessageW(m_window, WM_USER + 1, 0, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_USER + 2, 0, 0);
        PostMessageW(m_window, WM_APP, 0, 0);
        std::vector<UINT> taken;
        MSG msg;
        auto filter = c.m_threadOnly ? reinterpret_cast<HWND>(-1) : nullptr;
        while (PeekMessageW(&msg, filter, c.m_min, c.m_max, PM_REMOVE))
            taken.push_back(msg.message);
        EXPECT_EQ(taken, c.m_expected) << c.m_what;
        // A filtered case leaves messages behind: the range of one takes WM_APP and leaves two,
        // which would turn up in the next case.
        drainQueue();
    }
}

// A filter on a parent takes its children's messages; destroying a child meanwhile must not take
// the two locks involved in the opposite order (ThreadSanitizer reports the inversion).
TEST_F(Messaging, APeekFilteredOnAParentAndADestroyedChildTakeNoLocksInOppositeOrder)
{
    HWND child = createLogged(m_window, WS_CHILD, 0, 0, 5, 5);
    ASSERT_TRUE(child);
    PostMessageW(child, WM_USER + 7, 0, 0);
    PostMessageW(child, WM_USER + 8, 0, 0);
    MSG msg;
    // Takes WM_USER + 7 and leaves WM_USER + 8 queued, so that destroying the child has a message
    // to throw away.
    ASSERT_TRUE(PeekMessageW(&msg, m_window, WM_USER + 7, WM_USER + 7, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child);
    DestroyWindow(child);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER + 8, WM_USER + 8, PM_REMOVE))
        << "a destroyed window's posted messages go with it";
}

TEST_F(Messaging, PeekWithoutRemoveLeavesTheMessageForGetMessage)
{
    PostMessageW(m_window, WM_USER, 5, 6);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The second peek finds the same message, as the first did not remove it. GetMessageW then
    // takes it, and the last peek shows that there was just one.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(msg.hwnd, m_window);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Messaging, QuitComesAfterPostedMessagesAndEndsGetMessage)
{
    // Posted first but delivered last: WM_QUIT is held back until no posted message is left. The
    // exit code 3 arrives in wParam.
    PostQuitMessage(3);
    PostMessageW(m_window, WM_USER, 0, 0);
    MSG msg;
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Messaging, TranslateMessagePostsTheCharacterBeforeWhatFollows)
{
    // The lParam says how the key moved: 1 is a repeat count of one, and 0xC0000001 adds the two
    // top bits, for a key that was down and is being released.
    PostMessageW(m_window, WM_KEYDOWN, 'A', 1);
    PostMessageW(m_window, WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001u));
    // WM_KEYUP is already queued when TranslateMessage posts WM_CHAR for the key-down, so the
    // character has to go ahead of it and not to the end of the queue.
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(m_window), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    auto entries = MessageLog::instance().entries();
    EXPECT_EQ(entries[1].m_wParam, static_cast<WPARAM>(u'a'));
}

TEST_F(Messaging, RegisteredMessagesShareOneNumberPerNameWhateverTheCase)
{
    auto first = RegisterWindowMessageW(u"DUVE_SHELL_STATUS");
    // Registered messages get numbers from 0xC000 to 0xFFFF, above the WM_USER and WM_APP ranges.
    // The wide and the narrow call share one table of names.
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW(u"duve_shell_status"), first);
    EXPECT_EQ(RegisterWindowMessageA("Duve_Shell_Status"), first);
    EXPECT_NE(RegisterWindowMessageW(u"DUVE_SHELL_OTHER"), first);
    EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

TEST_F(Messaging, CopyDataCannotBePostedButIsSentWithItsBuffer)
{
    COPYDATASTRUCT data{42, 5, const_cast<char*>("trace")};
    // Clears the thread's last error, so that the code checked below can only come from the failed
    // post. A posted WM_COPYDATA would carry a pointer that may be dead by the time it is read.
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(m_window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
}

// A helper thread owns a window; the test thread sends to it and gets the answer.
LRESULT answerOnOwnThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The id of the thread that runs this procedure is the answer, which lets the sender see where
    // its message was handled.
    if (message == WM_USER)
        return static_cast<LRESULT>(GetCurrentThreadId());
    if (message == WM_COPYDATA) {
        auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The sum shows that both fields came across: 40 and 2 give 42.
        return static_cast<LRESULT>(data->dwData + data->cbData);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(Messaging, SendToAnotherThreadRunsOnThatThreadWhileItWaitsInAPumpingWait)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &answerOnOwnThread;
    wc.lpszClassName = u"DuveTestAnswers";
    RegisterClassExW(&wc);

    std::atomic<HWND> workerWindow{nullptr};
    std::atomic<DWORD> workerThread{0};
    auto stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        // Stored before the window's handle, so that the test thread, which waits for the handle,
        // finds the id already set.
        workerThread = GetCurrentThreadId();
        auto hwnd = CreateWindowExW(0, u"DuveTestAnswers", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                    nullptr);
        workerWindow = hwnd;
        // The controller's way of waiting: for its event, with the queue kept going.
        while (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
            drainMessages();
        DestroyWindow(hwnd);
    });
    while (!workerWindow)
        std::this_thread::yield();

    // Blocks until the worker handles the send inside drainMessages, so the worker has to wait in
    // a way that wakes for messages.
    EXPECT_EQ(static_cast<DWORD>(SendMessageW(workerWindow, WM_USER, 0, 0)), workerThread.load());
    COPYDATASTRUCT data{40, 2, const_cast<char*>("ab")};
    EXPECT_EQ(SendMessageW(workerWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 42);
    // The event is closed after the join, because the worker waits on it until it ends.
    SetEvent(stop);
    worker.join();
    CloseHandle(stop);
    EXPECT_FALSE(IsWindow(workerWindow));
}

// The worker sends back to the test thread's window while the test thread is itself waiting on
// a send to the worker: neither blocks the other.
LRESULT sendBackToCaller(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam carries the window to send back to. The 1 added to its answer shows that the reply
    // passed through here.
    if (message == WM_USER + 5)
        return SendMessageW(reinterpret_cast<HWND>(wParam), WM_USER + 6, 0, 0) + 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT answerSix(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 6)
        return 6;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(Messaging, ASendingThreadHandlesSendsMadeToItWhileItWaits)
{
    WNDCLASSEXW back;
    back.lpfnWndProc = &sendBackToCaller;
    back.lpszClassName = u"DuveTestSendsBack";
    RegisterClassExW(&back);
    WNDCLASSEXW six;
    six.lpfnWndProc = &answerSix;
    six.lpszClassName = u"DuveTestSix";
    RegisterClassExW(&six);
    // Created on the test thread, so answerSix has to run there, while that thread is blocked in
    // its own send.
    auto mine = CreateWindowExW(0, u"DuveTestSix", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    std::atomic<HWND> workerWindow{nullptr};
    auto stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        workerWindow = CreateWindowExW(0, u"DuveTestSendsBack", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
        while (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
            drainMessages();
        DestroyWindow(workerWindow);
    });
    while (!workerWindow)
        std::this_thread::yield();
    // The worker gets WM_USER + 5 and sends WM_USER + 6 to this thread, which answers 6 from
    // within the wait; the worker returns 6 + 1. If a waiting sender did not handle incoming
    // sends, both threads would wait forever.
    EXPECT_EQ(SendMessageW(workerWindow, WM_USER + 5, reinterpret_cast<WPARAM>(mine), 0), 7);
    SetEvent(stop);
    worker.join();
    CloseHandle(stop);
    DestroyWindow(mine);
}

// What the receiver of a late WM_COPYDATA read.
std::string g_lateCopyData;
// Set after the string is written. The string itself is not atomic, and the test reads it after
// joining the worker.
std::atomic<bool> g_lateCopyDataArrived{false};

LRESULT recordCopyData(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The length comes from cbData, because the sender's data has no terminator within its
        // count.
        g_lateCopyData.assign(static_cast<const char*>(data->lpData), data->cbData);
        g_lateCopyDataArrived = true;
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The sender gives up waiting and reuses its buffer before the receiver gets to the message: the
// receiver still reads what was sent.
TEST_F(Messaging, CopyDataSentWithATimeoutIsCopiedWhenSentAndOutlivesTheSendersWait)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &recordCopyData;
    wc.lpszClassName = u"DuveTestLateCopyData";
    RegisterClassExW(&wc);
    std::atomic<HWND> workerWindow{nullptr};
    auto pump = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        workerWindow = CreateWindowExW(0, u"DuveTestLateCopyData", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
        // The worker does not look at its queue until told to, which makes sure that the sender's
        // 20 ms run out first.
        WaitForSingleObject(pump, INFINITE);
        // Waits at most 100 times 50 ms, about five seconds, so that a lost message fails the test
        // instead of hanging it.
        for (int i = 0; i < 100 && !g_lateCopyDataArrived; ++i) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            drainMessages();
        }
        DestroyWindow(workerWindow);
    });
    while (!workerWindow)
        std::this_thread::yield();
    char buffer[] = "line 1";
    // Six bytes, the text without its terminator.
    COPYDATASTRUCT data{7, sizeof buffer - 1, buffer};
    DWORD_PTR result = 0;
    // 0 means the wait ran out. The message stays queued for the worker all the same.
    EXPECT_EQ(SendMessageTimeoutW(workerWindow, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 20,
                  &result), 0);
    std::fill(std::begin(buffer), std::end(buffer) - 1, '#');
    data.cbData = 0;
    SetEvent(pump);
    worker.join();
    CloseHandle(pump);
    EXPECT_TRUE(g_lateCopyDataArrived) << "the message is delivered after the sender's time-out";
    EXPECT_EQ(g_lateCopyData, "line 1");
}

// What the receiver of a late WM_SETTEXT was given, and whether a late WM_GETTEXT was answered.
std::u16string g_lateText;
std::atomic<bool> g_lateTextArrived{false};
std::atomic<bool> g_lateGetTextAnswered{false};

LRESULT recordText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // Copies the characters at once, since the pointer is good only while the message is being
        // handled.
        g_lateText = reinterpret_cast<LPCWSTR>(lParam);
        g_lateTextArrived = true;
    }
    // The default handling runs before the flag is set, so a WM_GETTEXT counts as answered once
    // its text has been written.
    const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_GETTEXT)
        g_lateGetTextAnswered = true;
    return result;
}

// A window of another thread that pumps only once told to, then until both late messages came.
class LateTextWindow {
public:
    LateTextWindow()
    {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &recordText;
        wc.lpszClassName = u"DuveTestLateText";
        RegisterClassExW(&wc);
        // Started in the constructor's body, when the event and the atomic handle it uses have
        // been initialised. The constructor then waits for the handle, so window() never returns
        // null to a caller.
        m_worker = std::thread([this] {
            m_window = CreateWindowExW(0, u"DuveTestLateText", u"the window's own title", 0, 0, 0, 0, 0, HWND_MESSAGE,
                nullptr, nullptr, nullptr);
            WaitForSingleObject(m_pump, INFINITE);
            for (int i = 0; i < 100 && !(g_lateTextArrived && g_lateGetTextAnswered); ++i) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
                drainMessages();
            }
            DestroyWindow(m_window);
        });
        while (!m_window)
            std::this_thread::yield();
    }
    // Closes the event but does not join. pumpAndEnd() has to be called first, because destroying
    // a std::thread that is still joinable ends the program.
    ~LateTextWindow() { CloseHandle(m_pump); }
    HWND window() const { return m_window; }
    void pumpAndEnd()
    {
        SetEvent(m_pump);
        m_worker.join();
    }

private:
    HANDLE m_pump = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> m_window{nullptr};
    std::thread m_worker;
};

// The sender gives up waiting and reuses its buffers before the receiver gets to the messages:
// WM_SETTEXT gives the receiver the text that was sent, and a late WM_GETTEXT writes nothing into
// the buffer its sender has given up.
TEST_F(Messaging, TextMessagesSentWithATimeoutAreCopiedAndALateAnswerNeverWritesIntoTheSender)
{
    // These globals outlive a test, so they are reset before the worker starts; a flag left set
    // would end its loop too early.
    g_lateText.clear();
    g_lateTextArrived = false;
    g_lateGetTextAnswered = false;
    LateTextWindow late;
    char16_t title[] = u"sent title";
    DWORD_PTR result = 0;
    EXPECT_EQ(SendMessageTimeoutW(late.window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title), SMTO_NORMAL, 20,
                  &result), 0);
    // Overwrites the text but keeps the terminator, so the buffer stays a valid string of '#'
    // signs.
    std::fill(std::begin(title), std::end(title) - 1, u'#');
    char16_t answer[64];
    // Fills the whole buffer with a mark that the window's title does not contain, so a single
    // character written late would show.
    std::fill(std::begin(answer), std::end(answer), u'*');
    EXPECT_EQ(SendMessageTimeoutW(late.window(), WM_GETTEXT, std::size(answer), reinterpret_cast<LPARAM>(answer),
                  SMTO_NORMAL, 20, &result), 0);
    // Lets the worker handle both messages and joins it, after which the strings and flags can be
    // read without a race.
    late.pumpAndEnd();
    EXPECT_TRUE(g_lateTextArrived && g_lateGetTextAnswered) << "both are delivered after the sender's time-out";
    EXPECT_EQ(g_lateText, u"sent title");
    EXPECT_TRUE(std::all_of(std::begin(answer), std::end(answer), [](char16_t c) { return c == u'*'; }))
        << "the late answer wrote into the sender's buffer";
}

// Answered in time, WM_GETTEXT of another thread's window fills the sender's buffer, cut to its size.
TEST_F(Messaging, TextAnsweredInTimeByAnotherThreadFillsTheSendersBuffer)
{
    std::atomic<HWND> window{nullptr};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        window = CreateWindowExW(0, MessageLog::className(), u"worker title", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            nullptr, nullptr);
        while (!done) {
            // Nothing wakes the worker when done is set, so it waits in slices of 20 ms and looks
            // again.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            drainMessages();
        }
        DestroyWindow(window);
    });
    while (!window)
        std::this_thread::yield();
    char16_t whole[64] = {};
    DWORD_PTR copied = 0;
    // The size counts characters, not bytes. The result is the number copied without the
    // terminator: 12 for "worker title".
    EXPECT_NE(SendMessageTimeoutW(window, WM_GETTEXT, std::size(whole), reinterpret_cast<LPARAM>(whole), SMTO_NORMAL,
                  5000, &copied), 0);
    EXPECT_EQ(std::u16string(whole), u"worker title");
    EXPECT_EQ(copied, 12u);
    // Seven characters hold six of the title and the terminator, which leaves "worker".
    char16_t cut[7];
    std::fill(std::begin(cut), std::end(cut), u'*');
    EXPECT_NE(SendMessageTimeoutW(window, WM_GETTEXT, std::size(cut), reinterpret_cast<LPARAM>(cut), SMTO_NORMAL,
                  5000, &copied), 0);
    EXPECT_EQ(std::u16string(cut), u"worker");
    done = true;
    worker.join();
}

TEST_F(Messaging, SendToAThreadThatHasEndedReturnsZeroAndDoesNotHang)
{
    std::atomic<HWND> orphan{nullptr};
    // The worker ends without destroying its window, so the handle it leaves behind must stop
    // being valid by itself.
    std::thread worker([&] {
        orphan = CreateWindowExW(0, MessageLog::className(), u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
    });
    worker.join();
    EXPECT_FALSE(IsWindow(orphan)) << "the windows of a thread end with it";
    EXPECT_EQ(SendMessageW(orphan, WM_USER, 0, 0), 0);
}

TEST_F(Messaging, PostThreadMessageReachesAnotherThreadsGetMessage)
{
    std::atomic<DWORD> workerThread{0};
    std::atomic<UINT> received{0};
    std::atomic<bool> ready{false};
    std::thread worker([&] {
        MSG msg;
        // A thread gets its message queue with its first call of this kind. Peeking before ready
        // is set makes sure that the queue exists when the test thread posts; an earlier post
        // would fail.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        workerThread = GetCurrentThreadId();
        ready = true;
        // Ends when WM_QUIT makes GetMessageW return 0, so received keeps the message before it,
        // WM_APP + 3.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            received = msg.message;
    });
    while (!ready)
        std::this_thread::yield();
    EXPECT_TRUE(PostThreadMessageW(workerThread, WM_APP + 3, 0, 0));
    EXPECT_TRUE(PostThreadMessageW(workerThread, WM_QUIT, 0, 0));
    worker.join();
    EXPECT_EQ(received.load(), static_cast<UINT>(WM_APP + 3));
    EXPECT_FALSE(PostThreadMessageW(workerThread, WM_APP, 0, 0)) << "the thread and its queue are gone";
}

TEST_F(Messaging, WaitsReturnTheSignalledEventOrTimeOut)
{
    // The first event is manual-reset and starts unset; the second is auto-reset and starts set.
    auto manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    HANDLE both[] = {manual, automatic};
    // The result is WAIT_OBJECT_0 plus the index of the event found, here 1. The wait also resets
    // that event, so the same call then times out.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT) << "an auto-reset event is taken once";
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0) << "a manual-reset event stays set";
    // Waiting for all needs both at once: the manual event is still set, but the other has been
    // used up until SetEvent sets it again.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    SetEvent(automatic);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x12345), 0), WAIT_FAILED);
    CloseHandle(manual);
    CloseHandle(automatic);
    EXPECT_FALSE(CloseHandle(manual));
}

TEST_F(Messaging, APumpingWaitReturnsForPostedInput)
{
    auto never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PostMessageW(m_window, WM_USER, 0, 0);
    // With one handle, WAIT_OBJECT_0 + 1 stands for input and not for an event. The message is not
    // removed, so the next wait times out because QS_KEY does not cover a posted message, not
    // because the queue is empty.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 0, QS_KEY), WAIT_TIMEOUT) << "not the input asked for";
    CloseHandle(never);
}

} // namespace
