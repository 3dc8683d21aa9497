// One clipboard for the process: the formats as blocks the clipboard owns, who has it open, and
// whether it changed since it was opened (so that closing hands the text to the display).

#include "platform/win/ClipboardApi.h"

#include "platform/com/AnsiCodePage.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// The mutex covers every field. The helpers that take the state expect the caller to hold it and
// do not lock it themselves.
struct ClipboardState {
    std::mutex m_mutex;
    std::map<UINT, HGLOBAL> m_formats;
    HWND m_owner = nullptr;
    // Kept apart from the window because the clipboard may be opened with a null window; the
    // thread id decides who may use it.
    bool m_open = false;
    DWORD m_openThread = 0;
    HWND m_openWindow = nullptr;
    bool m_changed = false;
    // The display's text as we last set or read it.
    std::u16string m_displaySeen;
};

ClipboardState& clipboardState()
{
    static ClipboardState state;
    return state;
}

// Qt's clipboard may be used on the GUI thread alone. On other threads, or offscreen, the
// functions work on the process's own formats.
bool usesDisplay()
{
    return GuiThread::isCurrent() && !GuiThread::isOffscreen();
}

HGLOBAL blockOf(const void* bytes, std::size_t size)
{
    auto block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    // A moveable block has no fixed address, so it must be locked to be written.
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

HGLOBAL unicodeBlock(const std::u16string& text)
{
    // Counts the closing NUL: "ab" takes 6 bytes.
    return blockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

// The text of a block, up to its NUL or its end.
template <typename Char>
std::basic_string<Char> textOf(HGLOBAL block)
{
    auto* chars = static_cast<const Char*>(GlobalLock(block));
    if (!chars)
        return {};
    // Works from the block's size, so a text without a NUL is still read within bounds. A stray
    // last byte is dropped: 5 bytes hold two UTF-16 units.
    auto count = GlobalSize(block) / sizeof(Char);
    std::basic_string<Char> text(chars, count);
    GlobalUnlock(block);
    if (auto end = text.find(Char(0)); end != std::basic_string<Char>::npos)
        text.resize(end);
    return text;
}

bool isOpenHere(const ClipboardState& state)
{
    return state.m_open && state.m_openThread == GetCurrentThreadId();
}

// Frees the blocks as well as the entries, so handles handed out earlier by GetClipboardData are
// no longer valid.
void dropFormats(ClipboardState& state)
{
    for (auto& [format, block] : state.m_formats)
        GlobalFree(block);
    state.m_formats.clear();
}

// Text another program put on the display's clipboard since we last looked replaces ours.
void takeDisplayText(ClipboardState& state)
{
    auto text = QGuiApplication::clipboard()->text().toStdU16String();
    // Unchanged text leaves our formats alone, including those that are not text and that the
    // display knows nothing of.
    if (text == state.m_displaySeen)
        return;
    state.m_displaySeen = text;
    dropFormats(state);
    // The content no longer comes from one of our windows.
    state.m_owner = nullptr;
    if (!text.empty())
        state.m_formats[CF_UNICODETEXT] = unicodeBlock(text);
}

// The text formats are made from each other on request.
HGLOBAL synthesised(ClipboardState& state, UINT format)
{
    // Made from Unicode text alone, a rule canSynthesise has to match. The result is stored in the
    // map, so the clipboard owns it and the next request returns the same handle.
    if (format == CF_TEXT || format == CF_OEMTEXT) {
        auto unicode = state.m_formats.find(CF_UNICODETEXT);
        if (unicode == state.m_formats.end())
            return nullptr;
        auto bytes = toAnsiCodePage(textOf<char16_t>(unicode->second));
        return state.m_formats[format] = blockOf(bytes.c_str(), bytes.size() + 1);
    }
    if (format == CF_UNICODETEXT) {
        for (UINT source : {CF_TEXT, CF_OEMTEXT}) {
            auto ansi = state.m_formats.find(source);
            if (ansi != state.m_formats.end())
                return state.m_formats[format] = unicodeBlock(fromAnsiCodePage(textOf<char>(ansi->second)));
        }
    }
    return nullptr;
}

// Answers whether synthesised has a source for the format, without allocating or storing anything.
bool canSynthesise(const ClipboardState& state, UINT format)
{
    auto has = [&](UINT f) { return state.m_formats.count(f) != 0; };
    if (format == CF_TEXT || format == CF_OEMTEXT)
        return has(CF_UNICODETEXT);
    if (format == CF_UNICODETEXT)
        return has(CF_TEXT) || has(CF_OEMTEXT);
    return false;
}

} // namespace

BOOL OpenClipboard(HWND owner)
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    // The same thread may open it again with the same window; another thread or another window is
    // refused.
    if (state.m_open && (state.m_openThread != GetCurrentThreadId() || state.m_openWindow != owner)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    state.m_open = true;
    state.m_openThread = GetCurrentThreadId();
    state.m_openWindow = owner;
    state.m_changed = false;
    // Brings in the display's text before the caller looks, so that it reads the current content.
    if (usesDisplay())
        takeDisplayText(state);
    return TRUE;
}

BOOL CloseClipboard()
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    if (!isOpenHere(state)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    state.m_open = false;
    if (state.m_changed && usesDisplay()) {
        // If the program set just an ANSI text, the Unicode form is made now, because the display
        // is given Unicode.
        auto unicode = state.m_formats.count(CF_UNICODETEXT) ? state.m_formats[CF_UNICODETEXT]
                                                             : synthesised(state, CF_UNICODETEXT);
        auto text = unicode ? textOf<char16_t>(unicode) : std::u16string();
        // Remembers our own text, so the next look does not take it for another program's and drop
        // our formats. With no text format both this and the display's text become empty.
        state.m_displaySeen = text;
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    if (!isOpenHere(state)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    dropFormats(state);
    // The owner is the window that opened the clipboard, which may be null; opening alone does not
    // change it.
    state.m_owner = state.m_openWindow;
    state.m_changed = true;
    return TRUE;
}

// On success the block belongs to the clipboard, and the caller must not free it. On failure it
// stays with the caller.
HANDLE SetClipboardData(UINT format, HANDLE data)
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    if (!isOpenHere(state)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // A null handle is refused, so a format cannot be promised now and supplied later.
    if (!data || !GlobalSize(data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Setting the same handle again must not free it, since it is about to be stored.
    if (auto old = state.m_formats.find(format); old != state.m_formats.end() && old->second != data)
        GlobalFree(old->second);
    state.m_formats[format] = data;
    // A text set anew replaces the other text format made from the old one.
    if (format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT) {
        for (UINT other : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}) {
            auto made = state.m_formats.find(other);
            if (other != format && made != state.m_formats.end()) {
                GlobalFree(made->second);
                state.m_formats.erase(made);
            }
        }
    }
    state.m_changed = true;
    return data;
}

// The handle stays the clipboard's property: the caller may read it but not free it, and it lasts
// until the format is replaced or the clipboard emptied.
HANDLE GetClipboardData(UINT format)
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    if (!isOpenHere(state)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (auto found = state.m_formats.find(format); found != state.m_formats.end())
        return found->second;
    return synthesised(state, format);
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    // Skipped while the clipboard is open, so that its formats do not change under whoever is
    // using it.
    if (usesDisplay() && !state.m_open)
        takeDisplayText(state);
    return state.m_formats.count(format) != 0 || canSynthesise(state, format);
}

int CountClipboardFormats()
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    // Counts the stored formats and then those that could be made. With Unicode text alone that is
    // 1 + 2 = 3, and still 3 once CF_TEXT has been made and stored.
    int count = static_cast<int>(state.m_formats.size());
    for (UINT format : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}) {
        if (!state.m_formats.count(format) && canSynthesise(state, format))
            ++count;
    }
    return count;
}

HWND GetClipboardOwner()
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    return state.m_owner;
}

HWND GetOpenClipboardWindow()
{
    auto& state = clipboardState();
    std::lock_guard lock(state.m_mutex);
    // Null can mean closed or opened without a window, so it does not prove that the clipboard is
    // free.
    return state.m_open ? state.m_openWindow : nullptr;
}
