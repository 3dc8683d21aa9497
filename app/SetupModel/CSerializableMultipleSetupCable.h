#pragma once
// The cable setups of "SetupCable.cfg", one of them current.

#include "app/SetupModel/CSerializableSetupCable.h"

#include <vector>

class CSerializableMultipleSetupCable : public SetupRecord<CSerializableMultipleSetupCable> {
public:
    static constexpr WORD kVersion = 1;
    static constexpr LONG kMostCables = 10000;

    explicit CSerializableMultipleSetupCable(CString colourCodeListPath = {});
    CSerializableMultipleSetupCable(const CSerializableMultipleSetupCable&) = default;
    // Takes the other list's cables and current index; the cables check their colour codes
    // against this list's file.
    CSerializableMultipleSetupCable& operator=(const CSerializableMultipleSetupCable& other);

    const char* RecordName() const override { return "CSerializableMultipleSetupCable"; }
    void VisitFields(FieldVisitor& fields) override;
    // One default cable, current.
    void SetDefaults() override { ResetToDefault(); }
    void ResetToDefault();

    CSerializableSetupCable& GetCable(LONG index) { return m_cables.at(static_cast<std::size_t>(index)); }
    CSerializableSetupCable& GetCurrentCable() { return GetCable(m_currentIndex); }
    LONG GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(LONG index) { m_currentIndex = index; }
    LONG GetCount() const { return static_cast<LONG>(m_cables.size()); }
    // Appended and made current.
    void AddCable(const CSerializableSetupCable& cable);
    void RemoveCable(LONG index);
    // The first cable whose identifier equals the text exactly; -1 when none.
    LONG FindCable(const CString& cableId) const;
    const CString& GetColourCodeListPath() const { return m_colourCodeListPath; }

protected:
    bool ReadFields(RecordReader& in, WORD version) override;

private:
    std::vector<CSerializableSetupCable> m_cables;
    LONG m_currentIndex = 0;
    CString m_colourCodeListPath;
};
