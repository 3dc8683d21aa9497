/*
 * Carries window queries and messages between processes over Unix sockets, one connection for each
 * question. The asking side packs a request with Writer, ask() sends it to the socket of the slot
 * found in the handle, and Reader unpacks the reply; on the other side listen() accepts, serve()
 * starts a thread, and answer() runs the request against the local window table. The two sides
 * share no description of the layout, so the order of the writes in one function must match the
 * order of the reads in its counterpart. Everything rests on processSlot(): with slot 0 the
 * process neither listens nor hands out handles that others would recognise as foreign.
 */
#include "platform/win/ProcessWindows.h"

#include "platform/com/PrivateFolder.h"
#include "platform/com/SocketAddress.h"
#include "platform/com/SocketFrame.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowClassTable.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowTable.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace win::processes {

namespace {

// The low 22 bits count windows within a process and the bits above them hold the slot. The last
// slot begins at 511 << 22 = 0x7FC00000, and its highest handle is 0x7FFFFFFF.
constexpr unsigned kSlotBits = 22;
// Handles stay below 2^31, so that programs that keep them in a signed 32-bit value keep them.
constexpr unsigned kLastSlot = 511;
constexpr ULONG_PTR kHandleBase = 0x10010;
// Beyond any list of windows or message data the protocol carries.
constexpr std::uint32_t kMaxFrame = 16u << 20;
// A process that does not answer a question within this time counts as gone.
constexpr int kAnswerMilliseconds = 5000;
// Stands in the wait field of a Send request for a wait without limit; other values there are
// milliseconds.
constexpr std::uint32_t kNoDeadline = 0xFFFFFFFFu;

// The value is the first byte of a request frame, so processes running at the same time must agree
// on these numbers.
enum class Request : std::uint8_t { List = 1, IsWindow = 2, Send = 3, Post = 4, Tree = 5 };

// What may pass to another process: the system's messages whose values are no pointers, copied
// data, and the programs' own messages (whose values the programs agree on). A pointer of one
// process means nothing in another, and the window there would read through it.
bool passesBetweenProcesses(UINT message)
{
    // Applied on both sides: the sender refuses before it connects, and the answering process
    // checks again before it touches a window.
    return message >= WM_USER || message == WM_NULL || message == WM_CLOSE || message == WM_COPYDATA;
}

// Processes meet in the folder of their session: DUVE_WINDOW_SESSION, else the registry folder
// they share (DUVE_REGISTRY_DIR), else the user's one session.
std::string sessionName()
{
    for (const char* variable : {"DUVE_WINDOW_SESSION", "DUVE_REGISTRY_DIR"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as not set, and the next one is tried.
        if (value && *value)
            return value;
    }
    return "default";
}

const std::filesystem::path* folder()
{
    // Worked out once for the process, failure included, so a later change of the environment has
    // no effect and the returned pointer stays valid.
    static const std::optional<std::filesystem::path> path = []() -> std::optional<std::filesystem::path> {
        std::filesystem::path made;
        if (!duve::makePrivateFolder("duve-windows", made).empty())
            return std::nullopt;
        char name[24];
        // The session may be named by a path with slashes; its hash gives one folder name of 16
        // hex digits, which fits the buffer with its terminator.
        std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>()(sessionName()));
        made /= name;
        // An existing folder is the usual case: another process of the session made it first.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
        return made;
    }();
    return path ? &*path : nullptr;
}

std::filesystem::path socketOf(unsigned slot)
{
    // Dereferences folder() without a check, so callers must know that the folder exists. ask()
    // tests it, and listen() runs only with a claimed slot, which implies it.
    return *folder() / ("win-" + std::to_string(slot) + ".sock");
}

unsigned claimSlot()
{
    if (!folder())
        return 0;
    // Takes the lowest slot whose lock file nobody holds. With slots 1 and 2 held by live
    // processes, the third one fails to lock those two files, closes them and keeps slot-3.lock.
    // The files stay behind when a process ends, but their locks do not, so the slot can be
    // claimed again.
    for (unsigned slot = 1; slot <= kLastSlot; ++slot) {
        const auto lockFile = *folder() / ("slot-" + std::to_string(slot) + ".lock");
        // The lock belongs to the open file, not to the process alone. Without O_CLOEXEC a program
        // started from here would inherit it and keep the slot taken after this process ended.
        const int fd = ::open(lockFile.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0)
            return 0;
        // Held (never closed) while the process lives; the kernel lets go of it at the end.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return slot;
        ::close(fd);
    }
    return 0;
}

// Builds a frame field by field with no padding or type marks. Numbers go in the byte order of the
// machine, which is enough because both ends of a Unix socket run on it.
class Writer {
public:
    Writer& u8(std::uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    Writer& u32(std::uint32_t value) { return raw(&value, 4); }
    Writer& u64(std::uint64_t value) { return raw(&value, 8); }
    Writer& text(std::u16string_view text)
    {
        // The count is in 16-bit units, not bytes: a text of two units takes 4 bytes for the count
        // and 4 for the units. Reader::text() counts the same way.
        u32(static_cast<std::uint32_t>(text.size()));
        return raw(text.data(), text.size() * 2);
    }
    Writer& blob(const void* data, std::size_t size)
    {
        u32(static_cast<std::uint32_t>(size));
        return raw(data, size);
    }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    Writer& raw(const void* data, std::size_t size)
    {
        // An empty field may come with a null pointer, as in blob(nullptr, 0), and memcpy must not
        // be given one.
        if (size == 0)
            return *this;
        const auto end = m_bytes.size();
        m_bytes.resize(end + size);
        std::memcpy(m_bytes.data() + end, data, size);
        return *this;
    }
    std::vector<std::uint8_t> m_bytes;
};

// Reads fields in the order Writer wrote them. The first read past the end clears ok() for good,
// and later reads give zeros or empty values, so a caller can read a whole record and check once.
// It keeps a reference to the bytes, which must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) { }
    bool ok() const { return m_ok; }
    std::uint8_t u8()
    {
        std::uint8_t value = 0;
        raw(&value, 1);
        return value;
    }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        raw(&value, 4);
        return value;
    }
    std::uint64_t u64()
    {
        std::uint64_t value = 0;
        raw(&value, 8);
        return value;
    }
    std::u16string text()
    {
        const std::uint32_t count = u32();
        // Halves what is left instead of doubling the count: a count of 0x80000001 doubled in 32
        // bits would be 2 and pass. The check also comes before the allocation, so a wrong count
        // cannot ask for gigabytes.
        if (!m_ok || count > (m_bytes.size() - m_at) / 2) {
            m_ok = false;
            return {};
        }
        std::u16string value(count, u'\0');
        raw(value.data(), count * 2);
        return value;
    }
    std::vector<std::uint8_t> blob()
    {
        const std::uint32_t count = u32();
        if (!m_ok || count > m_bytes.size() - m_at) {
            m_ok = false;
            return {};
        }
        std::vector<std::uint8_t> value(count);
        raw(value.data(), count);
        return value;
    }

private:
    void raw(void* out, std::size_t size)
    {
        if (size == 0)
            return;
        // m_at does not pass the size, so the subtraction cannot wrap. A failed read leaves the
        // position and the caller's zero value as they were.
        if (!m_ok || size > m_bytes.size() - m_at) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_bytes.data() + m_at, size);
        m_at += size;
    }
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Owns a file descriptor and closes it at the end of the scope; it cannot be copied, since two
// owners would close the same number twice. A negative value means there is nothing to close.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// One question to the process of a slot and its answer; false when it does not answer.
bool ask(unsigned slot, const std::vector<std::uint8_t>& request, std::vector<std::uint8_t>& answer, int waitMilliseconds)
{
    // Slot 0 belongs to no process, and socketOf() below needs the folder.
    if (!folder() || slot == 0 || slot > kLastSlot)
        return false;
    sockaddr_un address;
    if (!duve::socketAddress(socketOf(slot), address))
        return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A socket file left by a process that has ended still exists, but nobody listens on it, so
    // connect fails and the slot counts as not answering.
    if (socket.fd() < 0 || ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || !duve::peerIsSameUser(socket.fd()))
        return false;
    // A negative wait sets no limit, and the call then blocks until the answer comes or the
    // connection ends. The limit holds for each single receive, not for the frame as a whole: 5250
    // becomes 5 seconds and 250000 microseconds.
    if (waitMilliseconds >= 0) {
        timeval limit{waitMilliseconds / 1000, (waitMilliseconds % 1000) * 1000};
        ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    return duve::sendFrame(socket.fd(), request, kMaxFrame) && duve::receiveFrame(socket.fd(), answer, kMaxFrame);
}

unsigned slotOfHandle(HWND hwnd)
{
    const auto value = reinterpret_cast<ULONG_PTR>(hwnd);
    // Values from 2^31 up give 0, "no slot". That covers the special handles with negative values,
    // such as HWND_TOPMOST (-1), which a plain shift would turn into a large number.
    return value < 0x80000000u ? static_cast<unsigned>(value >> kSlotBits) : 0;
}

// --- answering ---

std::vector<std::uint8_t> listWindows()
{
    Writer writer;
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    const auto& topLevels = table.topLevels();
    // The count goes out before the records, so a handle the table does not find still gets a
    // record, with empty texts and not visible. Skipping it would leave the reader one record
    // short.
    writer.u32(static_cast<std::uint32_t>(topLevels.size()));
    for (HWND hwnd : topLevels) {
        const WindowObject* window = table.find(hwnd);
        writer.u64(reinterpret_cast<ULONG_PTR>(hwnd))
            .u8(window && isVisible(*window) ? 1 : 0)
            .text(window && window->m_class ? std::u16string_view(window->m_class->m_name) : std::u16string_view())
            .text(window ? std::u16string_view(window->m_text) : std::u16string_view());
    }
    return writer.bytes();
}

// Adds a window before its children, which gives the depth-first order. The pointers lead into the
// window table, so the caller must hold the windows lock for as long as it uses the list.
void describeTree(const WindowTable& table, HWND hwnd, std::vector<const WindowObject*>& out)
{
    const WindowObject* window = table.find(hwnd);
    if (!window)
        return;
    out.push_back(window);
    for (HWND child : window->m_children)
        describeTree(table, child, out);
}

std::vector<std::uint8_t> listWindowTrees()
{
    auto lock = lockWindows();
    auto& table = WindowTable::instance();
    // Windows that are not found are left out here, so their number is known only after the walk.
    // That is why they are collected first and written afterwards, under the same lock.
    std::vector<const WindowObject*> windows;
    for (HWND hwnd : table.topLevels())
        describeTree(table, hwnd, windows);
    Writer writer;
    writer.u32(static_cast<std::uint32_t>(::getpid())).u32(static_cast<std::uint32_t>(windows.size()));
    for (const WindowObject* window : windows) {
        const RECT area = screenRect(*window);
        // otherProcessWindows() reads these fields in this order. The parent is sent only for
        // child windows, so a null parent marks a top-level one. Coordinates may be negative and
        // travel as their 32 bits: a left edge of -8 goes out as 0xFFFFFFF8.
        writer.u64(reinterpret_cast<ULONG_PTR>(window->m_handle))
            .u64(reinterpret_cast<ULONG_PTR>(window->isChild() ? window->m_parent : nullptr))
            .u64(reinterpret_cast<ULONG_PTR>(window->m_owner))
            .text(window->m_class ? std::u16string_view(window->m_class->m_name) : std::u16string_view())
            .text(window->m_text)
            .u32(window->m_style)
            .u32(window->m_exStyle)
            .u64(static_cast<std::uint64_t>(window->m_id))
            .u32(static_cast<std::uint32_t>(area.left))
            .u32(static_cast<std::uint32_t>(area.top))
            .u32(static_cast<std::uint32_t>(area.right - area.left))
            .u32(static_cast<std::uint32_t>(area.bottom - area.top))
            .u8(isVisible(*window) ? 1 : 0)
            .u8(runsModalLoop(window->m_handle) ? 1 : 0);
    }
    return writer.bytes();
}

std::vector<std::uint8_t> answerSend(Reader& reader)
{
    // Reads the whole request before judging it, so that one ok() covers all fields. A refusal has
    // the same shape as a success, a byte and a 64-bit value, with both 0.
    const auto hwnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
    const UINT message = reader.u32();
    const auto wParam = static_cast<WPARAM>(reader.u64());
    auto lParam = static_cast<LPARAM>(reader.u64());
    const std::uint32_t waitMilliseconds = reader.u32();
    const bool hasCopy = reader.u8() != 0;
    COPYDATASTRUCT copy{};
    copy.dwData = static_cast<ULONG_PTR>(reader.u64());
    auto bytes = reader.blob();
    if (!reader.ok() || !passesBetweenProcesses(message) || !IsWindow(hwnd))
        return Writer().u8(0).u64(0).bytes();
    if (hasCopy) {
        // The sender's pointer means nothing here, so lParam is pointed at a local copy instead.
        // The copy and its bytes live on this stack, which is enough because both sends below
        // return only when the send is over.
        copy.cbData = static_cast<DWORD>(bytes.size());
        copy.lpData = bytes.empty() ? nullptr : bytes.data();
        lParam = reinterpret_cast<LPARAM>(&copy);
    }
    DWORD_PTR result = 0;
    bool sent = true;
    // SendMessageW reports no failure, so `sent` stays true on this path; only the send with a
    // time limit can clear it.
    if (waitMilliseconds == kNoDeadline)
        result = static_cast<DWORD_PTR>(SendMessageW(hwnd, message, wParam, lParam));
    else
        sent = SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_NORMAL, waitMilliseconds, &result) != 0;
    return Writer().u8(sent ? 1 : 0).u64(result).bytes();
}

