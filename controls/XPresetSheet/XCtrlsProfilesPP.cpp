/*
 * Runs the property page on which profiles are created, renamed, deleted and given members.
 * LoadFromControl copies the control's profiles into colWorking, edits touch that copy alone, and
 * SaveToControl replaces the control's collection when the page is applied. The combo box,
 * oCurrent and the list's check marks have to stay in step: SelectProfile moves oCurrent to the
 * chosen entry and RefreshChecks sets the marks from it, while CommitEdit goes the other way, from
 * the marks into oCurrent. An item data of 0 marks the combo entry for a new profile, and existing
 * profiles carry a non-zero number.
 */
#include "controls/XPresetSheet/XCtrlsProfilesPP.h"

#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/XPresetSheet/CProfileControl.h"
#include "controls/common/DrawnPicture.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/PageFields.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

#include <algorithm>

namespace xpresetsheet {

namespace {

using namespace page_fields;

// In the sorted combo box the leading space puts this entry ahead of names that start with a
// letter or digit, which is why LoadFromControl takes entry 1 as the first real profile.
constexpr const char16_t* kNewProfile = u" New Profile";
constexpr const char16_t* kNameTakenTitle = u"Add New Profile Error";

// The buttons' 20 x 20 icons: a dark-green check mark and a maroon cross.
HBITMAP buttonIcon(bool check)
{
    return DrawnBitmap(SIZE{20, 20}, RGB(212, 208, 200), [check](HDC dc) {
        const PenAndBrush pen(dc, check ? RGB(0, 100, 0) : RGB(128, 0, 0), 3);
        const POINT strokes[2][2][2] = {{{{3, 10}, {8, 15}}, {{8, 15}, {17, 4}}}, {{{4, 4}, {16, 16}}, {{16, 4}, {4, 16}}}};
        // Each stroke is a pair of end points; set 0 is the check mark and set 1 the cross.
        for (const auto& stroke : strokes[check ? 0 : 1]) {
            MoveToEx(dc, stroke[0].x, stroke[0].y, nullptr);
            LineTo(dc, stroke[1].x, stroke[1].y);
        }
    });
}

std::u16string trimmed(const std::u16string& text)
{
    // Only spaces are cut, not tabs. For "  ab " the first kept position is 2 and the last is 3,
    // giving a length of 2.
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Name, and Index for a member of a control array (-1 otherwise).
std::u16string controlNameOf(IDispatch* control) { return GetText(control, u"Name"); }

SHORT arrayIndexOf(IDispatch* control)
{
    VARIANT value;
    VariantInit(&value);
    SHORT index = -1;
    // Only a VT_I2 value counts as an index; a failed read or another type leaves -1, meaning no
    // array.
    if (SUCCEEDED(late_bound::Get(control, u"Index", &value)) && value.vt == VT_I2)
        index = value.iVal;
    VariantClear(&value);
    return index;
}

// The control's class name: the part of its ProgID after the library's name.
std::u16string typeNameOf(IDispatch* control)
{
    VARIANT object;
    VariantInit(&object);
    std::u16string name;
    if (SUCCEEDED(late_bound::Get(control, u"Object", &object)) && object.vt == VT_DISPATCH) {
        CLSID clsid{};
        auto persist = comQuery<IPersist>(object.pdispVal);
        LPOLESTR progId = nullptr;
        if (persist && SUCCEEDED(persist->GetClassID(&clsid)) && SUCCEEDED(ProgIDFromCLSID(clsid, &progId))) {
            const std::u16string text(progId);
            // Lib.Button gives Button. Without a dot find_last_of returns npos, which wraps to 0
            // when 1 is added, so the whole text is kept.
            name = text.substr(text.find_last_of(u'.') + 1);
            // ProgIDFromCLSID allocates the string and leaves it to the caller to free.
            CoTaskMemFree(progId);
        }
    }
    VariantClear(&object);
    return name;
}

// Changes only the letters a to z, which is enough for comparing with the fixed class names in
// FillControlList.
std::u16string upper(std::u16string text)
{
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

std::u16string indexText(SHORT index) { return utf8ToUtf16(std::to_string(index)); }

// Profile(name) of the control, as the page reads it by name; the result is dropped.
HRESULT readProfile(IDispatch* control, std::u16string_view name)
{
    // GetIDsOfNames takes pointers to non-const text, so the name sits in a writable string.
    std::u16string member = u"Profile";
    LPOLESTR names[] = {member.data()};
    DISPID dispid = DISPID_UNKNOWN;
    if (HRESULT hr = control->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid); FAILED(hr))
        return hr;
    Variant argument{Bstr(name)};
    DISPPARAMS params{argument.get(), nullptr, 1, 0};
    Variant result;
    return control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, result.get(), nullptr, nullptr);
}

} // namespace

XCtrlsProfilesPP::XCtrlsProfilesPP() : COlePropertyPage(u"Profilers", SIZE{6525, 7890}) { }

XCtrlsProfilesPP::~XCtrlsProfilesPP()
{
    // The sink's handler captures this, so the events are cut off before the page's members are
    // destroyed.
    m_itemsEvents.Disconnect();
    for (HBITMAP icon : m_icons) {
        if (icon)
            ::DeleteObject(icon);
    }
}

void XCtrlsProfilesPP::OnCreatePage()
{
    HWND page = this->page();
    AddDropDownList(page, kProfiles, {60, 60, 3075, 315}, {}, CBS_SORT);
    AddEdit(page, kProfileName, {60, 450, 3075, 285});
    // The buttons do not take ownership of a bitmap set with BM_SETIMAGE, so the page keeps both
    // handles until its destructor deletes them.
    m_icons = {buttonIcon(true), buttonIcon(false)};
    HWND apply = AddPushButton(page, kApply, u"", {4470, 60, 885, 525}, BS_BITMAP);
    ::SendMessageW(apply, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_icons[0]));
    HWND remove = AddPushButton(page, kDelete, u"", {5580, 60, 885, 525}, BS_BITMAP);
    ::SendMessageW(remove, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_icons[1]));
    auto site = ComObject<CControlSite>::make();
    m_itemsSite = site.get();
    const RECT items{TwipsToPixels(30, Axis::Horizontal), TwipsToPixels(870, Axis::Vertical),
        TwipsToPixels(30 + 6435, Axis::Horizontal), TwipsToPixels(870 + 6945, Axis::Vertical)};
    // Without the list the combo box, edit field and buttons still exist, so FillControlList,
    // RefreshChecks and CommitEdit test m_items before using it.
    if (!m_itemsSite || FAILED(m_itemsSite->CreateControl(CLSID_ListView, page, items, kItems, true)))
        return;
    m_items = comQuery<_ListView>(m_itemsSite->GetControlUnknown());
    m_items->put_ColumnHeader(1, Bstr(u"Control Name").get());
    m_items->put_ColumnHeader(2, Bstr(u"Conrol Type").get());
    auto sink = DispatchSink<__ListView>::create();
    sink->on(dispid::__ListView::ColumnClick, [this](const EventArgs& args) { SortItems(static_cast<SHORT>(args.toLong(0))); });
    m_itemsSink = static_cast<__ListView*>(sink.get());
    m_itemsEvents = EventConnection(m_items.get(), IID___ListView, m_itemsSink.get());
}

