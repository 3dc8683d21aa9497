#pragma once
// The demonstration's document: a synthetic trace (levels in dB, one per sample over the span)
// and the cursor position, kept in a file through the archive.

#include "platform/framework/CDocument.h"

#include <vector>

class CDemoDocument : public CDocument {
    DECLARE_DYNCREATE(CDemoDocument)

public:
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;

    double levelAt(double km) const;
    // The loss between the start of the trace and the cursor, in dB.
    double lossToCursor() const;

    // Kilometres.
    double m_spanKm = 25.0;
    double m_cursorKm = 10.0;
    std::vector<double> m_levels;
};
