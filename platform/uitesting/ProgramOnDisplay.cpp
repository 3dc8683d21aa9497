/*
 * Starts a program as a child process and deals with its window over an X connection of the test's
 * own. ProgramProcess owns the child and a descriptor that becomes readable when it ends, so
 * Connection::next can wait for X events and for that end together. waitForWindow has to succeed
 * first: focus, waitUntilIdle, tap and picture work on the window it stores. key names no window
 * and goes to whatever holds the keyboard, so focus comes before it. Input goes through xdotool,
 * while the idle question and its answer travel over the test's connection.
 */
#include "platform/uitesting/ProgramOnDisplay.h"

#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/win/IdleReport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

extern char** environ;

namespace duve::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::string nameOf(const std::string& assignment)
{
    // Without a '=' the whole text is the name.
    return assignment.substr(0, assignment.find('='));
}

// The environment's variables, those given replacing the ones of the same names.
std::vector<std::string> environmentWith(const std::vector<std::string>& variables)
{
    std::vector<std::string> result;
    for (char** variable = environ; *variable; ++variable) {
        const std::string name = nameOf(*variable);
        bool replaced = false;
        // Whole names are compared, so a given "PATH=x" replaces PATH but leaves PATH_EXTRA alone.
        for (const auto& given : variables)
            replaced = replaced || nameOf(given) == name;
        if (!replaced)
            result.emplace_back(*variable);
    }
    result.insert(result.end(), variables.begin(), variables.end());
    return result;
}

// The pointers lead into the strings of `texts`, which must stay alive and unchanged while they
// are used. The null at the end is how posix_spawn finds the end of both lists.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

int millisecondsUntil(Clock::time_point deadline)
{
    // Rounded up, so that 0.3 ms left counts as 1 and not as a deadline already passed. A past
    // deadline gives 0, never a negative number, which poll would take as waiting without limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Owns a reply from xcb, which is allocated with malloc and left to the caller to free. It is null
// when the request failed, so it is tested before use.
template <typename Reply>
struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

} // namespace

