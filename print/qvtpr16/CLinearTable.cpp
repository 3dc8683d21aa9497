/*
 * Holds linearity sections, selects some of them into a new table and turns each into row texts.
 * Sample indexes pass through DisplayDistance, which needs the trace settings and uses the
 * distance unit if one is set. The unit is borrowed, and copies and filtered tables share the same
 * pointer, so it has to outlive them all.
 */
#include "print/qvtpr16/CLinearTable.h"

#include "print/qvtpr16/CPrintDistanceUnit.h"

namespace qvtp {

CLinearTable::CLinearTable(const CLinearTable& other) { *this = other; }

CLinearTable& CLinearTable::operator=(const CLinearTable& other)
{
    if (this == &other)
        return *this;
    m_sections.RemoveAll();
    for (int i = 0; i < other.SectionCount(); ++i) {
        // The array's Add takes a non-const reference, so a section of a const table has to be
        // copied into a local first.
        CLinearSection copy = other.m_sections[i];
        m_sections.Add(copy);
    }
    m_unit = other.m_unit;
    m_secondsPerSample = other.m_secondsPerSample;
    m_groupIndex = other.m_groupIndex;
    m_helixPercent = other.m_helixPercent;
    m_reserved = other.m_reserved;
    m_acquisitionOffset = other.m_acquisitionOffset;
    return *this;
}

const CLinearSection* CLinearTable::GetSection(int index) const
{
    return index >= 0 && index < SectionCount() ? &m_sections[index] : nullptr;
}

CLinearSection CLinearTable::GetSectionCopy(int index) const
{
    const auto* section = GetSection(index);
    return section ? *section : CLinearSection();
}

// The reference points into the array's storage and may be left dangling by the next section
// added, since the array can move when it grows.
CLinearSection& CLinearTable::AddSection(const CLinearSection& section)
{
    CLinearSection copy = section;
    return m_sections[m_sections.Add(copy)];
}

std::unique_ptr<CLinearTable> CLinearTable::FilterSections(int options) const
{
    // Copying the whole table and then emptying it carries the unit and trace settings over to the
    // result.
    auto filtered = std::make_unique<CLinearTable>(*this);
    filtered->RemoveAllSections();
    for (int i = 0; i < SectionCount(); ++i) {
        const auto& section = m_sections[i];
        bool add = false;
        if (section.GetKind() == kMeasuredSection) {
            // The masks are joined by "or": with kSectionsFailingValue and kSectionsFailing both
            // set, a section failing either test is added, and one failing both is still added
            // once.
            add = ((options & kSectionsFailingValue) && section.IsValueFailed() == 1)
                || ((options & kSectionsFailing) && section.IsFailed())
                || ((options & kSectionsPassing) && section.IsValueFailed() == 0 && !section.IsFailed());
        } else if (section.GetKind() == kStartOnlySection) {
            add = (options & kStartOnlySections) != 0;
        }
        if (add)
            filtered->AddSection(section);
    }
    return filtered;
}

double CLinearTable::DisplayDistance(std::int32_t sample) const
{
    const double metres
        = SampleToDistance(sample, m_secondsPerSample, m_groupIndex, m_helixPercent, m_acquisitionOffset);
    // Without a unit the distance is given in kilometres: 2500 metres become 2.5.
    return m_unit ? m_unit->MetersToDisplay(float(metres)) : metres / 1000.0;
}

double CLinearTable::SectionStartDistance(int index) const
{
    const auto* section = GetSection(index);
    return section ? DisplayDistance(section->GetStart()) : 0.0;
}

bool CLinearTable::Measured(int index) const
{
    const auto* section = GetSection(index);
    return section && section->GetKind() != kStartOnlySection;
}

void CLinearTable::FormatSectionStart(int index, std::string& text) const
{
    if (GetSection(index) && m_unit)
        text = m_unit->FormatDistanceValue(float(SectionStartDistance(index)));
}

void CLinearTable::FormatSectionEnd(int index, std::string& text) const
{
    if (!GetSection(index) || !m_unit)
        return;
    // A start-only section has no end to show, so its text is emptied, while a bad index or a
    // missing unit leaves the caller's text alone.
    text = Measured(index) ? m_unit->FormatDistanceValue(float(DisplayDistance(GetSection(index)->GetEnd()))) : "";
}

void CLinearTable::FormatSectionValue(int index, std::string& text) const
{
    if (!GetSection(index) || !m_unit)
        return;
    if (!Measured(index)) {
        text.clear();
        return;
    }
    const auto* section = GetSection(index);
    const std::string value = m_unit->FormatLossValue(m_unit->PerKmToDisplay(section->GetValue()));
    // This verdict comes from the attenuation limits and is independent of the one in
    // FormatSectionResult, so a row can read "Pass (...)" here and "Fail" there.
    text = (section->IsValueFailed() == 0 ? "Pass (" : "Fail (") + value + ")";
}

void CLinearTable::FormatSectionResult(int index, std::string& text) const
{
    if (!GetSection(index))
        return;
    text = !Measured(index) ? "" : GetSection(index)->IsFailed() ? "Fail" : "Pass";
}

} // namespace qvtp