// The working copy is thrown away and started again from the control.
void XCtrlsProfilesPP::OnSelectionChanged()
{
    LoadFromControl();
    if (HWND list = m_itemsSite ? m_itemsSite->GetControlHwnd() : nullptr)
        ::InvalidateRect(list, nullptr, TRUE);
}

HRESULT XCtrlsProfilesPP::OnApplyChanges() { return SaveToControl(); }

HRESULT XCtrlsProfilesPP::LoadFromControl()
{
    if (SelectedControls().empty() || !page())
        return S_FALSE;
    // With several controls selected, the page loads from the first one, and SaveToControl
    // notifies that same one.
    IDispatch* control = SelectedControls().front().get();
    VARIANT profiles;
    if (HRESULT hr = late_bound::Get(control, u"Profiles", &profiles); FAILED(hr))
        return hr;
    // The pointer has to be taken before VariantClear, which releases the variant's own reference.
    colTarget = profiles.vt == VT_DISPATCH ? profiles.pdispVal : nullptr;
    VariantClear(&profiles);
    auto target = comQuery<_Profiles>(colTarget.get());
    if (!target)
        return E_NOINTERFACE;
    colWorking.Clear();
    HWND combo = field(kProfiles);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    // In a sorted combo box CB_ADDSTRING returns the place where the entry landed, which is needed
    // to attach its item data.
    const auto added = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNewProfile));
    ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(added), 0);
    LONG profileCount = 0;
    target->get_Count(&profileCount);
    // The control's collection is read from position 1, whereas colWorking.At counts from 0.
    for (LONG i = 1; i <= profileCount; ++i) {
        ComPtr<IDispatch> item;
        auto entryProfile = SUCCEEDED(target->get_Item(*Variant(i).get(), &item)) ? comQuery<_CProfile>(item.get()) : nullptr;
        if (!entryProfile)
            continue;
        const auto* profile = static_cast<CProfile*>(entryProfile.get());
        // Working on a copy keeps edits away from the control's own profile until the page is
        // applied.
        auto copy = CopyProfile(*profile);
        colWorking.Add(static_cast<_CProfile*>(copy.get()), profile->Name());
        const auto entry = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(profile->Name().c_str()));
        // The count already includes the new-profile entry, so the first profile gets 2. The page
        // only tests whether this number is zero; it is not used as a position.
        const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), count);
    }
    // The rows have to be there before SelectProfile and RefreshChecks can mark them.
    FillControlList(control);
    if (colWorking.Count() == 0) {
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(added), 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the selection has to be followed up by hand.
        SelectProfile();
    } else {
        // Item 0 is the first in collection order, entry 1 the first in sorted order. With Zoo
        // added before Ant, oCurrent starts as Zoo and SelectProfile then switches it to Ant.
        oCurrent = static_cast<CProfile*>(static_cast<_CProfile*>(colWorking.At(0)));
        ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
        SelectProfile();
    }
    // Needed because SelectProfile returns without touching the check marks when oCurrent already
    // bears the selected name.
    RefreshChecks();
    // The page now matches the control, so there is nothing to apply.
    SetChanged(false);
    return S_OK;
}

