/*
 * A dialog page around one grid that it owns. The inline setters only store their argument,
 * whereas SetBidirDataManager also fetches the current entry and passes its events to the grid.
 * None of them writes rows, so the order is the setters, then SetBidirDataManager, then FillTable.
 * After that SelectEvent, the comment box and the zoom work on the rows FillTable has made.
 */
#pragma once
// The merged event table of the current bidirectional pair: one row per bidirectional event
// (and per section when shown) with its mean values, cumulative loss and the loss seen from each
// end, coloured by the verdict; the selected event's comment can be edited and the graph's
// markers follow the selection.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "app/Duve/results/CDuveBidirEventGrid.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "app/Duve/results/CXAutoMoveList.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CStatic.h"

#include <memory>

class CBidirDataManager;
class CEventRowFormatter;
class CResultPageHost;
class CSerializableSetupEventTable;
struct CBidirTraceEntry;

class CPropertyPageBidirTable : public CDuveCustomPage {
public:
    static constexpr UINT kPageShown = 0x6E4;
    static constexpr UINT kSelectionChanged = 0x600;
    static constexpr int kPageMode = 15;
    // Must match the header array and the fixed column numbers used when a row is written.
    static constexpr int kColumnCount = 8;
    static constexpr int kRowHeight = 24;

    explicit CPropertyPageBidirTable(CWnd* parent);
    ~CPropertyPageBidirTable() override;

    BOOL Create(CWnd* parent);
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetFormatter(CEventRowFormatter* formatter) { m_pFormatter = formatter; }
    void SetEventTableSetup(CSerializableSetupEventTable* setup) { m_pEventTableSetup = setup; }
    void SetBidirMeasurements(IBidirectionalTraceMeasurements* m) { m_spMeasurements = m; }
    void SetBidirDataManager(CBidirDataManager* manager);
    void FillTable();
    void ClearTable();
    void SelectEvent(int index);
    void EnableComment();
    // Computes the index from the row number and the section setting alone; it does not look at
    // the index stored with the row.
    int RowToEventIndex(int row) const;
    CDuveBidirEventGrid* GetGrid() const { return m_pGrid.get(); }

    int OnActivatePage() override;
    void ZoomOnSelection() override;
    int CanZoomOnSelection() override;
    virtual void UpdateLayout();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnGridSelection(WPARAM, LPARAM);
    void OnCommentKillFocus();

    DECLARE_MESSAGE_MAP()

private:
    IBidirectionalTrace* Trace() const;
    LONG ItemCount() const;
    // The result is empty for an index out of range.
    ComPtr<IBidirectionalEvent> Item(int index) const;
    void AddBidirRow(IBidirectionalEvent* item, int index, int& number);
    void SetCellWithStatus(int column, int row, const CString& text, int state);
    bool ShowsFiberSections() const;

    CQvtAlphaNumEdit m_comment;
    CStatic m_commentLabel;
    // Created in the constructor, so it is there before its window is.
    std::unique_ptr<CDuveBidirEventGrid> m_pGrid;
    CEventRowFormatter* m_pFormatter = nullptr;
    ComPtr<IBidirectionalTraceMeasurements> m_spMeasurements;
    CSerializableSetupEventTable* m_pEventTableSetup = nullptr;
    // Shared ownership keeps the entry and its two trace records usable here even if the manager
    // moves on to another pair.
    std::shared_ptr<CBidirTraceEntry> m_pEntry;
    CBidirDataManager* m_pDataManager = nullptr;
    int m_nLineHeight = 16;
    CXAutoMoveList m_autoMove;
    CResultPageHost* m_pHost = nullptr;
};
