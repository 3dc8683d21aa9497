/*
 * Keeps a document's views, path, title and modified flag, and moves its contents to and from disk
 * through a CArchive laid over a CFile. AddView and RemoveView keep the list and the views' back
 * pointers in step, then call OnChangedViewList, which closes the document when the list is empty
 * and m_bAutoDelete is set. OnCloseDocument turns that flag off while it destroys the frames, so
 * the shrinking list cannot start a second close. Commands the document does not handle go on to
 * its template.
 */
#include "platform/framework/CDocument.h"

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views may outlive the document, so their back pointers are cleared before it goes.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title)
{
    m_strTitle = title;
    for (CView* view : m_viewList) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR pathName, BOOL)
{
    m_strPathName = pathName;
    // "/tmp/note.txt" has its last slash at 4, so the title is "note.txt"; without a slash the
    // result is -1 and the whole path is the title.
    int slash = m_strPathName.ReverseFind('/');
    SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* view)
{
    // Null and duplicates are ignored, so a view is listed once at most and RemoveView need erase
    // only one entry.
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto found = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (found == m_viewList.end())
        return;
    m_viewList.erase(found);
    view->m_pDocument = nullptr;
    // This may close and delete the document when the last view has gone, so no member may be
    // touched after it.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.empty() ? nullptr : positionOfIndex(0); }

CView* CDocument::GetNextView(POSITION& position) const
{
    // Positions stand for indexes: with three views, index 1 returns the second view and moves on
    // to 2, and index 2 leaves null. Removing a view during a walk shifts the later ones down.
    std::size_t index = indexOfPosition(position);
    position = index + 1 < m_viewList.size() ? positionOfIndex(index + 1) : nullptr;
    return m_viewList[index];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Iterating over a copy keeps the loop valid if an OnUpdate changes the view list; a view
    // added meanwhile is not told in this round.
    auto views = m_viewList;
    for (CView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR pathName)
{
    CFile file;
    CFileException openError;
    if (!file.Open(pathName, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(pathName, &openError, FALSE);
        return FALSE;
    }
    // The old contents go only once the file is open, so a failed open leaves them as they were.
    DeleteContents();
    SetModifiedFlag(TRUE);
    try {
        // An exception from Serialize destroys the archive before the handler runs;
        // bNoFlushOnDelete keeps that destructor from flushing.
        CArchive archive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        Serialize(archive);
        archive.Close();
        file.Close();
    } catch (const CException& error) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(pathName, &error, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR pathName)
{
    CFile file;
    CFileException openError;
    if (!file.Open(pathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &openError)) {
        ReportSaveLoadException(pathName, &openError, TRUE);
        return FALSE;
    }
    try {
        CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        Serialize(archive);
        // The archive must close first, since that writes its buffered bytes into the file.
        // Closing the file then puts the new version in place of the old one.
        archive.Close();
        file.Close();
    } catch (const CException& error) {
        // Drops the temporary file, so the target keeps its former contents; the modified flag is
        // not cleared either.
        file.Abort();
        ReportSaveLoadException(pathName, &error, TRUE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // The front is read again each round because destroying one frame can take several views off
    // the list.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // A view whose window would not go is let go all the same.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    // The flag is restored before it decides on deletion; a document with it off is emptied but
    // stays alive.
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
}

void CDocument::ReportSaveLoadException(LPCTSTR pathName, const CException* error, BOOL saving)
{
    CString text;
    text.Format(saving ? "Failed to save document %s." : "Failed to open document %s.", pathName ? pathName : "");
    if (error && !error->message().IsEmpty())
        text += CString("\n") + error->message();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

void CDocument::OnFileSave()
{
    if (!m_strPathName.IsEmpty())
        OnSaveDocument(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}