void XCtrlsProfilesPP::FillControlList(IDispatch* control)
{
    if (!m_items)
        return;
    m_items->ClearRows();
    VARIANT parents;
    if (FAILED(late_bound::Get(control, u"ParentControlsEx", &parents)))
        return;
    ComPtr<IDispatch> list = parents.vt == VT_DISPATCH ? parents.pdispVal : nullptr;
    VariantClear(&parents);
    const long count = list ? GetLong(list.get(), u"Count") : 0;
    // Position 0 is passed over here as it is in ProfileHolder::Resolve, so the page does not
    // offer a control that resolving would not visit.
    for (long position = 1; position < count; ++position) {
        VARIANT item;
        if (FAILED(late_bound::Call(list.get(), u"Item", {*Variant(static_cast<LONG>(position)).get()}, &item)) || item.vt != VT_DISPATCH) {
            VariantClear(&item);
            continue;
        }
        IDispatch* member = item.pdispVal;
        const std::u16string type = typeNameOf(member);
        const std::u16string kind = upper(type);
        const std::u16string name = controlNameOf(member);
        // The form and the two profile controls cannot be members, and a control without a name
        // could not be given a usable key.
        if (kind != u"FORM" && kind != u"XSETCTRLSENABLED" && kind != u"XCTRLSPROFILES" && !name.empty()) {
            const SHORT index = arrayIndexOf(member);
            // The display text differs from the member key: Text1 with index 2 is shown as Text1
            // (2) but stored as Text1|2. The key is built later from the control kept in the row's
            // tag.
            const std::u16string display = index < 0 ? name : name + u" (" + indexText(index) + u")";
            Bstr key{std::u16string_view(display)};
            m_items->AddRow(key.get(), key.get(), Bstr(std::u16string_view(type)).get(), item);
        }
        VariantClear(&item);
    }
}

// Makes a new profile with the same name and keys whose members are the same control objects.
// Adding or removing members in the copy leaves the source unchanged, but setting a property on a
// member would reach the one shared control.
ComPtr<CProfile> XCtrlsProfilesPP::CopyProfile(const CProfile& profile)
{
    auto made = ComObject<CProfile>::make();
    ComPtr<CProfile> copy = made.get();
    Bstr name{std::u16string_view(profile.Name())};
    copy->put_Profile(name.get());
    for (LONG i = 0; i < profile.Members().Count(); ++i) {
        Bstr key{std::u16string_view(profile.Members().KeyAt(static_cast<size_t>(i)))};
        copy->Add(profile.Members().At(static_cast<size_t>(i)), key.get());
    }
    return copy;
}

std::u16string XCtrlsProfilesPP::entryText(int index)
{
    HWND combo = field(kProfiles);
    const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_GETLBTEXTLEN returns a negative value for an entry that does not exist.
    if (length < 0)
        return {};
    // CB_GETLBTEXT also writes a terminating null. A name of 4 characters needs a buffer of 5,
    // which is cut back to 4 afterwards.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Gives two answers: selected receives the entry's position, or -1 for none, and the result is
// true only for an entry that stands for an existing profile.
bool XCtrlsProfilesPP::selectedIsExisting(int& selected)
{
    HWND combo = field(kProfiles);
    selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return selected >= 0 && ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0) != 0;
}

