#pragma once
// A document: the data its views show, read and written through CArchive by Serialize.
// Closing its last view closes it (and deletes it when m_bAutoDelete is set).

#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

#include <vector>

class CDocTemplate;
class CException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // Also takes the file's name as the title.
    virtual void SetPathName(LPCTSTR pathName, BOOL addToRecentList = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;
    // OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual void DeleteContents() { }
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; a failure is reported and leaves the document empty.
    virtual BOOL OnOpenDocument(LPCTSTR pathName);
    // Writes the file through Serialize; a failure is reported and leaves the old file whole.
    virtual BOOL OnSaveDocument(LPCTSTR pathName);
    // Destroys the frames of its views, empties the document and deletes it when it deletes itself.
    virtual void OnCloseDocument();
    // Departing from MFC, nothing asks the user yet: a modified document is given up.
    virtual BOOL SaveModified() { return TRUE; }
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual void OnChangedViewList();
    virtual void ReportSaveLoadException(LPCTSTR pathName, const CException* error, BOOL saving);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

    BOOL m_bAutoDelete = TRUE;

protected:
    CDocument() = default;
    void OnFileSave();
    void OnFileClose();
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;
};
