#include "controls/OuterControls/CCommonDialog.h"

#include "platform/activex/PropertyOut.h"
#include "platform/activex/RaiseError.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <utility>


namespace {

constexpr WORD kButtonClass = 0x80;
constexpr WORD kEditClass = 0x81;
constexpr WORD kStaticClass = 0x82;
constexpr int kNameField = 100;

DialogItemTemplate field(WORD windowClass, std::u16string text, int id, DWORD style, short x, short y, short cx,
    short cy)
{
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = static_cast<DWORD>(id);
    item.windowClass.ordinal = windowClass;
    item.text.name = std::move(text);
    return item;
}

// The descriptions of the filter ("All Picture Files, Icon Files (*.ico;*.cur), ...").
std::u16string filterNames(const std::u16string& filter)
{
    std::u16string names;
    bool description = true;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t end = std::min(filter.find(u'|', start), filter.size());
        if (description && end > start)
            names += (names.empty() ? u"" : u", ") + filter.substr(start, end - start);
        description = !description;
        start = end + 1;
    }
    return names;
}

struct OpenDialogState {
    const CCommonDialog::OpenRequest* request;
    std::u16string chosen;
};

INT_PTR openProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<OpenDialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        state = reinterpret_cast<OpenDialogState*>(lParam);
        ::SetDlgItemTextW(dialog, kNameField, state->request->fileName.c_str());
        return TRUE;
    }
    if (message != WM_COMMAND || !state)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        WCHAR name[1024] = {};
        ::GetDlgItemTextW(dialog, kNameField, name, 1024);
        state->chosen = name;
        ::EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// A modal dialog with the file name to type and the kinds of file the filter names.
std::optional<std::u16string> askForFile(const CCommonDialog::OpenRequest& request)
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    box.title = request.title.empty() ? u"Open" : request.title;
    box.hasFont = true;
    box.pointSize = 8;
    box.weight = FW_NORMAL;
    box.faceName = u"MS Shell Dlg";
    box.cx = 260;
    box.cy = 84;
    box.items.push_back(field(kStaticClass, u"File &name:", -1, 0, 7, 9, 50, 8));
    box.items.push_back(field(kEditClass, {}, kNameField, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 7, 193, 14));
    box.items.push_back(field(kStaticClass, u"Files of type:", -1, 0, 7, 29, 50, 8));
    box.items.push_back(field(kStaticClass, filterNames(request.filter), -1, 0, 60, 29, 193, 24));
    box.items.push_back(field(kButtonClass, u"Open", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 149, 63, 50, 14));
    box.items.push_back(field(kButtonClass, u"Cancel", IDCANCEL, WS_TABSTOP, 203, 63, 50, 14));
    OpenDialogState state{&request, {}};
    const INT_PTR result =
        DialogBoxFromTemplate(box, nullptr, request.owner, &openProcedure, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK || state.chosen.empty())
        return std::nullopt;
    return state.chosen;
}

// Dialogs run on the thread of the window that shows them, as the step's callers do.
CCommonDialog::OpenStep g_step;

CCommonDialog::OpenStep currentStep() { return g_step ? g_step : CCommonDialog::OpenStep(&askForFile); }

HRESULT store(std::u16string& field, BSTR value)
{
    field.assign(value ? value : u"", SysStringLen(value));
    return S_OK;
}

} // namespace

CCommonDialog::OpenStep CCommonDialog::SetOpenStep(OpenStep step)
{
    std::swap(g_step, step);
    return step;
}

HRESULT CCommonDialog::get_DialogTitle(BSTR* pVal) { return textOut(m_title, pVal); }
HRESULT CCommonDialog::put_DialogTitle(BSTR newVal) { return store(m_title, newVal); }
HRESULT CCommonDialog::get_Filter(BSTR* pVal) { return textOut(m_filter, pVal); }
HRESULT CCommonDialog::put_Filter(BSTR newVal) { return store(m_filter, newVal); }
HRESULT CCommonDialog::get_CancelError(VARIANT_BOOL* pVal) { return flagOut(m_cancelError, pVal); }

HRESULT CCommonDialog::put_CancelError(VARIANT_BOOL newVal)
{
    m_cancelError = newVal != VARIANT_FALSE;
    return S_OK;
}

HRESULT CCommonDialog::get_FileName(BSTR* pVal) { return textOut(m_fileName, pVal); }
HRESULT CCommonDialog::put_FileName(BSTR newVal) { return store(m_fileName, newVal); }

HRESULT CCommonDialog::ShowOpen()
{
    const OpenRequest request{::GetActiveWindow(), m_title, m_filter, m_fileName};
    const std::optional<std::u16string> chosen = currentStep()(request);
    if (chosen) {
        m_fileName = *chosen;
        return S_OK;
    }
    return m_cancelError ? RaiseError(kCancel, u"CommonDialog", u"Cancel was selected.") : S_OK;
}