void XCtrlsProfilesPP::SelectProfile()
{
    int selected = -1;
    if (selectedIsExisting(selected)) {
        const std::u16string text = entryText(selected);
        ::EnableWindow(field(kDelete), TRUE);
        // The profile is already current, so the check marks stay as they are, including ones the
        // user has set but not yet committed.
        if (oCurrent && oCurrent->Name() == text) {
            SetText(page(), kProfileName, text);
            return;
        }
        ComPtr<IDispatch> profile;
        colWorking.Item(*Variant(Bstr(text)).get(), &profile);
        oCurrent = static_cast<CProfile*>(static_cast<_CProfile*>(profile.get()));
    } else if (selected >= 0) {
        ::EnableWindow(field(kDelete), FALSE);
        // The new profile stays outside colWorking until commitName adds it. Having no members, it
        // also makes RefreshChecks clear every mark it reaches.
        auto fresh = ComObject<CProfile>::make();
        oCurrent = fresh.get();
    }
    SetText(page(), kProfileName, oCurrent ? oCurrent->Name() : std::u16string());
    RefreshChecks();
}

void XCtrlsProfilesPP::RefreshChecks()
{
    if (!m_items || !oCurrent)
        return;
    LONG rows = 0;
    m_items->get_RowCount(&rows);
    for (LONG row = 1; row <= rows; ++row) {
        VARIANT tag;
        // Stays False when the row's control cannot be read, so that row ends up unchecked.
        VARIANT_BOOL member = VARIANT_FALSE;
        if (SUCCEEDED(m_items->get_RowTag(row, &tag)) && tag.vt == VT_DISPATCH) {
            // Membership is tested by key rather than by object, so what counts is a control's
            // present Name and Index.
            const Variant key{Bstr(MemberKey(controlNameOf(tag.pdispVal), arrayIndexOf(tag.pdispVal)))};
            oCurrent->Exists(*key.get(), &member);
        }
        VariantClear(&tag);
        m_items->put_RowChecked(row, member);
    }
}

// False when the name is taken: the message says so and nothing changes.
bool XCtrlsProfilesPP::commitName(int selected)
{
    const std::u16string typed = Text(page(), kProfileName);
    HWND combo = field(kProfiles);
    const bool existing = ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0) != 0;
    const std::u16string taken = u"A profile with '" + typed + u"' name already exists.";
    if (!existing) {
        oCurrent->put_Profile(Bstr(std::u16string_view(typed)).get());
        // The collection's refusal of a second entry under the same key is the test for a taken
        // name.
        if (FAILED(colWorking.Add(static_cast<_CProfile*>(oCurrent.get()), typed))) {
            ::MessageBoxW(page(), taken.c_str(), kNameTakenTitle, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        const auto entry = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), colWorking.Count());
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
        // oCurrent now bears the selected name, so this call enables the delete button and returns
        // early. The check marks survive, which CommitEdit relies on when it reads them next.
        SelectProfile();
        return true;
    }
    if (typed == oCurrent->Name())
        return true;
    // Added under the new name before the old key is removed, so a refusal leaves the profile
    // where it was. In between, the collection holds the same object under both names.
    if (FAILED(colWorking.Add(static_cast<_CProfile*>(oCurrent.get()), typed))) {
        const std::u16string text = u"Can't rename a profile!\r\n" + taken;
        ::MessageBoxW(page(), text.c_str(), kNameTakenTitle, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The old name is still needed to find the old entry, so put_Profile has to come after the
    // removal.
    colWorking.Remove(*Variant(Bstr(oCurrent->Name())).get());
    oCurrent->put_Profile(Bstr(std::u16string_view(typed)).get());
    // A combo box entry's text cannot be changed in place, so the entry is deleted and inserted
    // again with its saved item data. CB_INSERTSTRING does not sort, so a renamed profile keeps
    // its position until the page is loaded again.
    const auto data = ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    ::SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    ::SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(typed.c_str()));
    ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(selected), data);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    return true;
}

