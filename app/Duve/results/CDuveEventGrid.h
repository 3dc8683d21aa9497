#pragma once
// The grid of an event table page: column 0 of each row keeps the index of the row's item in the
// trace's event table. While a row is held, a note beside the grid names the event's type; the
// wheel steps the selection row by row; in help mode a row opens the help of its event type.

#include "app/Duve/results/CStickyNoteDlg.h"
#include "app/Duve/results/CXGrid.h"

#include <memory>

class CTraceInfo;

class CDuveEventGrid : public CXGrid {
public:
    static constexpr UINT_PTR kNoteTimer = 1;
    static constexpr UINT kNoteDelay = 250;
    static constexpr DWORD kHelpBase = 0x120000;

    CDuveEventGrid() = default;
    ~CDuveEventGrid() override;

    virtual void SetTraceInfo(CTraceInfo* trace);
    CTraceInfo* GetTraceInfo() const { return m_pTrace.get(); }
    virtual CString GetRowTip(int eventIndex);
    virtual DWORD GetRowHelpId(int eventIndex);
    virtual void OnListButtonUp(UINT flags, int x, int y);
    virtual void OnListButtonDown(UINT flags, int x, int y);
    virtual void OnListMouseMove(UINT flags, int x, int y);

    BOOL PreTranslateMessage(MSG* msg) override;
    CStickyNoteDlg* GetNote() const { return m_pNote.get(); }

protected:
    void OnTimer(UINT_PTR id);
    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);
    void ShowNote();
    void CloseNote();
    int EventIndexOfListRow(int listRow) const;
    void StepSelection(short delta);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CStickyNoteDlg> m_pNote;
    int m_nNoteEventIndex = -1;
    std::shared_ptr<CTraceInfo> m_pTrace;
};