ProgramProcess::ProgramProcess(const std::string& name, const std::vector<std::string>& arguments,
    const std::vector<std::string>& variables, const std::filesystem::path& log)
{
    std::vector<std::string> commandLine {(binDir() / name).string()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = environmentWith(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child carries these actions out in the order added: the log is opened as output first,
    // then error output becomes a copy of it. Sharing one open file, the two streams share a
    // position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    // Gives 0 on success and an error number otherwise; m_pid then stays -1, which started()
    // reports.
    if (posix_spawn(&child, commandLine[0].c_str(), &actions, nullptr, pointers(commandLine).data(),
            pointers(environment).data())
        == 0)
        m_pid = child;
    posix_spawn_file_actions_destroy(&actions);
    // Becomes readable when the child ends, without collecting its status. If it cannot be opened
    // it is -1, an entry poll ignores.
    if (m_pid > 0)
        m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
}

ProgramProcess::~ProgramProcess()
{
    // running() may itself collect a child that has just ended, so m_reaped is looked at after it.
    // Until the status is collected the system keeps the process number, so the signal cannot
    // reach another process.
    if (running())
        ::kill(m_pid, SIGKILL);
    if (m_pid > 0 && !m_reaped)
        ::waitpid(m_pid, nullptr, 0);
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

bool ProgramProcess::running()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    // Gives 0 while the child still runs. Once it has ended this collects it, which can be done
    // only once, so the status is kept for waitForEnd.
    if (::waitpid(m_pid, &m_status, WNOHANG) != m_pid)
        return true;
    m_reaped = true;
    return false;
}

int ProgramProcess::waitForEnd()
{
    if (m_pid <= 0)
        return -1;
    if (!m_reaped) {
        pollfd ended {m_pidfd, POLLIN, 0};
        // At the limit the program is left running; the destructor ends it.
        if (m_pidfd < 0 || ::poll(&ended, 1, kHangLimitMs) <= 0)
            return -1;
        m_reaped = ::waitpid(m_pid, &m_status, 0) == m_pid;
    }
    // The raw wait status, not the exit code: a program that exits with 3 gives 768 on Linux, to
    // be read with WIFEXITED and WEXITSTATUS.
    return m_reaped ? m_status : -1;
}

// The test's own connection to the display.
struct ProgramOnDisplay::Connection {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = XCB_NONE;
    const xcb_setup_t* setup = nullptr;
    xcb_atom_t question = XCB_NONE;
    xcb_atom_t answer = XCB_NONE;
    xcb_atom_t title = XCB_NONE;
    xcb_atom_t pid = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;

    explicit Connection(const std::string& display)
    {
        x = xcb_connect(display.c_str(), nullptr);
        // xcb_connect does not return null on failure but a connection in error, which still has
        // to be disconnected; so the destructor needs no test. The setup and the atoms stay unset,
        // and usable() has to be asked before they are used.
        if (xcb_connection_has_error(x))
            return;
        setup = xcb_get_setup(x);
        root = xcb_setup_roots_iterator(setup).data->root;
        question = atom(idle_report::kIdleQuestion);
        answer = atom(idle_report::kIdleAnswer);
        title = atom("_NET_WM_NAME");
        pid = atom("_NET_WM_PID");
        utf8 = atom("UTF8_STRING");
    }
    ~Connection() { xcb_disconnect(x); }

    bool usable() const { return !xcb_connection_has_error(x); }

    xcb_atom_t atom(const char* name) const
    {
        // The 0 asks the server to make the atom when nobody has named it yet, so the test may ask
        // before the program does.
        Freed<xcb_intern_atom_reply_t> reply {xcb_intern_atom_reply(x,
            xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr)};
        return reply ? reply->atom : XCB_NONE;
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
    {
        // The length counts units of 4 bytes, so at most 4096 bytes are read. A property of
        // another type comes back without a value and gives an empty text, as a missing one does.
        Freed<xcb_get_property_reply_t> reply {
            xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr)};
        if (!reply || reply->type == XCB_NONE)
            return {};
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.reply));
        return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.reply)));
    }

    std::uint32_t cardinal(xcb_window_t window, xcb_atom_t name) const
    {
        const std::string value = property(window, name, XCB_ATOM_CARDINAL);
        std::uint32_t number = 0;
        // Anything but exactly 4 bytes gives 0, which matches no question, since those are
        // numbered from 1.
        if (value.size() == sizeof number)
            std::memcpy(&number, value.data(), sizeof number);
        return number;
    }

    void listen(xcb_window_t window, std::uint32_t mask) const
    {
        // Sets the mask of this connection only; what the program itself listens for on its window
        // is not changed.
        xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
    }

    // A top-level window of the process, shown, with that title; 0 when there is none. Each
    // window's title changes are heard from now on.
    xcb_window_t find(pid_t process, const std::string& wanted) const
    {
        Freed<xcb_query_tree_reply_t> tree {xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr)};
        if (!tree)
            return XCB_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.reply);
        for (int i = 0; i < xcb_query_tree_children_length(tree.reply); ++i) {
            const xcb_window_t window = children[i];
            // Asked for before the window's state and title are read: a change after the reading
            // then arrives as an event and leads to another look. The other way round, a change
            // between the two would be missed.
            listen(window, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            Freed<xcb_get_window_attributes_reply_t> attributes {
                xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr)};
            // A window destroyed since the tree was read has no attributes and is passed over like
            // a hidden one.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            if (cardinal(window, pid) != static_cast<std::uint32_t>(process))
                continue;
            std::string shown = property(window, title, utf8);
            // Programs that do not set the UTF-8 title may still have the older one.
            if (shown.empty())
                shown = property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (shown == wanted)
                return window;
        }
        return XCB_NONE;
    }

    // The next event, or null when the program ended first, the connection broke or the hang
    // limit passed.
    xcb_generic_event_t* next(int ended, Clock::time_point deadline) const
    {
        while (true) {
            // xcb's own queue comes before poll, because events read along with an earlier reply
            // lie there and no longer make the descriptor readable. The caller frees the event.
            if (auto* event = xcb_poll_for_event(x))
                return event;
            if (xcb_connection_has_error(x))
                return nullptr;
            pollfd ready[2] {{xcb_get_file_descriptor(x), POLLIN, 0}, {ended, POLLIN, 0}};
            const int left = millisecondsUntil(deadline);
            // The program's end wins over X data that is ready at the same time. When poll runs
            // out of time the loop goes round once more and finds nothing left.
            if (left == 0 || ::poll(ready, 2, left) < 0 || (ready[1].revents & POLLIN))
                return nullptr;
        }
    }
};