void XCtrlsProfilesPP::CommitEdit()
{
    int selected = -1;
    // The result is ignored because new and existing entries are both committed; only the position
    // matters here.
    selectedIsExisting(selected);
    if (selected < 0 || !oCurrent || !commitName(selected))
        return;
    // The members are rebuilt from the check marks rather than merged. This has to follow
    // commitName, since a refused name must leave the old members in place.
    oCurrent->Clear();
    LONG rows = 0;
    if (m_items)
        m_items->get_RowCount(&rows);
    for (LONG row = 1; row <= rows; ++row) {
        VARIANT_BOOL checked = VARIANT_FALSE;
        m_items->get_RowChecked(row, &checked);
        if (!checked)
            continue;
        VARIANT tag;
        if (FAILED(m_items->get_RowTag(row, &tag)) || tag.vt != VT_DISPATCH) {
            VariantClear(&tag);
            break;
        }
        // The same key form as in RefreshChecks, so that a member added here is found again when
        // the marks are set.
        Bstr key{std::u16string_view(MemberKey(controlNameOf(tag.pdispVal), arrayIndexOf(tag.pdispVal)))};
        const HRESULT hr = oCurrent->Add(tag.pdispVal, key.get());
        VariantClear(&tag);
        if (FAILED(hr))
            break;
    }
    // Only the working copy has changed so far; the control gets it through OnApplyChanges.
    SetChanged();
}

void XCtrlsProfilesPP::DeleteProfile()
{
    int selected = -1;
    // The new-profile entry cannot be deleted, and neither can anything while no entry is
    // selected.
    if (!selectedIsExisting(selected) || !oCurrent)
        return;
    HWND combo = field(kProfiles);
    ::SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    // oCurrent still refers to the removed profile, but once no entry is selected CommitEdit
    // returns early until another one is chosen.
    colWorking.Remove(*Variant(Bstr(oCurrent->Name())).get());
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetChanged();
}

HRESULT XCtrlsProfilesPP::SaveToControl()
{
    auto target = comQuery<_Profiles>(colTarget.get());
    if (!target || SelectedControls().empty())
        return S_OK;
    const Variant first(1);
    // Later items move up after each removal, so position 1 is removed again and again and the
    // count is read afresh each time.
    for (LONG count = 0; SUCCEEDED(target->get_Count(&count)) && count > 0;) {
        if (HRESULT hr = target->Remove(*first.get()); FAILED(hr))
            return hr;
    }
    for (LONG i = 0; i < colWorking.Count(); ++i) {
        const auto* profile = static_cast<CProfile*>(static_cast<_CProfile*>(colWorking.At(static_cast<size_t>(i))));
        // The control receives its own copy, so further edits on the page do not reach it before
        // the next save.
        auto copy = CopyProfile(*profile);
        if (HRESULT hr = target->Add(static_cast<_CProfile*>(copy.get()), Bstr(std::u16string_view(profile->Name())).get());
            FAILED(hr))
            return hr;
    }
    // At design time get_Profile recognises this name and reports a property change instead of
    // looking up a profile. No profile comes back, so the result is not checked.
    readProfile(SelectedControls().front().get(), kDesignTimeSave);
    return S_OK;
}

// Every click on a header turns the order round before sorting.
void XCtrlsProfilesPP::SortItems(SHORT column)
{
    SHORT order = 0;
    m_items->get_SortOrder(&order);
    // Clicked columns count from 1 and sort keys from 0, so a click on column 2 sorts by key 1.
    m_items->put_SortKey(static_cast<SHORT>(column - 1));
    // Turns 0 into 1 and 1 into 0.
    m_items->put_SortOrder(static_cast<SHORT>(1 - order));
    m_items->put_Sorted(VARIANT_TRUE);
}

// Disables the apply button while the name is empty or only spaces. The trimming serves this test
// alone; commitName stores the text as typed.
void XCtrlsProfilesPP::onNameChange()
{
    ::EnableWindow(field(kApply), !trimmed(Text(page(), kProfileName)).empty());
}

bool XCtrlsProfilesPP::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    if (message != WM_COMMAND)
        return false;
    // WM_COMMAND carries the control's id in the low word and the notification code in the high
    // word.
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kProfiles && code == CBN_SELCHANGE)
        SelectProfile();
    else if (id == kProfileName && code == EN_CHANGE)
        onNameChange();
    else if (id == kProfileName && code == EN_SETFOCUS)
        ::SendMessageW(field(kProfileName), EM_SETSEL, 0, -1);
    else if (id == kApply && code == BN_CLICKED)
        CommitEdit();
    else if (id == kDelete && code == BN_CLICKED)
        DeleteProfile();
    else
        return false;
    return true;
}

} // namespace xpresetsheet
