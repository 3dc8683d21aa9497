/*
 * Opens or creates a document by reusing the current document and its frame where they exist, and
 * making them where they don't. OpenDocumentFile first lets the current document refuse, then
 * secures a frame, loads the content and finally runs the frame's initial update. m_pOnlyDoc, kept
 * by AddDocument and RemoveDocument, decides which way it goes.
 */
#include "platform/framework/CSingleDocTemplate.h"

#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT idResource, const CRuntimeClass* docClass,
    const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(idResource, docClass, frameClass, viewClass)
{
}

// Done here because virtual calls from the base destructor would no longer reach this class's
// overrides.
CSingleDocTemplate::~CSingleDocTemplate() { CloseAllDocuments(TRUE); }

void CSingleDocTemplate::AddDocument(CDocument* document)
{
    CDocTemplate::AddDocument(document);
    m_pOnlyDoc = document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    // Removing some other document must not drop the current one.
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc ? positionOfIndex(0) : nullptr; }

// The incoming position is ignored and always cleared, so a walk over the documents ends after one
// step.
CDocument* CSingleDocTemplate::GetNextDoc(POSITION& position) const
{
    position = nullptr;
    return m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR pathName, BOOL makeVisible)
{
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool documentCreated = false;
    if (document) {
        // A refusal leaves the current document and its frame as they were.
        if (!document->SaveModified())
            return nullptr;
        // A document without views leaves frame null, so a new frame is made for it below.
        if (POSITION position = document->GetFirstViewPosition())
            frame = document->GetNextView(position)->GetParentFrame();
    } else {
        document = CreateNewDocument();
        if (!document)
            return nullptr;
        documentCreated = true;
    }
    bool frameCreated = false;
    if (!frame) {
        frame = CreateNewFrame(document, nullptr);
        if (!frame) {
            if (documentCreated)
                delete document;
            return nullptr;
        }
        frameCreated = true;
    }
    // Destroying a new frame closes (and deletes) the document with its last view; a document
    // that never had a view is deleted here.
    auto fail = [&]() -> CDocument* {
        if (!frameCreated)
            return nullptr;
        // Read before DestroyWindow, which may delete the document; asking afterwards could touch
        // freed memory.
        bool hasViews = document->GetFirstViewPosition() != nullptr;
        frame->DestroyWindow();
        if (!hasViews && documentCreated)
            delete document;
        return nullptr;
    };
    if (!pathName) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument())
            return fail();
    } else {
        if (!document->OnOpenDocument(pathName))
            return fail();
        // Set only after a successful read, so a failed open does not give the document this path.
        document->SetPathName(pathName);
    }
    CWinApp* app = AfxGetApp();
    // A main window that is already set is kept.
    if (frameCreated && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    document->SetTitle(title);
}
