#pragma once
// The notepad as a view of one trace's descriptive data: filled from the fibre and the trace when it
// is created, and the editable lines that changed written back when it is reset.

#include "app/SetupModel/CDataNotepadDuve.h"

#include <array>
#include <memory>

class CFiberInfo;
class CTraceInfo;

class CDataNotepadHolder {
public:
    // `pathText` is the document's path; `automaticName` the cable setup's file name shown without one.
    static std::unique_ptr<CDataNotepadHolder> Create(CFiberInfo* fiber, CTraceInfo* trace, const CString& pathText,
        const CString& automaticName = CString());

    CDataNotepadDuve* GetNotepad() { return m_pNotepad.get(); }
    void Reset();

private:
    CDataNotepadHolder() = default;
    void fill(const CString& pathText, const CString& automaticName);

    std::unique_ptr<CDataNotepadDuve> m_pNotepad;
    CFiberInfo* m_pFiber = nullptr;
    CTraceInfo* m_pTrace = nullptr;
    // The job lines as shown, to tell an edit of a trace that had no job information yet.
    std::array<CString, 6> m_jobLinesShown;
};
