#include "controls/XBaseKit/COpenSaveDlg.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "controls/XBaseKit/SelectionText.h"
#include "controls/XBaseKit/WindowMoves.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/controls/ImageApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/resources/ResourceApi.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <vector>

using xbasekit::TextOf;
using xbasekit::TextOut;
using namespace windowmoves;

namespace {

constexpr DWORD kOpenFlags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ENABLEHOOK;
// Room for any selection: the dialog's answer is read whole, never cut at a fixed size.
constexpr std::size_t kFileBuffer = 1 << 16;
constexpr int kPreviewRoom = 436;
constexpr int kDeleteCommand = 50000;
constexpr int kHelpButton = 0x40E;
constexpr int kFileNameCombo = 0x47C;
constexpr WORD kDeleteIcon = 101;
// Taller folder rows for a finger when the large icons are asked for.
constexpr int kLargeFolderRow = 23;

struct DefaultText {
    const char16_t* key;
    const char16_t* text;
};

const DefaultText kDefaultTexts[] = {
    {u"DialogTitleOpen", u""},
    {u"DialogTitleSave", u""},
    {u"LabelLookIn", u"Look &in:"},
    {u"LabelSaveIn", u"Save &in:"},
    {u"LabelFileName", u"File &name:"},
    {u"LabelFileType", u"File &type:"},
    {u"LabeMultiSelect", u"&Allow Multiple Selections"},
    {u"ButtonOpen", u"&Open"},
    {u"ButtonSave", u"&Save"},
    {u"ButtonCancel", u"Cancel"},
    {u"ToolBtnDelete", u"Delete all selected files"},
};

HRESULT boolIn(bool& field, VARIANT_BOOL value)
{
    field = value != VARIANT_FALSE;
    return S_OK;
}


HWND windowArgument(const VARIANT* value)
{
    if (xbasekit::IsOmitted(value))
        return nullptr;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, value, 0, VT_I4)))
        return nullptr;
    return xbasekit::WindowOf(converted.lVal);
}

std::u16string classOf(HWND window)
{
    char16_t name[48] = {};
    ::GetClassNameW(window, name, 48);
    return name;
}

