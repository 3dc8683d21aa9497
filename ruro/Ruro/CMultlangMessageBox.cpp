#include "ruro/Ruro/CMultlangMessageBox.h"

#include "ruro/Ruro/RuroLanguage.h"
#include "ruro/Ruro/UtilChildWindows.h"

#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/ModalLoops.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

BEGIN_MESSAGE_MAP(CMultlangMessageBox, CDialog)
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_COMMAND(1001, OnButton1)
    ON_COMMAND(1002, OnButton2)
    ON_COMMAND(1003, OnButton3)
    ON_MESSAGE(CMultlangMessageBox::kAskHookMessage, OnAskHook)
END_MESSAGE_MAP()

namespace {

CRect outerRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

} // namespace

CMultlangMessageBox::CMultlangMessageBox(LPCSTR text, LPCSTR caption, UINT style, UINT options, CFont* font,
    const RuroPictureDescription* picture)
    : CDialog(kTemplateId), m_text(text), m_caption(caption), m_font(font), m_defaultCaption(caption == nullptr),
      m_style(style), m_options(options)
{
    if (picture)
        m_picture = std::make_unique<RuroPictureDescription>(*picture);
}

CMultlangMessageBox::~CMultlangMessageBox()
{
    if (m_ownsFont)
        delete m_font;
}

CFont* CMultlangMessageBox::createFont()
{
    CWnd* main = AfxGetMainWnd();
    int height = main && main->GetSafeHwnd() ? outerRect(main->GetSafeHwnd()).Height() * 15 / 480 : 15;
    auto* font = new CFont;
    font->CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "ARIAL");
    return font;
}

void CMultlangMessageBox::ReInit(LPCSTR text, LPCSTR caption, UINT style, UINT options)
{
    m_text = text;
    m_caption = caption;
    m_defaultCaption = caption == nullptr;
    m_style = style;
    m_options = options;
    m_pressed = 0;
}

int CMultlangMessageBox::DoModal(CWnd* parent)
{
    m_layoutParent = parent;
    if (!m_font) {
        m_font = createFont();
        m_ownsFont = true;
    }
    // The framework keeps the window in front, which owns the box, and the windows it belongs to
    // from input until the box closes. A hook answers the box: its loop waits for nobody.
    const win::ExpectedModalLoops answered(GetMessageBoxHook() != nullptr);
    CDialog::DoModal();
    return resultOf(buttonSet(), m_pressed);
}

int CMultlangMessageBox::resultOf(UINT buttonSet, int pressed)
{
    bool first = pressed == 1 || pressed == 4;
    bool second = pressed == 2 || pressed == 5;
    switch (buttonSet) {
    case 0: return IDOK;
    case 1: return first ? IDOK : IDCANCEL;
    case 2: return first ? IDABORT : second ? IDRETRY : IDIGNORE;
    case 3:
    case 4: return first ? IDYES : second ? IDNO : IDCANCEL;
    case 5: return first ? IDRETRY : IDCANCEL;
    default: return IDOK;
    }
}

int CMultlangMessageBox::buttonCount() const
{
    if (m_options & kNoButtons)
        return 0;
    switch (buttonSet()) {
    case 1:
    case 4:
    case 5: return 2;
    case 2:
    case 3: return 3;
    case 0: return 1;
    default: return hasIconBit() ? 1 : 0;
    }
}

int CMultlangMessageBox::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    createControls();
    return 0;
}

void CMultlangMessageBox::createControls()
{
    for (int i = 0; i < buttonCount(); ++i) {
        auto& made = m_buttons[static_cast<std::size_t>(i)];
        if (made)
            continue;
        made = std::make_unique<CButton>();
        made->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(1, 1, 2, 2), this,
            static_cast<UINT>(kFirstButtonId + i));
    }
    if (m_animation || m_pictureBitmap.GetSafeHandle())
        return;
    if ((m_options & kAnimation) && m_picture) {
        m_animation = std::make_unique<CAnimateCtrl>();
        m_animation->Create(m_picture->style | WS_CHILD | WS_VISIBLE,
            CRect(10, 10, 10 + m_picture->width, 10 + m_picture->height), this, kAnimationId);
        m_animation->Open(m_picture->name);
    } else if ((m_options & kPicture) && m_picture) {
        m_pictureBitmap.LoadBitmap(m_picture->name);
    }
}