// The answer to a request; a post is made after the answer is on its way (`then`), since the
// window's thread may handle it, and end the process, before an answer sent after it would leave.
std::vector<std::uint8_t> answer(const std::vector<std::uint8_t>& request, std::function<void()>& then)
{
    Reader reader(request);
    switch (static_cast<Request>(reader.u8())) {
    case Request::List:
        return listWindows();
    case Request::Tree:
        return listWindowTrees();
    case Request::IsWindow: {
        const auto hwnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
        return Writer().u8(reader.ok() && IsWindow(hwnd) ? 1 : 0).bytes();
    }
    case Request::Send:
        return answerSend(reader);
    case Request::Post: {
        const auto hwnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
        const UINT message = reader.u32();
        const auto wParam = static_cast<WPARAM>(reader.u64());
        const auto lParam = static_cast<LPARAM>(reader.u64());
        // Tells whether the post will be attempted. The sender gets this answer, not the outcome
        // of PostMessageW, which runs later.
        const bool accepted = reader.ok() && passesBetweenProcesses(message) && IsWindow(hwnd);
        if (accepted)
            then = [=] { PostMessageW(hwnd, message, wParam, lParam); };
        return Writer().u8(accepted ? 1 : 0).bytes();
    }
    }
    // An unknown request gets an empty frame, which the asking side's size and ok() checks treat
    // as a failure.
    return {};
}

