/*
 * Loads, resolves and saves a control's profiles, and sets a property on the members of one of
 * them. Read leaves the stored member names in m_pending, because matching them needs the parent
 * form's controls. Resolve later swaps the memberless profiles for ones that hold the actual
 * controls, and does nothing once m_pending is empty. Write resolves first, so members still
 * pending are not lost on saving. ApplyToMembers does not resolve, so its caller has to do so
 * beforehand.
 */
#include "controls/XPresetSheet/ProfileHolder.h"

#include "controls/XPresetSheet/CProfile.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/ParentControls.h"
#include "platform/activex/RaiseError.h"
#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"

#include <limits>
#include <string>

namespace xpresetsheet {

namespace {

// Keys without a default are always written: their default is a value they never hold.
constexpr LONG kNoNumber = std::numeric_limits<LONG>::min();
// When reading, getting this text or kNoNumber back means that the key was absent.
constexpr const char* kNoText = "\x01";

// Builds Profile_2 from ("Profile_", 2) and Item_2_3 from ("Item_", 2, 3). A j of 0 leaves the
// second number out, so members are numbered from 1.
CString keyOf(const char* prefix, std::size_t i, std::size_t j = 0)
{
    std::string key = prefix + std::to_string(i);
    if (j)
        key += "_" + std::to_string(j);
    return CString(key.c_str());
}

// Leaves text untouched when the key is absent, so the caller's initial value stands.
bool readText(CPropExchange* px, const CString& key, std::u16string& text)
{
    CString value;
    if (!PX_String(px, key, value, kNoText) || value == kNoText)
        return false;
    text = value.toUtf16();
    return true;
}

bool readNumber(CPropExchange* px, const CString& key, LONG& number)
{
    LONG value = kNoNumber;
    if (!PX_Long(px, key, value, kNoNumber) || value == kNoNumber)
        return false;
    number = value;
    return true;
}

bool textOf(IDispatch* control, const char16_t* member, std::u16string& text)
{
    VARIANT value;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(late_bound::Get(control, member, &value)))
        return false;
    // The conversion also accepts values that are not strings but can be turned into one.
    const bool ok = SUCCEEDED(VariantChangeType(&converted, &value, 0, VT_BSTR));
    if (ok)
        text.assign(converted.bstrVal ? converted.bstrVal : u"", SysStringLen(converted.bstrVal));
    VariantClear(&value);
    VariantClear(&converted);
    return ok;
}

// A control that is not part of an array reads -1 (or cannot say).
LONG indexOf(IDispatch* control)
{
    VARIANT value;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(late_bound::Get(control, u"Index", &value)))
        return -1;
    // Converting to VT_I4 accepts the index in whichever integer type the control returns it.
    const LONG index = SUCCEEDED(VariantChangeType(&converted, &value, 0, VT_I4)) ? converted.lVal : -1;
    VariantClear(&value);
    return index;
}

// The downcast relies on the stored object being this library's CProfile, not just something that
// answers to _CProfile.
ComPtr<CProfile> profileAt(const CProfiles& profiles, std::size_t position)
{
    return ComPtr<CProfile>(static_cast<CProfile*>(comQuery<_CProfile>(profiles.Items().At(position)).get()));
}

ComPtr<CProfiles> newProfiles()
{
    auto made = ComObject<CProfiles>::make();
    return ComPtr<CProfiles>(made.get());
}

} // namespace

ProfileHolder::ProfileHolder() : m_profiles(newProfiles()) { }

void ProfileHolder::Read(CPropExchange* px)
{
    std::vector<StoredProfile> stored;
    m_profiles = newProfiles();
    LONG count = 0;
    PX_Long(px, "ProfileCount", count, 0);
    // A negative stored count is raised to 0 first; cast straight to size_t it would become a huge
    // loop limit.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(std::max<LONG>(count, 0)); ++i) {
        StoredProfile profile;
        readText(px, keyOf("Profile_", i), profile.name);
        auto named = ComObject<CProfile>::make();
        named->put_Profile(Bstr(std::u16string_view(profile.name)).get());
        // This profile has its name but no members yet; Resolve replaces the whole collection.
        m_profiles->Add(static_cast<_CProfile*>(named.get()), Bstr(std::u16string_view(profile.name)).get());
        LONG members = 0;
        readNumber(px, keyOf("ItemCount_", i), members);
        for (std::size_t j = 1; j <= static_cast<std::size_t>(std::max<LONG>(members, 0)); ++j) {
            StoredMember member;
            const bool hasName = readText(px, keyOf("Item_", i, j), member.name);
            const bool hasIndex = readNumber(px, keyOf("ItemI_", i, j), member.index);
            // A member needs both its name and its index to be matched later, so one with either
            // key absent is dropped.
            if (hasName && hasIndex)
                profile.members.push_back(member);
        }
        stored.push_back(std::move(profile));
    }
    // Setting m_pending is what makes the next Resolve do its work, even when no profile was
    // stored.
    m_pending = std::move(stored);
}

