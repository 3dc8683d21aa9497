#pragma once
// The notepad's tabbed sheet: the "Fiber", "Job" and "Comments" pages, in this order, each given
// the dialog's flags word.

#include "app/Duve/results/CXCustomSheet.h"
#include "app/Duve/setup/CPPNotepadCommentDuve.h"
#include "app/Duve/setup/CPPNotepadFiberDuve.h"
#include "app/Duve/setup/CPPNotepadJobDuve.h"

#include <memory>

class CPSNotepadDuve : public CXCustomSheet {
public:
    static constexpr int kTitleWidth = 75;

    explicit CPSNotepadDuve(DWORD flags);
    ~CPSNotepadDuve() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent) override;

    CPPNotepadFiberDuve& FiberPage() { return *m_pFiber; }
    CPPNotepadJobDuve& JobPage() { return m_job; }
    CPPNotepadCommentDuve& CommentPage() { return *m_pComment; }
    // The pages in tab order.
    CNotepadPageDuve* Page(int index);

private:
    void setTabHeight(CWnd& fontSource, double factor);

    CPPNotepadJobDuve m_job;
    std::unique_ptr<CPPNotepadFiberDuve> m_pFiber;
    std::unique_ptr<CPPNotepadCommentDuve> m_pComment;
};