// Each question on a thread of its own: a send waits for the window's thread, and that thread
// may meanwhile ask this process something.
void serve(int connection)
{
    std::thread([connection] {
        // The thread owns the connection from here on and closes it on each way out. One that
        // fails the same-user check or brings no complete frame is closed without an answer.
        Descriptor socket(connection);
        std::vector<std::uint8_t> request;
        if (!duve::peerIsSameUser(socket.fd()) || !duve::receiveFrame(socket.fd(), request, kMaxFrame))
            return;
        std::function<void()> then;
        duve::sendFrame(socket.fd(), answer(request, then), kMaxFrame);
        if (then)
            then();
    }).detach();
}

void listen(unsigned slot)
{
    const auto path = socketOf(slot);
    // The slot is this process's: whatever socket file is there was left by a process gone.
    sockaddr_un address;
    if (!duve::socketAddress(path, address))
        return;
    ::unlink(path.c_str());
    // bind creates the socket file and chmod narrows its mode before listen is called; until then
    // a connect is refused, so nobody gets in under the wider mode. If a step fails the process
    // keeps its slot but does not answer.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(path.c_str(), 0600) != 0 || ::listen(listener, 16) != 0) {
        if (listener >= 0)
            ::close(listener);
        return;
    }
    // Lives as long as the process, as the window table does.
    std::thread([listener] {
        while (true) {
            // An interrupted call, or a client that hung up before it was accepted, is no reason
            // to stop listening.
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0)
                serve(connection);
            else if (errno != EINTR && errno != ECONNABORTED)
                return;
        }
    }).detach();
}