ProgramOnDisplay::ProgramOnDisplay(const std::string& display, const std::string& name,
    const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
    const std::filesystem::path& log)
    : m_display(display), m_process(
                              name, arguments,
                              [&] {
                                  std::vector<std::string> all {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                      std::string(idle_report::kIdleReportVariable) + "=1"};
                                  all.insert(all.end(), variables.begin(), variables.end());
                                  return all;
                              }(),
                              log),
      m_x(std::make_unique<Connection>(display))
{
    // Listening on the root brings news of top-level windows being made and shown. It starts
    // before the first search, so a window that shows after that search still wakes waitForWindow.
    if (m_x->usable())
        m_x->listen(m_x->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

// Defined here, where Connection is complete, as the unique_ptr needs. The connection closes
// first, then the process is ended, in reverse order of the members.
ProgramOnDisplay::~ProgramOnDisplay() = default;

std::string ProgramOnDisplay::waitForWindow(const std::string& title)
{
    if (!m_process.started())
        return "the program did not start";
    if (!m_x->usable())
        return "no connection to the display " + m_display;
    // One deadline for all rounds, so a stream of unrelated events does not lengthen the wait.
    const auto deadline = Clock::now() + kHangLimit;
    // Each event may be the window's showing or its title: the windows are looked at again.
    while (!(m_window = m_x->find(m_process.pid(), title))) {
        xcb_generic_event_t* event = m_x->next(m_process.endDescriptor(), deadline);
        if (!event)
            return running() ? "no window \"" + title + "\" was shown" : "the program ended before its window showed";
        std::free(event);
    }
    return {};
}

std::string ProgramOnDisplay::focus()
{
    xcb_set_input_focus(m_x->x, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
    // Taken by the server before any key xdotool gives next.
    Freed<xcb_get_input_focus_reply_t> focused {
        xcb_get_input_focus_reply(m_x->x, xcb_get_input_focus(m_x->x), nullptr)};
    // Setting the focus has no reply of its own. The server handles a connection's requests in
    // order, so the focus read back here is the one after the change, and shows whether it was
    // accepted.
    if (!focused || focused->focus != m_window)
        return "the window did not take the keyboard";
    return {};
}

std::string ProgramOnDisplay::waitUntilIdle()
{
    // A new number for each question keeps a late answer from counting: while question 2 waits, a
    // property still holding 1 does not end the wait.
    const std::uint32_t number = ++m_questions;
    xcb_client_message_event_t question {};
    question.response_type = XCB_CLIENT_MESSAGE;
    question.format = 32;
    question.window = m_window;
    question.type = m_x->question;
    question.data.data32[0] = number;
    // No event mask: the event goes to the window's own program.
    xcb_send_event(m_x->x, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&question));
    // Sending only puts the event in xcb's buffer, and next() does not write it out; without this
    // the program might not get the question before the deadline.
    xcb_flush(m_x->x);
    const auto deadline = Clock::now() + kHangLimit;
    while (true) {
        xcb_generic_event_t* event = m_x->next(m_process.endDescriptor(), deadline);
        if (!event)
            return running() ? "the program did not say it was idle" : "the program ended";
        // The top bit marks events sent by another client and is masked off to get the type. The
        // event tells only that the property changed, so its value is read below.
        const bool answered = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<xcb_property_notify_event_t*>(event)->window == m_window
            && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == m_x->answer;
        std::free(event);
        if (answered && m_x->cardinal(m_window, m_x->answer) == number)
            return {};
    }
}

std::string ProgramOnDisplay::tap(int x, int y)
{
    // xdotool is given screen coordinates here: for a window whose corner is at (100, 50), the
    // point (10, 20) becomes (110, 70).
    Freed<xcb_translate_coordinates_reply_t> onScreen {xcb_translate_coordinates_reply(m_x->x,
        xcb_translate_coordinates(m_x->x, m_window, m_x->root, static_cast<std::int16_t>(x),
            static_cast<std::int16_t>(y)),
        nullptr)};
    if (!onScreen)
        return "the window's place on the screen is not known";
    if (!xdotoolOn(m_display,
            {"mousemove", std::to_string(onScreen->dst_x), std::to_string(onScreen->dst_y), "mousedown", "1", "mouseup",
                "1"}))
        return "xdotool could not tap";
    return {};
}

std::string ProgramOnDisplay::key(const std::string& name)
{
    return xdotoolOn(m_display, {"key", "--delay", "0", name}) ? std::string() : "xdotool could not press " + name;
}

QImage ProgramOnDisplay::picture()
{
    xcb_connection_t* x = m_x->x;
    Freed<xcb_get_geometry_reply_t> geometry {xcb_get_geometry_reply(x, xcb_get_geometry(x, m_window), nullptr)};
    Freed<xcb_get_window_attributes_reply_t> attributes {
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, m_window), nullptr)};
    if (!geometry || !attributes)
        return {};
    // The window's attributes name its visual only by number; the colour masks are in the screen's
    // list, sorted by depth, so every depth is searched.
    const xcb_visualtype_t* visual = nullptr;
    for (auto depths = xcb_screen_allowed_depths_iterator(xcb_setup_roots_iterator(m_x->setup).data); depths.rem;
        xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == attributes->visual)
                visual = visuals.data;
        }
    }
    // All planes of the whole window. The server refuses when the window is not viewable, and the
    // missing reply then gives a null picture.
    Freed<xcb_get_image_reply_t> image {xcb_get_image_reply(x,
        xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0, geometry->width, geometry->height, ~0u), nullptr)};
    const int width = geometry->width;
    const int height = geometry->height;
    // Pixels of 32 bits, in the server's byte order, the colours where the visual's masks say.
    if (!image || !visual || xcb_get_image_data_length(image.reply) != width * height * 4)
        return {};
    const std::uint8_t* data = xcb_get_image_data(image.reply);
    const bool mostFirst = m_x->setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    // Cuts one colour out and moves it down to bit 0: pixel 0x123456 with mask 0x00ff00 gives
    // 0x3400, moved by 8 bits to 0x34.
    auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        return static_cast<int>((pixel & mask) >> __builtin_ctz(mask)) & 0xff;
    };
    QImage picture(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* b = data + (static_cast<std::size_t>(row) * width + column) * 4;
            // With the least byte first, the bytes 56 34 12 00 make 0x00123456; with the most
            // first, 00 12 34 56 make the same pixel.
            const std::uint32_t pixel = mostFirst ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3])
                                                  : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
            picture.setPixel(column, row,
                qRgb(channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                    channel(pixel, visual->blue_mask)));
        }
    }
    return picture;
}

} // namespace duve::testing
