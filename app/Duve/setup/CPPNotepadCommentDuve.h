#pragma once
// The notepad's "Comments" page: the trace's comment, several lines, and under it, when the
// dialog's flags ask for it, the information line (how the trace was used in template mode).

#include "app/Duve/setup/CNotepadPageDuve.h"

class CPPNotepadCommentDuve : public CNotepadPageDuve {
public:
    static constexpr int kLongestComment = 1760;

    explicit CPPNotepadCommentDuve(DWORD flags);

    void Fill(const CDataNotepadDuve& data) override;

protected:
    BOOL OnInitDialog() override;
};
