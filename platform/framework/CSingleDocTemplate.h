#pragma once
// The template of an application that shows one document at a time in one frame, reused for
// every new or opened document.

#include "platform/framework/CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)

public:
    CSingleDocTemplate(UINT idResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
        const CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& position) const override;
    // pathName null: a new document. Null when the document cannot be made, created or read.
    CDocument* OpenDocumentFile(LPCTSTR pathName, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* document) override;

private:
    CDocument* m_pOnlyDoc = nullptr;
};
