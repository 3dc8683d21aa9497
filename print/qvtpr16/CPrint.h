#pragma once
// The page engine of the report library: the printer device context of one job, page geometry in
// ten-thousandths of the printable area, eight font slots, a text cursor, a line buffer set with
// an alignment or flowed word by word, page turning with header and footer, titled section
// frames that continue across pages, and the table layout (CPrintTable.cpp). In measure-only mode
// everything is laid out and counted and nothing reaches the printer.

#include "print/qvtpr16/TableBuffer.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CString.h"

#include <array>
#include <memory>
#include <string>

namespace qvtp {

// Unit selectors.
constexpr int kDeviceUnits = 120;
constexpr int kPageUnits = 121;
// Margin selectors.
constexpr int kMarginTop = 53;
constexpr int kMarginBottom = 54;
constexpr int kMarginLeft = 101;
constexpr int kMarginRight = 103;
// Alignments of PrintLine.
constexpr int kAlignFlow = 100;
constexpr int kAlignLeft = 101;
constexpr int kAlignCentre = 102;
constexpr int kAlignRight = 103;
constexpr int kAlignNone = 104;
// Header texts.
constexpr int kCompanyLine = 101;
constexpr int kSecondHeaderLine = 102;
constexpr int kHeaderFlag = 110;

constexpr int kFontSlots = 8;
constexpr int kLineBufferSize = 8192;
// Cursor origin with margins off.
constexpr int kNoMarginOrigin = 350;
constexpr int kNoMarginBottom = 9950;

class CPrint : public CObject {
public:
    CPrint();
    ~CPrint() override;
    CPrint(const CPrint&) = delete;
    CPrint& operator=(const CPrint&) = delete;

    virtual int CreatePrinterDC();
    virtual void CreateReportFont(int slot, const char* face, int widthPoints, int heightPoints, int weight,
        int underline, int italic, double heightFactor);
    virtual int BeginDocument(const char* name);
    // 1 when the document was handed over (or only measured), 0 when the printer failed it.
    virtual int EndDocument();
    virtual void BeginPage();
    virtual void EndPage();
    virtual void PrintPageHeader(int fontSlot);
    virtual void PrintPageFooter(int) { }
    virtual void DrawSectionFrame(int x, int y, int width, int height, const char* title, int fontSlot, int advance);
    virtual void SetMeasureOnly(int flag) { m_measureOnly = flag; }
    virtual void SetHeaderText(int which, const char* text);

    CDC* GetPrinterDC() { return m_dc.get(); }
    const CDC* GetPrinterDC() const { return m_dc.get(); }
    bool HasPrinterDC() const { return m_dc && m_dc->GetSafeHdc(); }
    void SelectFont(int slot);
    short GetLineHeight(int slot);
    int GetBlockHeight(int slot, int lines, int spacing);
    int GetMargin(int which, int units) const;
    void SetMargin(int which, int value);
    void SetUseMargins(int flag) { m_useMargins = flag; }
    int GetUseMargins() const { return m_useMargins; }
    int GetX(int units) const;
    int GetY(int units) const;
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    int PageToDeviceX(int value) const;
    int PageToDeviceY(int value) const;
    int DeviceToPageX(int value) const;
    int DeviceToPageY(int value) const;
    int GetSpaceLeft() const { return m_margins[1] - m_y; }
    void ClearLine() { m_line.clear(); }
    int AppendText(const char* text);
    const std::string& LineText() const { return m_line; }
    void PrintLine(int fontSlot, int align, int left, int right, int clear);
    // The same with the text's colours; a background other than white is opaque, and the frame
    // flag draws a one-pixel rectangle round the text.
    void PrintLine(int fontSlot, int align, int left, int right, int clear, const CellMark& mark);
    void NewLine(int count, int fontSlot);
    void NewPage();
    void NewPageIfUsed();
    void SetPageHeaderFooter(int header, int footer)
    {
        m_pageHeader = header;
        m_pageFooter = footer;
    }
    int GetPageHeaderFooter(int which) const { return which == kHeaderFlag ? m_pageHeader : m_pageFooter; }
    void SetPageNumber(int number) { m_pageNumber = number; }
    int GetPageNumber() const { return m_pageNumber; }
    int GetPageTotal() const { return m_pageTotal; }
    void SetPageTotal(int total) { m_pageTotal = total; }
    void AbortDocument();
    void BeginSection(int x, int y, int width, const char* title, int fontSlot, int extendToBottom);
    int EndSection();
    void DrawLine(int x1, int y1, int x2, int y2);
    void SetReportTitle(const char* text);
    const std::string& GetReportTitle() const { return m_reportTitle; }
    void SetContinuedText(const char* text) { m_continued = text ? text : ""; }
    void SetEllipsis(int flag) { m_ellipsis = flag; }
    // Frame titles wider than their frame start at its left edge and end, shortened, at its right.
    void SetTitleWithinFrame(bool within) { m_titleWithinFrame = within; }
    int GetEllipsis() const { return m_ellipsis; }
    void SetCellInset(int value) { m_cellInset = value; }
    int GetCellInset() const { return m_cellInset; }
    // The file the document goes to on printers that write files; empty: the printer's choice.
    void SetOutputFile(std::string path) { m_outputFile = std::move(path); }
    // The report language (a Windows language identifier in hexadecimal) of the fonts made next.
    void SetLanguageText(std::string text) { m_languageText = std::move(text); }
    void SaveState();
    void RestoreState();
    int CheckThermalPrinter(const char* printerName);
    // 1 while the thermal printer's queue has a job printing; virtual so that a test can stand in.
    virtual int IsThermalPrinterBusy();
    int IsThermal() const { return m_thermal; }
    // Lowered while a content item is composed, raised after it: page styles that share a sheet
    // end it only between items.
    void SetItemFinished(int flag) { m_itemFinished = flag; }
    int ItemFinished() const { return m_itemFinished; }
    int IsMeasureOnly() const { return m_measureOnly; }
    const std::string& GetHeaderText(int which) const { return which == kCompanyLine ? m_company : m_secondHeader; }

