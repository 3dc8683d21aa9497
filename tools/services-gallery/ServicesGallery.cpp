// services-gallery: the application services and the on-screen keyboards.
//   services-gallery                          the drop-down fields on a form
//   services-gallery --keyboard LAYOUT        qwerty, azerty, abcdef or numeric; prints what was entered
//   services-gallery --open FOLDER            the open dialog; prints each file chosen
//   services-gallery --confirm                the not-saved question; prints the answer
//   services-gallery --power                  the power warning
//   services-gallery --about                  the About box of the value entry controls
//   services-gallery --knob                   the knob's property pages
// With the demos' options: --screenshot FILE --exit writes what the window or dialog shows and
// ends (a dialog is cancelled); --input SCRIPT replays clicks and keys into it first. The exit
// status is 1 when a dialog was cancelled.

#include "controls/XDirTree/XDirTree.h"
#include "controls/XDirTree/XDirTreeDispids.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/CPropertyFrame.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/LateBound.h"
#include "platform/com/Bstr.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/DialogApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CWnd.h"
#include "platform/server/ComApi.h"
#include "platform/win/Capture.h"
#include "platform/win/DemoOptions.h"
#include "platform/win/WinApi.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

constexpr const char* kLibraries[] = {"libXBaseKit.so", "libReraVirtualKeyboard.so", "libRynPopUp.so",
    "libOuterControls.so", "libScriptingRuntime.so", "libXDirTree.so", "libXSpinClock.so", "libXRotary.so"};
// DialogShot and FieldsWindow post this to themselves to take their next step. The WM_APP range
// keeps clear of system messages.
constexpr UINT kShot = WM_APP + 7;

DemoOptions* g_options = nullptr;
// Counts failures that do not stop the run, such as a screenshot that cannot be written; main
// turns them into exit status 1.
int g_failures = 0;

bool registerLibrary(const std::filesystem::path& path)
{
    // The handle is not closed, so the library stays loaded. With RTLD_LOCAL its DllRegisterServer
    // does not mix with those of the others and is looked up through this handle.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "services-gallery: %s\n", ::dlerror());
        return false;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(handle, "DllRegisterServer"));
    // A library without the entry gives null, which is tested before the call.
    return entry && SUCCEEDED(entry());
}

// Gives null after a message when the name is unknown or the object cannot be made, so callers
// test the result before using it.
ComPtr<IDispatch> create(const char16_t* progId)
{
    CLSID clsid{};
    ComPtr<IDispatch> object;
    if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.putVoid())))
        std::fprintf(stderr, "services-gallery: cannot create %s\n", utf16ToUtf8(progId).c_str());
    return object;
}

void put(IDispatch* target, const char16_t* name, const Variant& value)
{
    late_bound::Put(target, name, *value.get());
}

// Reads a property as text: the value is converted in place, so a number 1 comes back as "1". A
// failed read or conversion and a null string give an empty result.
std::string textOf(IDispatch* target, const char16_t* name)
{
    VARIANT value;
    VariantInit(&value);
    std::string out;
    if (SUCCEEDED(late_bound::Get(target, name, &value)) &&
        SUCCEEDED(VariantChangeType(&value, &value, 0, VT_BSTR)) && value.bstrVal)
        out = utf16ToUtf8(value.bstrVal);
    VariantClear(&value);
    return out;
}

// An indexed property get, Item(index), which a method call does not reach.
std::string itemOf(IDispatch* collection, LONG index)
{
    LPOLESTR name = const_cast<LPOLESTR>(u"Item");
    DISPID id = 0;
    if (FAILED(collection->GetIDsOfNames(IID_NULL, &name, 1, 0, &id)))
        return {};
    Variant argument(index);
    DISPPARAMS params{argument.get(), nullptr, 1, 0};
    VARIANT value;
    VariantInit(&value);
    std::string out;
    // Unlike textOf() this does not convert: a result that is not a string gives empty text.
    if (SUCCEEDED(collection->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &value, nullptr, nullptr)) &&
        value.vt == VT_BSTR && value.bstrVal)
        out = utf16ToUtf8(value.bstrVal);
    VariantClear(&value);
    return out;
}

bool flagOf(IDispatch* target, const char16_t* name)
{
    VARIANT value;
    VariantInit(&value);
    late_bound::Get(target, name, &value);
    // VariantInit leaves VT_EMPTY, so a failed read counts as false. True is -1 in a VARIANT_BOOL,
    // hence the comparison with VARIANT_FALSE.
    return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
}