RECT clientRectIn(HWND window, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ScreenToClient(parent, &corners[0]);
    ::ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

COpenSaveDlg::COpenSaveDlg()
    : WeakReferenceSource(this), m_textOwner(ComObject<CITranslationItem>::make()),
      m_controls(ComObject<CXTranslationCollection>::make()), m_selectedFiles(ComObject<CFileNameCollection>::make()),
      m_dialogSubclass(ComObject<CSubclass>::make()), m_listSubclass(ComObject<CSubclass>::make()),
      m_fileNameSubclass(ComObject<CSubclass>::make()), m_cbtHook(ComObject<CHook>::make()),
      m_hookSlot([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
          return hookProcedure(hwnd, message, wParam, lParam);
      })
{
    for (const auto& entry : kDefaultTexts) {
        auto element = MakeTranslationItem(m_textOwner.get(), entry.key, entry.text);
        Variant key(entry.key);
        m_controls->Add(element.get(), key.get());
    }
}

COpenSaveDlg::~COpenSaveDlg()
{
    m_cbtHook->UnHook();
    m_fileNameSubclass->UnSubclass();
    m_listSubclass->UnSubclass();
    m_dialogSubclass->UnSubclass();
}

ComPtr<CTranslationItem> COpenSaveDlg::item(const std::u16string& key) const
{
    const auto& items = m_controls->items();
    for (LONG i = 0; i < items.Count(); ++i) {
        if (items.KeyAt(static_cast<std::size_t>(i)) != key)
            continue;
        ComPtr<_TranslationItem> element;
        if (items.At(static_cast<std::size_t>(i)) &&
            SUCCEEDED(items.At(static_cast<std::size_t>(i))->QueryInterface(_TranslationItem::iid, element.putVoid())))
            return ComPtr<CTranslationItem>(static_cast<CTranslationItem*>(element.get()));
    }
    return nullptr;
}

HRESULT COpenSaveDlg::itemText(const char16_t* key, BSTR* pVal)
{
    auto element = item(key);
    return TextOut(element ? element->text() : std::u16string(), pVal);
}

HRESULT COpenSaveDlg::setItemText(const char16_t* key, BSTR newVal)
{
    auto element = item(key);
    return element ? element->put_Text(newVal) : S_OK;
}

HRESULT COpenSaveDlg::get_ShowMode(EOpenSaveDlgMode* pVal) { return valueOut(m_showMode, pVal); }
HRESULT COpenSaveDlg::get_Canceled(VARIANT_BOOL* pVal) { return flagOut(m_canceled, pVal); }
HRESULT COpenSaveDlg::get_XControls(_XTranslationCollection** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_controls.get();
    (*pVal)->AddRef();
    return S_OK;
}

// The properties that shape the dialog refuse changes while it is open.
HRESULT COpenSaveDlg::get_FolderName(BSTR* pVal) { return TextOut(m_folderName, pVal); }
HRESULT COpenSaveDlg::put_FolderName(BSTR newVal)
{
    if (!shaping())
        m_folderName = TextOf(newVal);
    return S_OK;
}
HRESULT COpenSaveDlg::get_MultiSelect(VARIANT_BOOL* pVal) { return flagOut(m_multiSelect, pVal); }
HRESULT COpenSaveDlg::put_MultiSelect(VARIANT_BOOL newVal)
{
    return shaping() ? S_OK : boolIn(m_multiSelect, newVal);
}
HRESULT COpenSaveDlg::get_MinPreviewHeight(LONG* pVal) { return valueOut(m_minPreviewHeight, pVal); }
HRESULT COpenSaveDlg::put_MinPreviewHeight(LONG newVal)
{
    if (!shaping())
        m_minPreviewHeight = newVal;
    return S_OK;
}
HRESULT COpenSaveDlg::get_PreviewWidth(LONG* pVal) { return valueOut(m_previewWidth, pVal); }
HRESULT COpenSaveDlg::put_PreviewWidth(LONG newVal)
{
    if (!shaping())
        m_previewWidth = newVal;
    return S_OK;
}
HRESULT COpenSaveDlg::get_MinDialogHeight(LONG* pVal) { return valueOut(m_minDialogHeight, pVal); }
HRESULT COpenSaveDlg::put_MinDialogHeight(LONG newVal)
{
    if (!shaping())
        m_minDialogHeight = newVal;
    return S_OK;
}
HRESULT COpenSaveDlg::get_MinDialogWidth(LONG* pVal) { return valueOut(m_minDialogWidth, pVal); }
HRESULT COpenSaveDlg::put_MinDialogWidth(LONG newVal)
{
    if (!shaping())
        m_minDialogWidth = newVal;
    return S_OK;
}

HRESULT COpenSaveDlg::get_SelectedFiles(_FileNameCollection** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_selectedFiles.get();
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT COpenSaveDlg::get_hWnd(LONG* pVal) { return valueOut(xbasekit::HandleOf(m_dialog), pVal); }

// The whole text of the file-name box, however long.
std::u16string COpenSaveDlg::fileNameText() const
{
    if (!m_dialog)
        return {};
    const auto length = static_cast<std::size_t>(::SendMessageW(m_dialog, CDM_GETSPEC, 0, 0));
    if (length == 0)
        return {};
    std::u16string text(length, u'\0');
    ::SendMessageW(m_dialog, CDM_GETSPEC, length, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length - 1);
    return text;
}

HRESULT COpenSaveDlg::get_FileNameText(BSTR* pVal) { return TextOut(fileNameText(), pVal); }

HRESULT COpenSaveDlg::put_FileNameText(BSTR newVal)
{
    const std::u16string text = TextOf(newVal);
    if (m_dialog && text != fileNameText())
        ::SendMessageW(m_dialog, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(text.c_str()));
    return S_OK;
}

HRESULT COpenSaveDlg::GetDlgOffsetY(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = 0;
    if (!m_dialog)
        return S_OK;
    RECT client{};
    ::GetClientRect(m_dialog, &client);
    HWND lowest = ::GetDlgItem(m_dialog, m_multiSelect ? chx1 : cmb1);
    if (!lowest)
        lowest = ::GetDlgItem(m_dialog, cmb1);
    const LONG bottom = lowest ? clientRectIn(lowest, m_dialog).bottom : 0;
    *pVal = client.bottom - bottom - 2 * m_margin;
    return S_OK;
}

HRESULT COpenSaveDlg::ShowOpenDlg(VARIANT* hWndOwner, VARIANT* hWndPreview, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    m_preview = windowArgument(hWndPreview);
    *pVal = show(true, windowArgument(hWndOwner)) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT COpenSaveDlg::ShowSaveDlg(VARIANT* hWndOwner, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    m_multiSelect = false;
    *pVal = show(false, windowArgument(hWndOwner)) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

bool COpenSaveDlg::show(bool open, HWND owner)
{
    // A dialog shown from inside one of this dialog's events would share its state.
    if (shaping())
        return false;
    ComPtr<IUnknown> keep = referenceIfAlive();
    m_clickedItem = -1;
    m_openMode = open;
    m_canceled = true;
    m_owner = owner;
    OPENFILENAMEW request;
    request.hwndOwner = owner;
    request.lpfnHook = m_hookSlot.procedure();
    DWORD flags = kOpenFlags;
    if (open) {
        if (m_createPrompt)
            flags |= OFN_CREATEPROMPT;
        if (m_fileMustExist)
            flags |= OFN_FILEMUSTEXIST;
        flags |= m_multiSelect ? OFN_ALLOWMULTISELECT : OFN_HIDEREADONLY;
    } else {
        flags |= OFN_HIDEREADONLY;
        if (m_overwritePrompt)
            flags |= OFN_OVERWRITEPROMPT;
        if (m_allowReadOnly)
            flags |= OFN_NOREADONLYRETURN;
    }
    request.Flags = flags;
    const std::u16string title = item(open ? u"DialogTitleOpen" : u"DialogTitleSave")->text();
    if (!title.empty())
        request.lpstrTitle = title.c_str();
    if (!m_defExt.empty())
        request.lpstrDefExt = m_defExt.c_str();
    std::u16string filter;
    const bool filtered = m_filter.size() > 2;
    if (filtered) {
        filter = m_filter;
        std::replace_if(filter.begin(), filter.end(), [](char16_t c) { return c == u'|' || c == u':'; }, u'\0');
        filter.append(2, u'\0');
        request.lpstrFilter = filter.c_str();
        request.nFilterIndex = static_cast<DWORD>(m_filterIndex < 1 ? 1 : m_filterIndex);
    }
    if (!m_folderName.empty())
        request.lpstrInitialDir = m_folderName.c_str();
    std::u16string buffer(std::max(kFileBuffer, m_fileName.size() + 1), u'\0');
    std::copy(m_fileName.begin(), m_fileName.end(), buffer.begin());
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size());
    m_dialog = nullptr;
    m_previewAttached = false;
    m_showMode = open ? osdmOpen : osdmSave;
    const BOOL chosen = open ? ::GetOpenFileNameW(&request) : ::GetSaveFileNameW(&request);
    m_canceled = !chosen;
    if (chosen) {
        if (filtered)
            m_filterIndex = static_cast<LONG>(request.nFilterIndex);
        takeResult(selection::ResultText(buffer, open && m_multiSelect));
    }
    m_showMode = osdmUndefined;
    m_preview = nullptr;
    return !m_canceled;
}

void COpenSaveDlg::takeResult(const std::u16string& text)
{
    auto paths = selection::ParseResult(text);
    m_fileName = text;
    if (paths.size() == 1) {
        m_folderName = selection::FolderOfPath(m_fileName);
    } else if (paths.size() > 1) {
        m_folderName = paths.front();
        paths.erase(paths.begin());
    }
    m_selectedFiles->replace(std::move(paths));
}

UINT_PTR COpenSaveDlg::hookProcedure(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    ComPtr<IUnknown> keep = referenceIfAlive();
    if (message == WM_INITDIALOG)
        onInitDialog(hwnd);
    else if (message == WM_NOTIFY && lParam)
        onNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
    return 0;
}

void COpenSaveDlg::onInitDialog(HWND hookWindow)
{
    m_shown = false;
    m_dialog = ::GetParent(hookWindow);
    m_cbtHook->HookNative(WH_CBT, nullptr, [this](LRESULT&, int code, WPARAM wParam, LPARAM) {
        const auto created = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_CREATEWND && m_dialog && classOf(created) == WC_LISTVIEWW)
            subclassList(created);
    });
    m_dialogSubclass->SubclassNative(
        m_dialog,
        [this](HWND, UINT& message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) {
            return dialogBefore(message, wParam, lParam, result);
        },
        [this](LRESULT&, HWND, UINT message, WPARAM wParam, LPARAM lParam) { dialogAfter(message, wParam, lParam); });
    const auto add = [this](LONG message, LONG when) { m_dialogSubclass->AddMsg(&message, &when); };
    for (LONG message : {WM_DESTROY, WM_GETMINMAXINFO, WM_SIZE, WM_SHOWWINDOW})
        add(message, 0);
    for (LONG message : {WM_DESTROY, WM_SIZE, WM_COMMAND})
        add(message, 1);
    // The file list the dialog made before the hook was in place.
    if (HWND list = ::GetDlgItem(::GetDlgItem(m_dialog, lst2), kShellListId))
        subclassList(list);
}

void COpenSaveDlg::subclassList(HWND list)
{
    m_listSubclass->SubclassNative(
        list,
        [this](HWND, UINT& message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) {
            return listBefore(message, wParam, lParam, result);
        },
        nullptr);
    LONG when = 1;
    for (LONG message : {WM_DESTROY, WM_LBUTTONDOWN})
        m_listSubclass->AddMsg(&message, &when);
    if (!m_enableSmallIcons) {
        LONG images = LVM_SETIMAGELIST;
        m_listSubclass->AddMsg(&images, &when);
    }
}

void COpenSaveDlg::onNotify(const NMHDR& header, LPARAM lParam)
{
    switch (header.code) {
    case CDN_TYPECHANGE: {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        updateDeleteButton();
        if (notice->lpOFN)
            m_filterIndex = static_cast<LONG>(notice->lpOFN->nFilterIndex);
        Fire_FilterChanged(m_filterIndex);
        break;
    }
    case CDN_FOLDERCHANGE:
        onFolderChange();
        break;
    case CDN_SELCHANGE: {
        const std::u16string text = fileNameText();
        m_fileName = text;
        updateDeleteButton();
        m_selectedFiles->replace(selection::ParseSelectionText(text, m_folderName));
        checkFileSelected();
        Bstr argument(text);
        BSTR passed = argument.get();
        Fire_FileSelectionChanged(&passed);
        break;
    }
    case CDN_INITDONE:
        onInitDone();
        break;
    default:
        break;
    }
}

void COpenSaveDlg::onFolderChange()
{
    updateDeleteButton();
    const auto length = static_cast<std::size_t>(::SendMessageW(m_dialog, CDM_GETFOLDERPATH, 0, 0));
    if (length == 0)
        return;
    std::u16string folder(length, u'\0');
    ::SendMessageW(m_dialog, CDM_GETFOLDERPATH, length, reinterpret_cast<LPARAM>(folder.data()));
    folder.resize(length - 1);
    m_folderName = folder;
    Bstr argument(folder);
    BSTR passed = argument.get();
    Fire_FolderChanged(&passed);
}

void COpenSaveDlg::onInitDone()
{
    if (!m_enableSmallIcons) {
        HWND folders = ::GetDlgItem(m_dialog, cmb2);
        ::SendMessageW(folders, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kLargeFolderRow);
        ::SendMessageW(folders, CB_SETITEMHEIGHT, 0, kLargeFolderRow);
        MoveWindowBy(folders, 0, -3);
    }
    if (m_multiSelect)
        ResizeWindowBy(::GetDlgItem(m_dialog, chx1), 30, 0);
    if (m_fileNameClick) {
        m_fileNameSubclass->SubclassNative(::GetDlgItem(m_dialog, edt1), nullptr,
            [this](LRESULT&, HWND hwnd, UINT message, WPARAM, LPARAM) {
                if (message != WM_LBUTTONUP)
                    return;
                Fire_FileNameTextClick();
                ::SetFocus(hwnd);
            });
        LONG message = WM_LBUTTONUP;
        LONG when = 0;
        m_fileNameSubclass->AddMsg(&message, &when);
    }
    applyTexts();
    addDeleteButton();
    // The platform's dialog announces only later changes of folder; the first is the client's too.
    onFolderChange();
}

void COpenSaveDlg::addDeleteButton()
{
    for (HWND child = ::GetWindow(m_dialog, GW_CHILD); child && !m_toolbar; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetParent(child) == m_dialog && classOf(child) == TOOLBARCLASSNAMEW)
            m_toolbar = child;
    if (!m_toolbar)
        return;
    auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(m_toolbar, TB_GETIMAGELIST, 0, 0));
    if (!images)
        images = m_toolImages = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
        reinterpret_cast<LPCWSTR>(static_cast<const void*>(kDefaultTexts)), &module);
    HICON icon = static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(kDeleteIcon), IMAGE_ICON, 16, 16, 0));
    const int image = icon ? ImageList_ReplaceIcon(images, -1, icon) : I_IMAGENONE;
    if (icon)
        ::DestroyIcon(icon);
    ::SendMessageW(m_toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    const auto count = static_cast<WPARAM>(::SendMessageW(m_toolbar, TB_BUTTONCOUNT, 0, 0));
    TBBUTTON separator;
    separator.fsStyle = BTNS_SEP;
    ::SendMessageW(m_toolbar, TB_INSERTBUTTONW, count, reinterpret_cast<LPARAM>(&separator));
    const auto label = item(u"ToolBtnDelete");
    const std::u16string text = label ? label->text() : std::u16string();
    TBBUTTON button;
    button.iBitmap = image;
    button.idCommand = kDeleteCommand;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_AUTOSIZE;
    button.iString = reinterpret_cast<INT_PTR>(text.c_str());
    ::SendMessageW(m_toolbar, TB_INSERTBUTTONW, count + 1, reinterpret_cast<LPARAM>(&button));
    updateDeleteButton();
}