CString CMultlangMessageBox::buttonText(UINT stringId, LPCSTR, LPCSTR english)
{
    CString text = ruroString(stringId);
    return text.IsEmpty() ? CString(english) : text;
}

CString CMultlangMessageBox::defaultCaption() { return CString(AfxGetAppName() ? AfxGetAppName() : ""); }

BOOL CMultlangMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The window layer attaches a dialog only from its first dialog message: WM_CREATE has gone by.
    createControls();
    if (m_font) {
        util_SetFontToAllChild(this, m_font);
        SetFont(m_font);
    }
    ResizeDialog();
    if (CWnd* text = GetDlgItem(kTextId))
        text->SetWindowText(m_text);
    SetWindowText(m_defaultCaption ? defaultCaption() : m_caption);
    // The error beep of the system: the window layer has no sound.
    if (!(m_options & kNoButtons)) {
        struct Word {
            UINT id;
            const char* control;
            const char* english;
        };
        constexpr Word kOk{600, "OK", "OK"}, kCancel{601, "CANCEL", "Cancel"}, kRetry{619, "RETRY", "Retry"},
            kYes{620, "YES", "Yes"}, kNo{621, "NO", "No"}, kAbort{622, "ABORT", "Abort"}, kIgnore{623, "IGNORE", "Ignore"};
        std::array<const Word*, 3> words{};
        switch (buttonSet()) {
        case 1: words = {&kOk, &kCancel, nullptr}; break;
        case 2: words = {&kAbort, &kRetry, &kIgnore}; break;
        case 3: words = {&kYes, &kNo, &kCancel}; break;
        case 4: words = {&kYes, &kNo, nullptr}; break;
        case 5: words = {&kRetry, &kCancel, nullptr}; break;
        default: words = {&kOk, nullptr, nullptr}; break;
        }
        for (int i = 0; i < 3; ++i) {
            if (button(i) && words[static_cast<std::size_t>(i)]) {
                const auto* word = words[static_cast<std::size_t>(i)];
                button(i)->SetWindowText(buttonText(word->id, word->control, word->english));
            }
        }
    }
    int focus = (m_style & 0x200) ? 2 : (m_style & 0x100) ? 1 : 0;
    if (focus < 3 && button(focus))
        button(focus)->SetFocus();
    if (GetMessageBoxHook())
        PostMessage(kAskHookMessage, 0, 0);
    return FALSE;
}

LRESULT CMultlangMessageBox::OnAskHook(WPARAM, LPARAM)
{
    const MessageBoxHook hook = GetMessageBoxHook();
    if (!hook)
        return 0;
    CString caption;
    GetWindowText(caption);
    const int answer = hook(GetSafeHwnd(), utf8ToUtf16(m_text.str()), utf8ToUtf16(caption.str()), m_style);
    if (answer == 0 || answer == IDHELP)
        return 0;
    const int id = ButtonIdFor(answer);
    CWnd* pressed = id ? GetDlgItem(id) : nullptr;
    if (!pressed) {
        // Left open, the box would wait for nobody: the hook's mistake ends the run where it is made.
        std::fprintf(stderr, "message box \"%s\": no button answers %d\n", m_text.GetString(), answer);
        std::abort();
    }
    pressed->SendMessage(BM_CLICK, 0, 0);
    return 0;
}

int CMultlangMessageBox::ButtonIdFor(int answer) const
{
    const int counterpart = answer == IDOK ? IDYES : answer == IDYES ? IDOK : answer == IDCANCEL ? IDNO
        : answer == IDNO ? IDCANCEL : 0;
    for (const int wanted : {answer, counterpart}) {
        for (int i = 0; wanted && i < buttonCount(); ++i) {
            if (resultOf(buttonSet(), i + 1) == wanted)
                return kFirstButtonId + i;
        }
    }
    // A lone OK is the only way out, whatever the hook said.
    return buttonSet() == 0 && buttonCount() > 0 ? kFirstButtonId : 0;
}