// Runs while a dialog of the title is up: the input, then the screenshot, then (--exit) Cancel.
class DialogShot {
public:
    // Must be built before the call that opens the dialog, because that call returns only when the
    // dialog closes. The posted kShot waits in the queue until the dialog's message loop hands it
    // to procedure().
    explicit DialogShot(std::u16string title) : m_title(std::move(title))
    {
        WNDCLASSEXW description;
        description.lpfnWndProc = &DialogShot::procedure;
        description.lpszClassName = u"ServicesGalleryShot";
        ::RegisterClassExW(&description);
        // This window stays hidden and exists to receive kShot. Messages sent during its creation
        // find no user data yet and go to DefWindowProcW.
        m_window = ::CreateWindowExW(0, u"ServicesGalleryShot", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, this);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::PostMessageW(m_window, kShot, 0, 0);
    }
    ~DialogShot() { ::DestroyWindow(m_window); }

private:
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<DialogShot*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message != kShot || !self)
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        self->step();
        return 0;
    }
    // Runs twice: first for the input, then, after a fresh kShot, for the screenshot and the
    // Cancel. If the input closed the dialog, the second turn finds no window and does nothing.
    void step()
    {
        const HWND dialog = ::FindWindowW(nullptr, m_title.c_str());
        if (!dialog)
            return;
        if (!m_replayed) {
            // Set before replay(), so a kShot handled during the replay would not start the input
            // again.
            m_replayed = true;
            // The next kShot queues behind messages the input has posted, so the capture comes
            // after them.
            g_options->m_input.replay(dialog);
            ::PostMessageW(m_window, kShot, 0, 0);
            return;
        }
        const std::string& file = g_options->m_screenshot;
        if (!file.empty() && !captureWindowToPng(dialog, file)) {
            std::fprintf(stderr, "services-gallery: cannot write %s\n", file.c_str());
            ++g_failures;
        }
        // Without --exit the dialog stays up for the user.
        if (g_options->m_exitAfterScreenshot)
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    std::u16string m_title;
    HWND m_window = nullptr;
    bool m_replayed = false;
    CStatic m_chosen;
    ComPtr<IUnknown> m_selectSink;
    EventConnection m_selectEvents;
};

// Returns 2 for an unknown layout, before a control is created, 1 when the control cannot be made
// or the keyboard was cancelled, otherwise 0.
int runKeyboard(const std::string& layout)
{
    const std::map<std::string, LONG> layouts = {{"qwerty", 0}, {"azerty", 1}, {"abcdef", 2}, {"numeric", 3}};
    const auto found = layouts.find(layout);
    if (found == layouts.end()) {
        std::fprintf(stderr, "services-gallery: no keyboard layout %s\n", layout.c_str());
        return 2;
    }
    auto keyboard = create(u"ReraVirtualKeyboard.CReraKeyboard");
    if (!keyboard)
        return 1;
    put(keyboard.get(), u"KbdLayout", Variant(found->second));
    // DialogShot finds the dialog by its title, so this must be the one the chosen layout shows;
    // numeric, 3, has its own.
    DialogShot shot(found->second == 3 ? u"Numeric KeyPad" : u"Keyboard");
    late_bound::Call(keyboard.get(), u"ShowKeyboard");
    if (flagOf(keyboard.get(), u"Canceled"))
        return 1;
    std::printf("%s\n", textOf(keyboard.get(), found->second == 3 ? u"NumericValue" : u"EnteredText").c_str());
    return 0;
}

int runOpen(const std::string& folder)
{
    auto dialog = create(u"XBaseKit.OpenSaveDlg");
    if (!dialog)
        return 1;
    put(dialog.get(), u"FolderName", Variant(Bstr::fromUtf8(folder)));
    put(dialog.get(), u"Filter", Variant(u"All files|*.*|Traces|*.sor"));
    DialogShot shot(u"Open");
    VARIANT chosen;
    VariantInit(&chosen);
    late_bound::Call(dialog.get(), u"ShowOpenDlg", {}, &chosen);
    // An untouched VARIANT is VT_EMPTY, so a call that failed is treated like a cancelled dialog.
    if (chosen.vt != VT_BOOL || chosen.boolVal == VARIANT_FALSE)
        return 1;
    VARIANT files;
    VariantInit(&files);
    late_bound::Get(dialog.get(), u"SelectedFiles", &files);
    if (files.vt == VT_DISPATCH && files.pdispVal) {
        VARIANT count;
        VariantInit(&count);
        late_bound::Get(files.pdispVal, u"Count", &count);
        // The collection counts from 1: with two files it is asked for Item(1) and Item(2).
        for (LONG i = 1; i <= count.lVal; ++i)
            std::printf("%s\n", itemOf(files.pdispVal, i).c_str());
    }
    // Releases the collection; a plain VARIANT has no destructor to do it.
    VariantClear(&files);
    return 0;
}

