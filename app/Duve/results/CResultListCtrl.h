#pragma once
// The owner-drawn list of the result page: one row per document, fibre trace or bidirectional
// direction, with an optional three-state check box, a marker icon, a status icon, a bold or
// coloured name and six value texts. Each row keeps the document, fibre and trace indexes the page
// finds its data by. Check-box changes go to the owner's callback.

#include "platform/framework/CFont.h"
#include "platform/framework/CImageList.h"
#include "app/Duve/controls/CXListCtrl.h"
#include "platform/framework/MessageMap.h"

#include <array>
#include <memory>
#include <vector>

class CResultListCtrlCallback {
public:
    virtual ~CResultListCtrlCallback() = default;
    virtual void OnCheckStateChanged(int) { }
};

class CResultListCtrl : public CXListCtrl {
public:
    static constexpr int kTextCount = 8;
    // Where the check box's hot area starts, past column 0 and the indent: 28 pixels wide.
    static constexpr int kCheckAreaWidth = 28;
    static constexpr int kRowHeight = 26;

    struct Row {
        BYTE hasCheckBox = 1;
        int checkState = 0;
        int indent = 0;
        std::array<CString, kTextCount> texts;
        BYTE bold = 0;
        COLORREF textColor = 0;
        int reserved = 0;
        int statusIcon = 0;
        int markerIcon = 0;
        int documentIndex = -1;
        int fiberIndex = -1;
        int traceIndex = -1;
    };

    CResultListCtrl();
    ~CResultListCtrl() override;

    void SetCallback(CResultListCtrlCallback* callback) { m_pCallback = callback; }
    void SetRepaintOnChange(BYTE repaint) { m_bRepaint = repaint; }
    void SetColumnZeroWidth(int width) { m_nColumnZeroWidth = width; }
    int GetColumnZeroWidth() const { return m_nColumnZeroWidth; }

    void InsertRow(int index);
    void ResetRow(int index);
    void DeleteRow(int index);
    void DeleteAllRows();
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

    bool SetHasCheckBox(int row, BYTE value);
    bool SetCheckState(int row, int state);
    bool SetIndent(int row, int indent);
    bool SetText(int row, int column, const CString& text);
    bool SetBold(int row, BYTE bold);
    bool SetTextColor(int row, COLORREF colour);
    bool SetStatusIcon(int row, int icon);
    bool SetMarkerIcon(int row, int icon);
    bool SetDocumentIndex(int row, int index);
    bool SetFiberIndex(int row, int index);
    bool SetTraceIndex(int row, int index);

    BYTE GetHasCheckBox(int row) const;
    int GetCheckState(int row) const;
    int GetIndent(int row) const;
    CString GetText(int row, int column) const;
    BYTE GetBold(int row) const;
    int GetStatusIcon(int row) const;
    int GetMarkerIcon(int row) const;
    int GetDocumentIndex(int row) const;
    int GetFiberIndex(int row) const;
    int GetTraceIndex(int row) const;

    void SetColumnWidths(int minimumNameWidth);
    void DrawItem(DRAWITEMSTRUCT* item) override;
    // Rows as high as the icons they show.
    void MeasureItem(MEASUREITEMSTRUCT* item);

protected:
    void PreSubclassWindow() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    Row* row(int index);
    const Row* row(int index) const;
    void repaint(int index);
    void repaintCheckArea(int index);
    void toggle(int index);
    void toggleAt(CPoint point);
    void loadResources();

    std::vector<std::unique_ptr<Row>> m_rows;
    CImageList m_images;
    CFont m_boldFont;
    HICON m_checkIcons[3] = {};
    HICON m_statusIcons[4] = {};
    HICON m_markerIcons[3] = {};
    COLORREF m_crHighlightText = 0;
    COLORREF m_crWindow = 0;
    COLORREF m_crHighlight = 0;
    COLORREF m_crSelectedNoFocus = 0;
    CResultListCtrlCallback* m_pCallback = nullptr;
    BYTE m_bRepaint = 1;
    int m_nColumnZeroWidth = 24;
};