    // Tables (CPrintTable.cpp); rows, columns and lines are 1-based.
    void CreateTable(int x, int y, int fontSlot, int rows, int columns, int heading);
    void SetColumnWidth(int column, int width);
    void SetCellText(int row, int column, int fontSlot, int alignment, int line, const char* text);
    // Colours and frame of a cell's text (pass/fail marks).
    void SetCellMark(int row, int column, const CellMark& mark);
    void SetRowJoined(int row, int joined);
    // Whether the grid draws the rule after `column` (1 to columns - 1; all are drawn at creation).
    void SetColumnRule(int column, int drawn);
    void PrintTable(int drawGrid);
    int MeasureRow(int row);
    // The working table's top, for a table built before its place on the page was known.
    void SetTableTop(int y) { m_table.m_y = y; }
    // How many rows, from the first, PrintTable would print on this page with the working table's
    // top at `y`: each row tried against the room left as PrintTable tries it, nothing printed.
    int RowsOnThisPage(int y);
    const TableBuffer& WorkingTable() const { return m_table; }

protected:
    // The device page under a logical page; engines that put several logical pages on one sheet
    // override them. Called only when not measuring and with a device context.
    virtual void StartDevicePage();
    virtual void EndDevicePage();
    int GetPrintableWidth() const { return m_width; }
    int GetPrintableHeight() const { return m_height; }
    void SetPrintableSize(int width, int height);
    // The cursor to the top of a begun page, and the open section's frame continued on it.
    void StartPageContent();
    // The open section's frame drawn down to the end of the page.
    void CloseSectionOnPage();
    virtual int StartDeviceDocument(const DOCINFOW& info);
    // The empty device context CreatePrinterDC attaches the printer to; styles bring their own.
    virtual std::unique_ptr<CDC> MakeDC() { return std::make_unique<CDC>(); }
    // Logical pages side by side on a sheet: each a column wide, its fonts this many times smaller.
    void SetSheetColumns(int columns) { m_sheetColumns = columns; }
    int PointsToPixels() const { return m_pointsToPixels; }
    void SetPointsToPixels(int factor) { m_pointsToPixels = factor < 1 ? 1 : factor; }
    void HalveWidth() { m_width /= 2; }
    // The frame pen, as thick as font 0's line height makes it.
    void MakeFramePen();
    int PageTopX() const { return m_useMargins ? m_margins[2] : kNoMarginOrigin; }
    int PageTopY() const { return m_useMargins ? m_margins[0] : kNoMarginOrigin; }
    void ResetDC();
    bool AttachDC(HDC hdc);
    void PrintWrapped(int left, int right);
    int TextWidth(const std::string& text);
    std::string Shorten(const std::string& text, int room, int& widthBefore);
    void DrawText(int x, int y, const std::string& text);

    // Thermal-printer page counters; never reset, as the engine serves one job.
    int m_thermalPage = 0;
    int m_thermalMeasuredTotal = 0;
    int m_explicitBreaks = 0;
    int m_thermal = 0;

private:
    void PrintCell(int row, int column);
    void DrawTableGrid();
    void SplitTable(int mode, int from);
    void ReleaseFonts();

    std::string m_documentName;
    std::string m_outputFile;
    std::string m_languageText;
    int m_measureOnly = 0;
    int m_pageTotal = 0;
    int m_pageNumber = 0;
    std::unique_ptr<CPen> m_framePen;
    HGDIOBJ m_penBefore = nullptr;
    int m_x = 0;
    int m_y = 0;
    HGDIOBJ m_fontBefore = nullptr;
    std::array<std::unique_ptr<CFont>, kFontSlots> m_fonts;
    int m_currentSlot = 0;
    std::unique_ptr<CDC> m_dc;
    int m_documentReady = 0;
    int m_pointsToPixels = 1;
    int m_sheetColumns = 1;
    int m_itemFinished = 1;
    int m_width = 0;
    int m_height = 0;
    // Fraction of a line by which rules and title bars sit below the text top.
    double m_ruleOffset = 0.45;
    // Top, bottom, left, right.
    std::array<int, 4> m_margins { 1500, 8500, 1000, 9000 };
    int m_useMargins = 1;
    int m_pageHeader = 0;
    int m_pageFooter = 0;
    std::string m_company;
    std::string m_secondHeader;
    std::string m_line;
    TableBuffer m_table;
    TableBuffer m_spare;
    int m_lineCounter = 0;
    struct Section {
        int m_open = 0;
        int m_x = 0;
        int m_y = 0;
        int m_width = 0;
        std::string m_title;
        int m_font = 0;
        int m_extendToBottom = 0;
    } m_section;
    int m_drawTitleBar = 1;
    int m_drawSides = 1;
    std::string m_reportTitle;
    std::string m_continued = "(continued)";
    int m_ellipsis = 0;
    bool m_titleWithinFrame = false;
    struct Saved {
        int m_x = 0;
        int m_y = 0;
        int m_measureOnly = 0;
        int m_pageNumber = 0;
        std::array<int, 4> m_margins {};
    } m_saved;
    int m_cellInset = 50;
    // Set while a row taller than an empty page is printed clipped: no page turns under it.
    int m_holdPage = 0;
    // The marks of the line being printed.
    CellMark m_mark;
};

} // namespace qvtp