int runConfirm()
{
    auto question = create(u"XBaseKit.ConfirmNotSaved");
    if (!question)
        return 1;
    DialogShot shot(u"Document not saved");
    late_bound::Call(question.get(), u"Show");
    const std::string answer = textOf(question.get(), u"Answer");
    std::printf("%s\n", answer.c_str());
    // The answer is compared as text, since textOf() converts it; 1 becomes exit status 1, other
    // answers 0.
    return answer == "1" ? 1 : 0;
}

// The warning has no answer to print, so once it is shown only a failed screenshot can make the
// exit status 1.
int runPower()
{
    auto message = create(u"XBaseKit.PowerMessage");
    if (!message)
        return 1;
    DialogShot shot(u"Power Management");
    late_bound::Call(message.get(), u"Show");
    return 0;
}

int runAbout()
{
    auto clock = create(u"XSpinClock.XTime");
    if (!clock)
        return 1;
    DialogShot shot(u"About");
    late_bound::Call(clock.get(), u"ShowAbout");
    return 0;
}

// The knob's Appearance and Ticks pages in their property frame, as a form designer opens them.
int runKnobPages()
{
    auto knob = create(u"XRotary.XSelKnob");
    ComPtr<ISpecifyPropertyPages> specify;
    if (!knob || FAILED(knob->QueryInterface(ISpecifyPropertyPages::iid, specify.putVoid())))
        return 1;
    CAUUID pages{};
    if (FAILED(specify->GetPages(&pages)))
        return 1;
    // The same caption goes to the frame below, and DialogShot looks for it.
    DialogShot shot(u"Knob");
    IUnknown* objects[] = { knob.get() };
    OleCreatePropertyFrame(nullptr, 0, 0, u"Knob", 1, objects, pages.cElems, pages.pElems, 0, 0, nullptr);
    // GetPages() allocated the array and the caller frees it, after the frame that reads it has
    // closed.
    CoTaskMemFree(pages.pElems);
    return 0;
}

// The form with the two drop-down fields.
class FieldsWindow : public CWnd {
public:
    // False only when the window itself fails. A control that cannot be placed is counted in
    // g_failures and the rest of the form is still built.
    bool Build()
    {
        if (!CreateEx(0, nullptr, "Services gallery", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 60, 60,
                720, 280, nullptr, nullptr))
            return false;
        place("XBaseKit.XPopUp", CRect(20, 30, 260, 54), u"Trace A.sor");
        place("RynPopUp.PopUp", CRect(20, 90, 260, 114), u"Fibre 2");
        // The folder tree beside them: the drives under This System, and its Select button, whose
        // choice the line under the fields shows.
        HRESULT hr = E_FAIL;
        const HWND tree = CControlHost::CreateControl("XDirTree.ReraFolderTree", this, CRect(480, 10, 700, 240), 0, nullptr, nullptr, &hr);
        if (!tree) {
            std::fprintf(stderr, "services-gallery: cannot place XDirTree.ReraFolderTree\n");
            ++g_failures;
        } else {
            followSelect(CControlHost::GetControlUnknown(tree));
        }
        m_chosen.Create("Select in the folder tree chooses its folder.", WS_CHILD | WS_VISIBLE | SS_LEFT,
            CRect(20, 150, 470, 174), this, kChosenLine);
        // Handled once runFields() runs its message loop, when the form is complete.
        PostMessage(kShot);
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kShot) {
            shot();
            return 0;
        }
        // Both a user closing the window and --exit end here, so the loop gets its exit code in
        // one place.
        if (message == WM_DESTROY)
            ::PostQuitMessage(g_failures ? 1 : 0);
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr UINT kChosenLine = 10;

