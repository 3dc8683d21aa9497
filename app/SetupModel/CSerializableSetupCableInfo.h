#pragma once
// A cable's identification: identifier, ends, maker, fibre type and the colour code of its fibres.

#include "app/SetupModel/COTDRSerialize.h"

#include <vector>

class CSerializableSetupCableInfo : public SetupRecord<CSerializableSetupCableInfo> {
public:
    static constexpr WORD kVersion = 3;
    static constexpr LONG kMostColours = 1000;
    enum ColourForm : SHORT { NoColourCode = 0, FullNames = 1, Abbreviations = 2 };

    explicit CSerializableSetupCableInfo(CString colourCodeListPath = {});

    const char* RecordName() const override { return "CSerializableSetupCableInfo"; }
    void VisitFields(FieldVisitor& fields) override;

    // Empty for n <= 0 or without colours; the colours repeat past the last.
    CString GetColorAbbreviation(LONG fiber) const;
    const CString& GetColourCodeListPath() const { return m_colourCodeListPath; }
    void SetColourCodeListPath(const CString& path) { m_colourCodeListPath = path; }

    CString m_cableId;
    CString m_locationA;
    CString m_locationB;
    SHORT m_colourForm = NoColourCode;
    CString m_colourCodeName;
    CString m_cableMaker;
    CString m_fiberType;
    std::vector<CString> m_colours;
    BYTE m_flags[7] = {1, 1, 1, 1, 1, 1, 1};

protected:
    bool ReadFields(RecordReader& in, WORD version) override;

private:
    // A colour code the list file no longer holds is dropped.
    void checkColourCode();

    CString m_colourCodeListPath; // not in the file
};