std::vector<unsigned> otherSlots()
{
    std::vector<unsigned> slots;
    if (!folder())
        return slots;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("win-") || !name.ends_with(".sock"))
            continue;
        try {
            // Cuts off "win-" (4) and ".sock" (5), 9 characters together: "win-12.sock" has 11, so
            // 2 are taken from position 4, giving "12". A name without a number makes stoul throw,
            // and the entry is skipped.
            const unsigned slot = static_cast<unsigned>(std::stoul(name.substr(4, name.size() - 9)));
            if (slot != processSlot() && slot <= kLastSlot)
                slots.push_back(slot);
        } catch (const std::exception&) {
        }
    }
    // A directory is read in no particular order; sorting gives callers the processes in the same
    // order each time.
    std::sort(slots.begin(), slots.end());
    return slots;
}

// Names compare without regard to case, as the atom table compares them.
std::string folded(std::u16string_view name)
{
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toUtf8().toStdString();
}

} // namespace

unsigned processSlot()
{
    // The claim must happen only once. A second run would find its own lock file locked, since
    // flock treats each open of a file separately, and would take another slot.
    static const unsigned slot = claimSlot();
    return slot;
}

ULONG_PTR firstHandle()
{
    // For slot 3 this is 0xC00000 + 0x10010 = 0xC10010, and shifting that right by 22 bits gives 3
    // again. Without a slot it is 0x10010, whose slot reads as 0.
    return (static_cast<ULONG_PTR>(processSlot()) << kSlotBits) + kHandleBase;
}