void ProfileHolder::Resolve(HWND container, HWND self)
{
    if (!m_pending)
        return;
    const std::vector<StoredProfile> stored = std::move(*m_pending);
    // Emptied before any control is asked for its properties, so a nested call to Resolve returns
    // at once.
    m_pending.reset();
    m_profiles = newProfiles();
    const auto controls = parent_controls::Items(container, self);
    for (const auto& entry : stored) {
        auto profile = ComObject<CProfile>::make();
        const Bstr name{std::u16string_view(entry.name)};
        profile->put_Profile(name.get());
        // A profile whose name the collection refuses is skipped together with its members.
        if (FAILED(m_profiles->Add(static_cast<_CProfile*>(profile.get()), name.get())))
            continue;
        for (const auto& member : entry.members) {
            for (std::size_t k = 1; k < controls.size(); ++k) {
                std::u16string controlName;
                // Names have to match exactly, case included. Elements of a control array share
                // one name, so the index decides: a stored Text1 with index 2 passes over Text1
                // with index 0 and stops at the first one with 2.
                if (!textOf(controls[k].get(), u"Name", controlName) || controlName != member.name)
                    continue;
                if (indexOf(controls[k].get()) != member.index)
                    continue;
                const Bstr key{std::u16string_view(MemberKey(member.name, static_cast<SHORT>(member.index)))};
                profile->Add(controls[k].get(), key.get());
                break;
            }
        }
    }
    // Clears error information left behind by the failures skipped above, so that a later caller
    // does not take it for its own.
    SetErrorInfo(0, nullptr);
}

void ProfileHolder::Write(CPropExchange* px, HWND container, HWND self)
{
    Resolve(container, self);
    LONG count = m_profiles->Items().Count();
    PX_Long(px, "ProfileCount", count, 0);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
        auto profile = profileAt(*m_profiles, i - 1);
        CString name(profile->Name());
        // This is the full member count, even if some members are skipped below. With 3 members
        // and one unreadable name, ItemCount_ is 3 but only two items follow; Read drops the
        // absent third.
        LONG members = profile->Members().Count();
        PX_String(px, keyOf("Profile_", i), name, kNoText);
        PX_Long(px, keyOf("ItemCount_", i), members, kNoNumber);
        std::size_t j = 1;
        for (std::size_t k = 0; k < static_cast<std::size_t>(members); ++k) {
            IDispatch* member = profile->Members().At(k);
            std::u16string memberName;
            if (!textOf(member, u"Name", memberName))
                continue;
            CString storedName(memberName);
            LONG index = indexOf(member);
            // The number advances only when both values were written, so the next member reuses
            // the number of one that failed and the items stay consecutive.
            if (PX_String(px, keyOf("Item_", i, j), storedName, kNoText) && PX_Long(px, keyOf("ItemI_", i, j), index, kNoNumber))
                ++j;
        }
    }
    SetErrorInfo(0, nullptr);
}

HRESULT ProfileHolder::ApplyToMembers(const std::u16string& profileName, const std::u16string& property,
    const VARIANT& value, bool withProperty, std::u16string_view source)
{
    size_t position = 0;
    const HRESULT found = m_profiles->Items().Find(*Variant(Bstr(profileName)).get(), position);
    if (FAILED(found))
        return RaiseError(kProfileError, source, u"Profile '" + profileName + u"' doesn't exists.");
    auto profile = profileAt(*m_profiles, position);
    const ItemCollection& members = profile->Members();
    for (std::size_t k = 0; k < static_cast<std::size_t>(members.Count()); ++k) {
        const HRESULT hr = late_bound::Put(members.At(k), property, value);
        // Members before the failing one keep their new value. The message counts from 1, so a
        // failure at k = 2 names object index '3'.
        if (FAILED(hr)) {
            std::u16string description = u"Profile '" + profileName + u"', object index '" +
                utf8ToUtf16(std::to_string(k + 1)) + u"'";
            if (withProperty)
                description += u", property '" + property + u"'";
            return RaiseError(hr, source, description + u" applying error.");
        }
    }
    return S_OK;
}

} // namespace xpresetsheet
