#pragma once
// A pick list: one ordered list of texts, a 32-bit count and the texts. A file of another version
// is not read and the list keeps what it held.

#include "app/SetupModel/CSerializableSetup.h"

#include <vector>

inline constexpr LONG kMostListEntries = 100000;

template <class Derived>
class SetupTextList : public SetupRecord<Derived, CSerializableSetup> {
public:
    using SetupRecord<Derived, CSerializableSetup>::SetupRecord;

    void VisitFields(FieldVisitor& fields) override { fields.textList("entries", m_entries, kMostListEntries); }

    void AddEntry(const CString& entry) override { m_entries.push_back(entry); }
    CString GetEntry(LONG index) const override
    {
        return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)] : CString();
    }
    void RemoveEntry(LONG index) override
    {
        if (index >= 0 && index < GetCount())
            m_entries.erase(m_entries.begin() + index);
    }
    void Clear() override { m_entries.clear(); }
    LONG GetCount() const override { return static_cast<LONG>(m_entries.size()); }

protected:
    void OnOtherVersion() override { }

private:
    std::vector<CString> m_entries;
};
