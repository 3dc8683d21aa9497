#pragma once
// The event table page: one grid row per physical event of the current trace (and per fibre
// section when the setup asks), with its picture, number, location, loss, reflectance,
// attenuation or injection level and cumulative loss, cells coloured by the verdict. Beside it
// Change, Insert, Delete and Analyze act on the selected event, and a comment edit holds the
// event's comment. Selecting a row moves the graph markers onto the event.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CQvtAlphaNumEdit.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "app/Duve/results/CXAutoMoveList.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CStatic.h"

#include <memory>

class CDistanceUnit;
class CEventPageGraph;
class CEventRowFormatter;
class CResultPageHost;
class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CTraceInfo;

class CPropertyPageEvent : public CDuveCustomPage {
public:
    static constexpr UINT kSelectionChanged = 0x600;
    static constexpr UINT kPageShown = 0x6E4;
    static constexpr int kRowHeight = 24;

    // reversed: the B->A table of a bidirectional pair, mirrored samples and locations.
    CPropertyPageEvent(BYTE reversed, CWnd* parent);
    ~CPropertyPageEvent() override;

    BOOL Create(CWnd* parent);
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetGraph(CEventPageGraph* graph) { m_pGraph = graph; }
    void SetFormatter(CEventRowFormatter* formatter) { m_pFormatter = formatter; }
    void SetEventTableSetup(CSerializableSetupEventTable* setup) { m_pEventTableSetup = setup; }
    void SetAcceptanceSetup(CSerializableSetupAcceptance* setup) { m_pAcceptance = setup; }
    void SetDistanceUnit(const CDistanceUnit* unit) { m_pUnit = unit; }

    void SetTraceInfo(CTraceInfo* record);
    CTraceInfo* GetTraceInfo() const { return m_pTraceInfo.get(); }
    virtual void SetTraceMeasurements(ITraceMeasurements* measurements) { m_spMeasurements = measurements; }
    void FillTable();
    void ClearTable();
    void SelectEvent(int eventIndex);
    void SelectEventAndNotify(int eventIndex);
    int RowToEventIndex(int row) const;
    int GetCurrentEventIndex() const { return m_nCurrentEventIndex; }
    CDuveEventGrid* GetGrid() const { return m_pGrid.get(); }

    int OnActivatePage() override;
    void ZoomOnSelection() override;
    int CanZoomOnSelection() override;
    virtual void UpdateLayout();
    virtual void UpdateButtons();
    virtual void NotifyDataChanged();
    virtual void CheckAcceptanceAfterAnalysis();
    virtual void AnalyzeTrace();
    virtual void DeleteSelectedEvent();
    virtual void InsertNewEvent();
    void ChangeSelectedEvent();
    // What the event dialogs borrow: the direction, the measurement object and the row texts.
    BYTE IsReversed() const { return m_bReversed; }
    ITraceMeasurements* GetTraceMeasurements() const { return m_spMeasurements.get(); }
    CEventRowFormatter* GetFormatter() const { return m_pFormatter; }
    // The selected row's "No." text and the table item it stands for.
    CString GetSelectedNumberText() const;
    // The four markers on the item's cursors, all shown, for an event dialog; a section (and an
    // inserted event) gives a = A and B = b.
    void ShowEditMarkers(int index);
    // The event an insert starts from: a non-reflective event at the item's position, added by the
    // user.
    ComPtr<IPhysicalEvent2> MakeNewEvent(int index) const;
    // An event dialog takes the page's place over the data view until it ends; then the table is
    // filled again and the page shown with its buttons as they were.
    void LockForEventDialog();
    void RestoreAfterEventDialog();

protected:
    void applySetupSpan(ITrace* trace);
    // The page mode reported when the page is shown (template or event table).
    virtual int GetPageMode() const;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnGridSelection(WPARAM row, LPARAM);
    void OnChange() { ChangeSelectedEvent(); }
    void OnInsert() { InsertNewEvent(); }
    void OnDelete() { DeleteSelectedEvent(); }
    void OnAnalyze() { AnalyzeTrace(); }
    void OnAddToReference();
    void OnCommentSetFocus() { m_bCommentFocus = TRUE; }
    void OnCommentChange();
    void OnCommentKillFocus();

    DECLARE_MESSAGE_MAP()

private:
    struct CursorIndexes {
        int a = 0, A = 0, B = 0, b = 0;
    };

    ComPtr<IEventCollection> EventTable() const;
    LONG ItemCount() const;
    ComPtr<IEvent> Item(int index) const;
    LONG SampleCount() const;
    int Mirror(int index) const { return static_cast<int>(SampleCount()) - 1 - index; }
    void AddEventRow(IEvent* item, int index, double spanStart, double spanEnd, int& number);
    void SetCellWithStatus(int column, int row, const CString& text, int state);
    CString Location(double position) const;
    void OnSelectionChanged(bool updateGraph);
    bool IsNewWhileTemplating(int index) const;
    void ShowTemplateButtons();
    void UpdateAnalysedFilesWithNotice();
    void PlaceMarkersOnEvent(int index);
    CursorIndexes CursorsOf(IEvent* item) const;
    bool IsEditable() const;
    int TracePermission() const;
    bool ShowsFiberSections() const;
    bool SwitchOn(int field) const;
    void Show(CWnd& control, bool shown, bool enabled);
    void PlaceGrid(int bottom);

    CQvtAlphaNumEdit m_comment;
    CStatic m_commentLabel;
    CButton m_insert, m_delete, m_change, m_analyze, m_addToReference;
    std::unique_ptr<CDuveEventGrid> m_pGrid;
    BYTE m_bReversed = 0;
    CEventRowFormatter* m_pFormatter = nullptr;
    CSerializableSetupEventTable* m_pEventTableSetup = nullptr;
    const CDistanceUnit* m_pUnit = nullptr;
    ComPtr<ITraceMeasurements> m_spMeasurements;
    std::shared_ptr<CTraceInfo> m_pTraceInfo;
    int m_nCurrentEventIndex = 0;
    CSerializableSetupAcceptance* m_pAcceptance = nullptr;
    double m_dMirrorLength = 0.0;
    CXAutoMoveList m_autoMove;
    BYTE m_bCommentFocus = 0;
    int m_nLineHeight = 16;
    CResultPageHost* m_pHost = nullptr;
    CEventPageGraph* m_pGraph = nullptr;
    bool m_bEventDialogOpen = false;
};
