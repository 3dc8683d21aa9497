#pragma once
// The document base of the main program: derived documents do their own loading, so opening a
// file succeeds without reading it, and the archive is left alone.

#include "platform/framework/CDocument.h"

class CBasicDoc : public CDocument {
    DECLARE_DYNCREATE(CBasicDoc)

public:
    void Serialize(CArchive&) override { }
    BOOL OnNewDocument() override { return CDocument::OnNewDocument() ? TRUE : FALSE; }
    BOOL OnOpenDocument(LPCTSTR) override { return TRUE; }

protected:
    CBasicDoc() = default;
};
