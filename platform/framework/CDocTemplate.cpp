/*
 * Builds the objects of one kind of document from run-time class records and ties them together.
 * CreateNewDocument makes the document and points it back at the template, CreateNewFrame loads a
 * frame with a creation context that names the view class and the document, and InitialUpdateFrame
 * leaves the first update to the frame. How the open documents are stored and walked is left to
 * derived classes.
 */
#include "platform/framework/CDocTemplate.h"

#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT idResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
    const CRuntimeClass* viewClass)
    : m_nIDResource(idResource), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    CString all;
    if (!all.LoadString(m_nIDResource))
        return FALSE;
    // Skips one newline per index. With "Pad\nNote\nNew" and index 1, Find gives 3, position
    // becomes 4, end is 8, and Mid(4, 4) yields "Note". Too few parts give FALSE; an empty part
    // still gives TRUE.
    int position = 0;
    for (int i = 0; i < index; ++i) {
        position = all.Find('\n', position);
        if (position < 0)
            return FALSE;
        ++position;
    }
    int end = all.Find('\n', position);
    text = all.Mid(position, end < 0 ? all.GetLength() - position : end - position);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* document) { document->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* document) { document->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CObject> object(m_pDocClass ? m_pDocClass->CreateObject() : nullptr);
    auto* document = dynamicDowncast<CDocument>(object.get());
    if (!document)
        return nullptr;
    // Ownership is let go only after the cast succeeds; an object of another class is deleted by
    // the unique_ptr.
    object.release();
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd*)
{
    std::unique_ptr<CObject> object(m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr);
    auto* frame = dynamicDowncast<CFrameWnd>(object.get());
    if (!frame)
        return nullptr;
    object.release();
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    // A frame that fails to load has deleted itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // The first position is asked for afresh each round because closing deletes the document,
    // whose destructor calls RemoveDocument. A derived template must drop it from its list there,
    // or the loop would not end.
    while (POSITION position = GetFirstDocPosition()) {
        CDocument* document = GetNextDoc(position);
        document->m_bAutoDelete = TRUE;
        document->OnCloseDocument();
    }
}