void CMultlangMessageBox::ResizeDialog()
{
    CWnd* reference = m_layoutParent && m_layoutParent->GetSafeHwnd() ? m_layoutParent : AfxGetMainWnd();
    CRect r = reference && reference->GetSafeHwnd() ? outerRect(reference->GetSafeHwnd()) : CRect(0, 0, 640, 480);
    int picture = pictureWidth();
    int maximum = static_cast<int>(0.7 * r.Width());
    int minimum = static_cast<int>(0.3 * r.Width());
    if (m_options & (kAnimation | kPicture)) {
        maximum += picture + 20;
        minimum += picture + 20;
    }
    maximum = std::max(maximum, 1);
    CClientDC dc(this);
    auto* previous = m_font ? dc.SelectObject(m_font) : nullptr;
    auto measure = [&dc](const std::string& line) {
        auto wide = utf8ToUtf16(line);
        SIZE size{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), wide.c_str(), static_cast<int>(wide.size()), &size);
        return size;
    };
    int lines = 1;
    std::string longest;
    std::string text = m_text.str();
    for (std::size_t at = 0; at <= text.size();) {
        auto feed = text.find('\n', at);
        std::string line = feed == std::string::npos ? text.substr(at) : text.substr(at, feed - at + 1);
        ++lines;
        int width = measure(line).cx;
        if (width > maximum)
            lines += width / maximum;
        if (line.size() > longest.size())
            longest = line;
        if (feed == std::string::npos)
            break;
        at = feed + 1;
    }
    SIZE extent = measure(longest);
    if (previous)
        dc.SelectObject(previous);
    int textWidth = extent.cx;
    int lineHeight = extent.cy;
    bool noButtons = (m_options & kNoButtons) != 0;
    int height = lineHeight * lines + heightAllowance(noButtons);
    int width = (m_options & (kAnimation | kPicture)) ? textWidth + picture + 55 : textWidth + 35;
    if (width > maximum) {
        width = maximum;
        textWidth = width - 35;
    } else if (width < minimum) {
        width = minimum;
        textWidth = width - 35;
    }
    MoveWindow(r.left + (r.right - width - r.left) / 2, r.top + (r.bottom - r.top - height) / 2, width, height);
    if (CWnd* label = GetDlgItem(kTextId)) {
        int x = (m_options & (kAnimation | kPicture)) ? picture + 20 : 10;
        label->MoveWindow(x, 25, textWidth + 10, lineHeight * lines + 5);
    }
}

void CMultlangMessageBox::OnSize(UINT, int, int height)
{
    Default();
    if (m_options & kNoButtons)
        return;
    float unit = static_cast<float>(outerRect(GetSafeHwnd()).Width()) * 0.001F;
    struct Place {
        int x;
        int width;
    };
    std::array<Place, 3> places{};
    switch (buttonSet()) {
    case 1:
    case 4:
    case 5: places = {{{100, 300}, {600, 300}, {0, 0}}}; break;
    case 2:
    case 3: places = {{{50, 260}, {370, 260}, {690, 260}}}; break;
    default: places = {{{300, 400}, {0, 0}, {0, 0}}}; break;
    }
    for (int i = 0; i < 3; ++i) {
        if (!button(i))
            continue;
        const auto& place = places[static_cast<std::size_t>(i)];
        button(i)->MoveWindow(static_cast<int>(unit * static_cast<float>(place.x)), height - 45,
            static_cast<int>(unit * static_cast<float>(place.width)), 35, FALSE);
    }
    if ((m_options & kAnimation) && m_animation && m_picture)
        m_animation->MoveWindow(10, 10, m_picture->width, m_picture->height, FALSE);
}

void CMultlangMessageBox::press(int code)
{
    m_pressed = code;
    EndDialog(code);
}

void CMultlangMessageBox::OnOK()
{
    if (m_options & kIgnoreEnterAndEscape)
        return;
    HWND focus = ::GetFocus();
    int code = button(0) && focus == button(0)->GetSafeHwnd() ? 4 : button(1) && focus == button(1)->GetSafeHwnd() ? 5 : 6;
    press(code);
}

void CMultlangMessageBox::OnCancel()
{
    if (m_options & kIgnoreEnterAndEscape)
        return;
    press(6);
}