// The button is grey while no file is selected; pressing it lets the list delete in its own way.
void COpenSaveDlg::updateDeleteButton()
{
    if (!m_toolbar || !m_listSubclass->isSubclassing())
        return;
    const auto first = m_listSubclass->CallOriginal(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    ::SendMessageW(m_toolbar, TB_SETSTATE, kDeleteCommand, first >= 0 ? TBSTATE_ENABLED : 0);
}

void COpenSaveDlg::applyTexts()
{
    struct Target {
        const char16_t* key;
        int control;
        bool applies;
    };
    const Target targets[] = {
        {u"LabeMultiSelect", chx1, m_multiSelect},
        {u"LabelLookIn", stc4, m_showMode == osdmOpen},
        {u"LabelSaveIn", stc4, m_showMode == osdmSave},
        {u"LabelFileName", stc3, true},
        {u"LabelFileType", stc2, true},
        {u"ButtonOpen", IDOK, m_openMode},
        {u"ButtonSave", IDOK, !m_openMode},
        {u"ButtonCancel", IDCANCEL, true},
        {u"ButtonHelp", kHelpButton, true},
    };
    const auto& items = m_controls->items();
    for (LONG i = 0; i < items.Count(); ++i) {
        ComPtr<_TranslationItem> element;
        IDispatch* held = items.At(static_cast<std::size_t>(i));
        // Labels or buttons a client added are not the dialog's to translate.
        if (!held || FAILED(held->QueryInterface(_TranslationItem::iid, element.putVoid())))
            continue;
        auto* translation = static_cast<CTranslationItem*>(element.get());
        const std::u16string text = translation->text();
        if (text.empty())
            continue;
        for (const auto& target : targets)
            if (target.applies && translation->key() == target.key && ::GetDlgItem(m_dialog, target.control))
                ::SendMessageW(m_dialog, CDM_SETCONTROLTEXT, static_cast<WPARAM>(target.control),
                    reinterpret_cast<LPARAM>(text.c_str()));
    }
}

bool COpenSaveDlg::dialogBefore(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    switch (message) {
    case WM_DESTROY:
        if (m_preview && ::IsWindow(m_preview) && m_previewAttached) {
            ::ShowWindow(m_preview, SW_HIDE);
            ::SetParent(m_preview, m_previewParent);
        }
        m_fileNameSubclass->UnSubclass();
        return false;
    case WM_SIZE:
        ::LockWindowUpdate(m_dialog);
        return false;
    case WM_COMMAND:
        if (LOWORD(wParam) == chx1 && HIWORD(wParam) == BN_CLICKED && m_multiSelect) {
            m_multiClick = (::SendMessageW(::GetDlgItem(m_dialog, chx1), BM_GETCHECK, 0, 0) & 1) != 0;
            return true;
        }
        if (wParam == kDeleteCommand) {
            if (HWND list = m_listSubclass->isSubclassing())
                ::PostMessageW(list, WM_KEYDOWN, VK_DELETE, 22216705);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void COpenSaveDlg::dialogAfter(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        m_cbtHook->UnHook();
        m_dialogSubclass->UnSubclass();
        m_listSubclass->UnSubclass();
        m_dialog = nullptr;
        m_preview = nullptr;
        m_previewParent = nullptr;
        m_toolbar = nullptr;
        if (m_toolImages)
            ImageList_Destroy(m_toolImages);
        m_toolImages = nullptr;
        break;
    case WM_SIZE:
        placePreview();
        ::LockWindowUpdate(nullptr);
        break;
    case WM_SHOWWINDOW:
        if (wParam && !m_shown) {
            EnsureWindowSize(m_dialog, m_minDialogWidth, m_minDialogHeight, m_owner);
            m_shown = true;
            attachPreview();
            LONG shown = WM_SHOWWINDOW;
            LONG after = 0;
            m_dialogSubclass->DelMsg(&shown, &after);
        }
        break;
    case WM_GETMINMAXINFO: {
        if (!m_shown || !lParam || (!m_previewAttached && !m_minDialogWidth && !m_minDialogHeight))
            break;
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (m_previewAttached) {
            info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, m_previewWidth + kPreviewRoom);
            info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, m_listTop + m_minPreviewHeight);
        }
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, m_minDialogWidth);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, m_minDialogHeight);
        break;
    }
    default:
        break;
    }
}

