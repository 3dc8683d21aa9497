#pragma once
// The host's linearity table: its sections and what converts their sample indexes into display
// distances. The report filters it and prints one row a section.

#include "print/qvtpr16/CLinearSection.h"

#include "platform/framework/CArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qvtp {

class CPrintDistanceUnit;

// Masks of FilterSections.
constexpr int kSectionsFailingValue = 1;
constexpr int kSectionsFailing = 2;
constexpr int kSectionsPassing = 4;
constexpr int kStartOnlySections = 8;

class CLinearTable {
public:
    CLinearTable() = default;
    virtual ~CLinearTable() = default;
    CLinearTable(const CLinearTable& other);
    CLinearTable& operator=(const CLinearTable& other);

    int SectionCount() const { return static_cast<int>(m_sections.GetSize()); }
    // Null for an index out of range.
    const CLinearSection* GetSection(int index) const;
    CLinearSection GetSectionCopy(int index) const;
    CLinearSection& AddSection(const CLinearSection& section);
    void RemoveAllSections() { m_sections.RemoveAll(); }
    // A new table of the same settings with the sections the mask selects.
    std::unique_ptr<CLinearTable> FilterSections(int options) const;

    // Display distance of a section's start; 0 for an index out of range.
    double SectionStartDistance(int index) const;
    // Row texts; an index out of range leaves the text as it is.
    void FormatSectionStart(int index, std::string& text) const;
    void FormatSectionEnd(int index, std::string& text) const;
    void FormatSectionValue(int index, std::string& text) const;
    void FormatSectionResult(int index, std::string& text) const;

    // Not owned.
    void SetUnit(CPrintDistanceUnit* unit) { m_unit = unit; }
    void SetTrace(float secondsPerSample, float groupIndex, float helixPercent, int acquisitionOffset)
    {
        m_secondsPerSample = secondsPerSample;
        m_groupIndex = groupIndex;
        m_helixPercent = helixPercent;
        m_acquisitionOffset = acquisitionOffset;
    }

private:
    double DisplayDistance(std::int32_t sample) const;
    bool Measured(int index) const;

    CArray<CLinearSection, CLinearSection&> m_sections;
    CPrintDistanceUnit* m_unit = nullptr;
    float m_secondsPerSample = 0.0f;
    float m_groupIndex = 0.0f;
    float m_helixPercent = 0.0f;
    // Carried along by copies; the host's own.
    std::array<std::int32_t, 4> m_reserved {};
    int m_acquisitionOffset = 0;
};

} // namespace qvtp