bool isOtherProcessHandle(HWND hwnd)
{
    const unsigned slot = slotOfHandle(hwnd);
    // A handle with slot 0 counts as local, whether it comes from a process without a slot or is
    // no window handle at all.
    return slot != 0 && slot != processSlot();
}

void answerOtherProcesses()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (processSlot() != 0)
            listen(processSlot());
    });
}

std::vector<OtherWindow> otherTopLevelWindows()
{
    std::vector<OtherWindow> windows;
    for (unsigned slot : otherSlots()) {
        std::vector<std::uint8_t> reply;
        // A process that does not answer is left out and the others are still asked. They are
        // asked one after another, so the waits for silent ones add up.
        if (!ask(slot, Writer().u8(std::uint8_t(Request::List)).bytes(), reply, kAnswerMilliseconds))
            continue;
        Reader reader(reply);
        const std::uint32_t count = reader.u32();
        // The count comes from the other process, so the loop also ends once the reply runs out; a
        // count far too large costs no more than the bytes that are there.
        for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
            OtherWindow window;
            window.handle = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
            window.visible = reader.u8() != 0;
            window.className = reader.text();
            window.title = reader.text();
            // Only handles of that process's own slot.
            if (reader.ok() && slotOfHandle(window.handle) == slot)
                windows.push_back(std::move(window));
        }
    }
    return windows;
}

