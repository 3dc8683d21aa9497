/*
 * Catches a watcher's question among the X events Qt hands over and holds it until the caller
 * reports the thread idle. install() sets up the connection, both atoms and the event filter; the
 * filter then records the asking window and number in one shared state. The caller polls asked()
 * and calls answer(), which writes the number back and clears the question.
 */
#include "platform/win/IdleReport.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace idle_report {
namespace {

// Touched only on the user-interface thread, where Qt hands over the X events.
struct State {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t question = XCB_NONE;
    xcb_atom_t answer = XCB_NONE;
    bool asked = false;
    xcb_window_t window = XCB_NONE;
    std::uint32_t number = 0;
};

State& state()
{
    static State s;
    return s;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The 0 creates the atom if it does not exist yet, so either side may start first.
    auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_NONE;
    const xcb_atom_t value = reply->atom;
    // xcb allocates the reply with malloc and leaves it to the caller to free.
    std::free(reply);
    return value;
}

class QuestionFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // Sent events carry the high bit.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
        State& s = state();
        if (client->type != s.question || client->format != 32)
            return false;
        // There is one slot: a question arriving before the last is answered replaces it, so after
        // 4 then 5 only 5 is answered.
        s.asked = true;
        s.window = client->window;
        s.number = client->data.data32[0];
        return true;
    }
};

} // namespace

void install()
{
    static bool installed = false;
    if (installed || !std::getenv(kIdleReportVariable))
        return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // Set only once a connection is found, so a call made too early can be repeated.
    installed = true;
    State& s = state();
    s.connection = x11->connection();
    s.question = atom(s.connection, kIdleQuestion);
    s.answer = atom(s.connection, kIdleAnswer);
    // Lives as long as the application object.
    qGuiApp->installNativeEventFilter(new QuestionFilter);
}

bool asked()
{
    return state().asked;
}

void answer()
{
    State& s = state();
    if (!s.asked)
        return;
    s.asked = false;
    xcb_change_property(s.connection, XCB_PROP_MODE_REPLACE, s.window, s.answer, XCB_ATOM_CARDINAL, 32, 1, &s.number);
    // xcb only buffers the request; without the flush an idle thread could leave the watcher
    // waiting.
    xcb_flush(s.connection);
}

} // namespace idle_report