    void followSelect(IUnknown* tree)
    {
        auto sink = DispatchSink<xdirtree::__ReraFolderTree>::create();
        ComPtr<IDispatch> folders;
        if (tree)
            tree->QueryInterface(IID_IDispatch, folders.putVoid());
        // The handler reads SelectedPath at the moment of the click. folders is captured by value
        // and keeps its own reference; when it is null or the path is empty, the line reads
        // "Select chose no folder".
        sink->on(xdirtree::dispid::__ReraFolderTree::SelectClick, [this, folders](const EventArgs&) {
            const std::string path = folders ? textOf(folders.get(), u"SelectedPath") : std::string();
            m_chosen.SetWindowText(("Select chose " + (path.empty() ? std::string("no folder") : path)).c_str());
        });
        m_selectSink = static_cast<xdirtree::__ReraFolderTree*>(sink.get());
        m_selectEvents = EventConnection(tree, xdirtree::IID___ReraFolderTree, m_selectSink.get());
    }

    // Puts a control on the form and sets its text by property name, so the two classes need no
    // common interface of their own.
    void place(LPCTSTR progId, const CRect& rect, const char16_t* caption)
    {
        HRESULT hr = E_FAIL;
        const HWND control = CControlHost::CreateControl(progId, this, rect, 0, nullptr, nullptr, &hr);
        auto* object = control ? CControlHost::GetControlUnknown(control) : nullptr;
        ComPtr<IDispatch> field;
        if (!object || FAILED(object->QueryInterface(IID_IDispatch, field.putVoid()))) {
            std::fprintf(stderr, "services-gallery: cannot place %s\n", utf16ToUtf8(CString(progId).toUtf16()).c_str());
            ++g_failures;
            return;
        }
        put(field.get(), u"Text", Variant(caption));
    }
    // Works in two turns like DialogShot::step(), but on this window itself, which needs no lookup
    // by title.
    void shot()
    {
        if (!m_replayed) {
            m_replayed = true;
            g_options->m_input.replay(m_hWnd);
            PostMessage(kShot);
            return;
        }
        const std::string& file = g_options->m_screenshot;
        if (!file.empty() && !captureWindowToPng(m_hWnd, file)) {
            std::fprintf(stderr, "services-gallery: cannot write %s\n", file.c_str());
            ++g_failures;
        }
        // Comes after the failure count, because WM_DESTROY reads g_failures for the exit code.
        if (g_options->m_exitAfterScreenshot)
            DestroyWindow();
    }

    bool m_replayed = false;
    // Members are destroyed in reverse order: the connection first, then the sink, then the line
    // its handler writes to.
    CStatic m_chosen;
    ComPtr<IUnknown> m_selectSink;
    EventConnection m_selectEvents;
};

int runFields()
{
    FieldsWindow window;
    if (!window.Build()) {
        std::fprintf(stderr, "services-gallery: cannot create the window\n");
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    // The conditional yields a copy, kept alive by the reference, so rest is a valid, empty list
    // when parsing failed.
    const auto& rest = options ? options->m_rest : std::vector<std::string>{};
    // Reads rest[0], so it may only be called when there is an argument; the test below checks the
    // size first.
    const auto dialogAlone = [&] { return rest[0] == "--confirm" || rest[0] == "--power" || rest[0] == "--about" || rest[0] == "--knob"; };
    // Allowed are no arguments, one of the four lone switches, or --keyboard or --open with a
    // value. So --keyboard alone and --about with a word after it both print the usage.
    const bool usage = !options || options->m_help || (rest.size() == 1 && !dialogAlone()) || rest.size() > 2 || (rest.size() == 2 && rest[0] != "--keyboard" && rest[0] != "--open");
    if (usage)
        return printUsage(options, problem,
            "usage: services-gallery [--keyboard qwerty|azerty|abcdef|numeric | --open FOLDER | "
            "--confirm | --power | --about | --knob] [--screenshot FILE.png] [--exit] [--input SCRIPT]");
    g_options = &*options;
    std::error_code error;
    // The libraries are looked for beside the running program, whatever the current directory.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (const char* library : kLibraries) {
        // Registration comes before the controls are used, since create() finds their classes by
        // name.
        if (!registerLibrary(folder / library)) {
            std::fprintf(stderr, "services-gallery: %s does not register\n", library);
            return 1;
        }
    }
    int status = 0;
    // The usage test let only known switches through, so the last else can only be --confirm.
    if (rest.empty())
        status = runFields();
    else if (rest[0] == "--keyboard")
        status = runKeyboard(rest[1]);
    else if (rest[0] == "--open")
        status = runOpen(rest[1]);
    else if (rest[0] == "--power")
        status = runPower();
    else if (rest[0] == "--about")
        status = runAbout();
    else if (rest[0] == "--knob")
        status = runKnobPages();
    else
        status = runConfirm();
    return g_failures ? 1 : status;
}
