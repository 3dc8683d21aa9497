#pragma once
// What both profile controls keep and do: the profiles by name, the stored names and array
// indexes of their members until those are found among the parent form's controls (resolving,
// once per load), the property-bag form, and setting one property on every member of a profile.

#include "controls/XPresetSheet/CProfiles.h"
#include "platform/activex/CPropExchange.h"
#include "platform/win/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace xpresetsheet {

class ProfileHolder {
public:
    // The automation error number of the profile controls' own failures.
    static constexpr HRESULT kProfileError = hresultOf(0x80040201);

    ProfileHolder();

    CProfiles* Profiles() const { return m_profiles.get(); }
    const std::u16string& ApplyingName() const { return m_applying; }
    void SetApplyingName(std::u16string name) { m_applying = std::move(name); }

    // Reading keeps the stored members for resolving; writing resolves first. Failing
    // statements are skipped.
    void Read(CPropExchange* px);
    void Write(CPropExchange* px, HWND container, HWND self);
    // Finds the stored members among the parent form's controls (position 0 is not visited).
    void Resolve(HWND container, HWND self);
    // Puts the property on every member in order; the first failure stops it. The description
    // names the property when withProperty is set.
    HRESULT ApplyToMembers(const std::u16string& profile, const std::u16string& property, const VARIANT& value,
        bool withProperty, std::u16string_view source);

private:
    struct StoredMember {
        std::u16string name;
        LONG index = -1;
    };
    struct StoredProfile {
        std::u16string name;
        std::vector<StoredMember> members;
    };

    ComPtr<CProfiles> m_profiles;
    std::u16string m_applying;
    std::optional<std::vector<StoredProfile>> m_pending;
};

} // namespace xpresetsheet