std::vector<OtherProcessWindows> otherProcessWindows()
{
    std::vector<OtherProcessWindows> processes;
    for (unsigned slot : otherSlots()) {
        std::vector<std::uint8_t> reply;
        if (!ask(slot, Writer().u8(std::uint8_t(Request::Tree)).bytes(), reply, kAnswerMilliseconds))
            continue;
        Reader reader(reply);
        OtherProcessWindows process;
        process.process = static_cast<int>(reader.u32());
        const std::uint32_t count = reader.u32();
        for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
            OtherWindowFacts window;
            window.handle = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
            window.parent = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
            window.owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(reader.u64()));
            window.className = reader.text();
            window.text = reader.text();
            window.style = reader.u32();
            window.exStyle = reader.u32();
            window.id = static_cast<LONG_PTR>(reader.u64());
            // Goes through a signed 32-bit type to bring the sign back: 0xFFFFFFF8 becomes -8, and
            // with a width of 200 the right edge is 192.
            const auto left = static_cast<LONG>(static_cast<std::int32_t>(reader.u32()));
            const auto top = static_cast<LONG>(static_cast<std::int32_t>(reader.u32()));
            const auto width = static_cast<LONG>(static_cast<std::int32_t>(reader.u32()));
            const auto height = static_cast<LONG>(static_cast<std::int32_t>(reader.u32()));
            window.screenRect = {left, top, left + width, top + height};
            window.visible = reader.u8() != 0;
            window.modal = reader.u8() != 0;
            if (reader.ok() && slotOfHandle(window.handle) == slot)
                process.windows.push_back(std::move(window));
        }
        // A reply cut short drops the whole process, since part of a tree could lack children or
        // owners. otherTopLevelWindows() instead keeps the windows read before the break.
        if (reader.ok())
            processes.push_back(std::move(process));
    }
    return processes;
}

bool isOtherProcessWindow(HWND hwnd)
{
    std::vector<std::uint8_t> reply;
    const auto request = Writer().u8(std::uint8_t(Request::IsWindow)).u64(reinterpret_cast<ULONG_PTR>(hwnd)).bytes();
    // The handle's slot is checked first, so a local handle costs no connection. Only a reply of
    // exactly one byte with value 1 counts as yes.
    return isOtherProcessHandle(hwnd) && ask(slotOfHandle(hwnd), request, reply, kAnswerMilliseconds) && reply.size() == 1
        && reply[0] == 1;
}

bool sendToOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
    std::optional<std::chrono::steady_clock::time_point> deadline, LRESULT& result)
{
    if (!isOtherProcessHandle(hwnd))
        return false;
    // Refused here so that the caller finds a reason in the last error; the other process would
    // only answer with a plain no.
    if (!passesBetweenProcesses(message)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::uint32_t waitMilliseconds = kNoDeadline;
    if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
        // The time left travels rather than the deadline itself. A deadline already past gives 0,
        // where a negative number would turn into a huge unsigned wait.
        waitMilliseconds = static_cast<std::uint32_t>(std::max<long long>(left.count(), 0));
    }
    Writer request;
    request.u8(std::uint8_t(Request::Send))
        .u64(reinterpret_cast<ULONG_PTR>(hwnd))
        .u32(message)
        .u64(static_cast<std::uint64_t>(wParam))
        .u64(static_cast<std::uint64_t>(lParam));
    request.u32(waitMilliseconds);
    // For WM_COPYDATA lParam points to a structure in this process, so its contents are added to
    // the request. Other messages write an empty copy, which keeps the layout the same for
    // answerSend().
    const auto* copy = message == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(lParam) : nullptr;
    request.u8(copy ? 1 : 0).u64(copy ? copy->dwData : 0);
    // Null data goes out as an empty blob, and the other side turns an empty blob back into a null
    // pointer with size 0.
    if (copy && copy->lpData)
        request.blob(copy->lpData, copy->cbData);
    else
        request.blob(nullptr, 0);

    // The question is asked on a helper thread while this one keeps handling the sends made to
    // it: the other process's window may send this thread something before it answers.
    struct Exchange {
        // Guards the two plain fields below: the helper thread writes them before it stores true
        // with release order, and the waiting thread reads them only after it has loaded true with
        // acquire order.
        std::atomic<bool> done{false};
        bool answered = false;
        std::vector<std::uint8_t> reply;
    };
    // Shared by both threads, because this function may return at its deadline while the helper
    // thread is still waiting for the answer and will write to it later.
    auto exchange = std::make_shared<Exchange>();
    auto self = MessageQueue::current();
    const unsigned slot = slotOfHandle(hwnd);
    std::thread([exchange, self, slot, frame = request.bytes(), waitMilliseconds] {
        // The socket waits longer than the window is given, so that the other process can still
        // report its own timeout: with 250 ms left, it waits 5250 ms. Without a deadline, -1 sets
        // no limit.
        const int wait = waitMilliseconds == kNoDeadline ? -1 : static_cast<int>(waitMilliseconds) + kAnswerMilliseconds;
        exchange->answered = ask(slot, frame, exchange->reply, wait);
        exchange->done.store(true, std::memory_order_release);
        self->wake();
    }).detach();
    while (true) {
        // Taken before the checks below, so that a wake arriving between them and the wait shows
        // as a changed count and is not slept through.
        const auto seen = self->wakeCount();
        self->handleSent();
        if (exchange->done.load(std::memory_order_acquire)) {
            Reader reader(exchange->reply);
            // Without an answer the status byte is not read and `sent` is false. `result` is
            // written only after a complete, successful reply, so on failure the caller's value
            // stays as it was.
            const bool sent = exchange->answered && reader.u8() == 1;
            const auto value = reader.u64();
            if (!sent || !reader.ok())
                return false;
            result = static_cast<LRESULT>(value);
            return true;
        }
        // Comes after the check for an answer, so one that is already there is used even if the
        // deadline has just passed.
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
        self->waitForWake(seen, deadline);
    }
}

