#pragma once
// The one document of the program's single-document template: the measurement data live in the
// data manager; the document only keeps the modified flag.

#include "ruro/Ruro/CBasicDoc.h"

class CMainDoc : public CBasicDoc {
    DECLARE_DYNCREATE(CMainDoc)

public:
    BOOL OnNewDocument() override { return CBasicDoc::OnNewDocument() ? TRUE : FALSE; }
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_bModified = modified; }

protected:
    CMainDoc() = default;

private:
    BOOL m_bModified = FALSE;
};