bool COpenSaveDlg::listBefore(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result)
{
    // The large images stand in for the small ones, so every view shows large icons.
    if (message == LVM_SETIMAGELIST) {
        if (wParam == LVSIL_SMALL && !m_enableSmallIcons)
            lParam = m_listSubclass->CallOriginal(LVM_GETIMAGELIST, LVSIL_NORMAL, 0);
        return false;
    }
    if (message == WM_DESTROY) {
        result = m_listSubclass->CallOriginal(message, wParam, lParam);
        m_listSubclass->UnSubclass();
        return true;
    }
    if (message != WM_LBUTTONDOWN)
        return false;
    if (m_multiClick && m_multiSelect)
        wParam |= MK_CONTROL;
    LVHITTESTINFO hit;
    hit.pt = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    m_clickedItem = static_cast<LONG>(m_listSubclass->CallOriginal(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    result = m_listSubclass->CallOriginal(WM_LBUTTONDOWN, wParam, lParam);
    return true;
}

void COpenSaveDlg::checkFileSelected()
{
    const auto& paths = m_selectedFiles->names();
    if (paths.empty() || m_clickedItem < 0 || !m_listSubclass->isSubclassing())
        return;
    char16_t text[1000] = {};
    LVITEMW item;
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 1000;
    m_listSubclass->CallOriginal(LVM_GETITEMTEXTW, static_cast<WPARAM>(m_clickedItem), reinterpret_cast<LPARAM>(&item));
    const std::u16string clicked = selection::Join(m_folderName, text);
    // List texts may lack the extension: a path that begins with the item's passes.
    if (paths.front().rfind(clicked, 0) != 0)
        return;
    Bstr argument(paths.front());
    BSTR passed = argument.get();
    Fire_FileSelected(&passed);
}

void COpenSaveDlg::attachPreview()
{
    if (!m_preview || m_previewAttached || !::IsWindow(m_preview))
        return;
    const bool locked = ::LockWindowUpdate(m_dialog);
    m_previewAttached = true;
    m_previewParent = ::SetParent(m_preview, m_dialog);
    ::ShowWindow(m_preview, SW_SHOW);
    if (HWND list = m_listSubclass->isSubclassing()) {
        const RECT area = clientRectIn(::GetParent(list), m_dialog);
        m_margin = area.left;
        m_listTop = area.top;
    }
    MINMAXINFO limits{};
    m_dialogSubclass->CallOriginal(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EnsureWindowSize(m_dialog, std::max<LONG>(limits.ptMinTrackSize.x, m_previewWidth + kPreviewRoom),
        limits.ptMinTrackSize.y, nullptr);
    LONG offsetY = 0;
    GetDlgOffsetY(&offsetY);
    const int shrink = m_previewWidth + m_margin;
    for (HWND child = ::GetWindow(m_dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == m_preview || ::GetParent(child) != m_dialog)
            continue;
        if (classOf(child) == u"ToolbarWindow32") {
            MoveWindowBy(child, -m_previewWidth, 0);
            continue;
        }
        switch (::GetDlgCtrlID(child)) {
        case IDOK:
        case IDCANCEL:
        case kHelpButton:
            MoveWindowBy(child, -shrink, offsetY);
            break;
        case chx1:
        case stc2:
        case stc3:
            MoveWindowBy(child, 0, offsetY);
            break;
        case lst1:
        case lst2:
            ResizeWindowBy(child, -shrink, offsetY);
            break;
        case cmb1:
        case kFileNameCombo:
        case edt1:
            MoveWindowBy(child, 0, offsetY);
            ResizeWindowBy(child, -shrink, 0);
            break;
        case cmb2:
            ResizeWindowBy(child, -shrink, 0);
            break;
        default:
            break;
        }
    }
    placePreview();
    if (locked)
        ::LockWindowUpdate(nullptr);
}

void COpenSaveDlg::placePreview()
{
    if (!m_previewAttached || !m_preview || !m_dialog)
        return;
    RECT client{};
    ::GetClientRect(m_dialog, &client);
    ::SetWindowPos(m_preview, nullptr, client.right - m_previewWidth - m_margin, m_listTop, m_previewWidth,
        client.bottom - m_listTop - 2 * m_margin, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_preview, nullptr, TRUE);
}