bool postToOtherProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!isOtherProcessHandle(hwnd))
        return false;
    if (!passesBetweenProcesses(message)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const auto request = Writer()
                             .u8(std::uint8_t(Request::Post))
                             .u64(reinterpret_cast<ULONG_PTR>(hwnd))
                             .u32(message)
                             .u64(static_cast<std::uint64_t>(wParam))
                             .u64(static_cast<std::uint64_t>(lParam))
                             .bytes();
    std::vector<std::uint8_t> reply;
    // True means that the other process accepted the message and is about to post it, not that the
    // window has received or handled it.
    return ask(slotOfHandle(hwnd), request, reply, kAnswerMilliseconds) && reply.size() == 1 && reply[0] == 1;
}

UINT sharedMessageNumber(std::u16string_view name)
{
    if (!folder() || name.empty())
        return 0;
    const auto path = *folder() / "messages";
    const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    // Closes the file on each return below, and closing it also releases the lock taken next.
    Descriptor file(fd);
    // Waits for its turn, since searching and appending must be one step. Otherwise two processes
    // could both miss a name and write different names for the same number.
    if (::flock(fd, LOCK_EX) != 0)
        return 0;
    // One name a line, in UTF-8, folded; a name's number is its line's.
    const std::string key = folded(name);
    // A line break inside a name would make two lines of it and shift the numbers of the names
    // after it.
    if (key.find('\n') != std::string::npos)
        return 0;
    std::string content;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, std::size_t(got));
    // Counts along with the lines: a name on the third line has kFirstRegisteredMessage + 2. Lines
    // are only added at the end, so a number once given keeps its name.
    UINT number = kFirstRegisteredMessage;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            break; // a line cut short by a writer that died: written again below
        // Compares the complete line, so a name that merely begins like another one does not match
        // it.
        if (content.compare(start, end - start, key) == 0)
            return number;
        ++number;
        start = end + 1;
    }
    // Message numbers end at 0xFFFF. A full table refuses new names, while those already in it
    // were found above.
    if (number > 0xFFFF)
        return 0;
    const std::string line = key + "\n";
    // `start` is now the end of the last complete line. With "a", a line break and a cut-off "bc"
    // it is 2: the file is cut to 2 bytes and the new name becomes the second line. A short write
    // here returns 0 and leaves a line without its break, which the next caller removes in the
    // same way.
    if (::ftruncate(fd, static_cast<off_t>(start)) != 0 || ::lseek(fd, static_cast<off_t>(start), SEEK_SET) < 0
        || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return 0;
    return number;
}

} // namespace win::processes
