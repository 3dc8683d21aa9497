/*
 * Draws the recurring parts of a report page through the page engine, which holds the position,
 * the current table and the open section. The blocks start at the engine's current position, so
 * the order of the calls decides where they land. BeginInfoBlock leaves a table behind for the
 * cell setters to fill before the caller prints it.
 */
#include "print/qvtpr16/ReportBlocks.h"

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/QvtPrintLanguage.h"

#include "platform/dockeeper/DocKeeper.h"

#include <cstdarg>
#include <cstdio>

namespace qvtp {

std::string Printf(const char* pattern, ...)
{
    // A longer result is cut to 255 characters and stays terminated.
    char buffer[256];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, arguments);
    va_end(arguments);
    return buffer;
}

std::string ReportText(UINT id) { return QvtpString(id).GetString(); }

int LeftMargin(const CPrint& engine) { return engine.GetMargin(kMarginLeft, kPageUnits); }
int RightMargin(const CPrint& engine) { return engine.GetMargin(kMarginRight, kPageUnits); }

// With a line height of 200, four lines are short at 799 units left but not at 800.
bool LinesShort(CPrint& engine, double lines) { return engine.GetSpaceLeft() < lines * engine.GetLineHeight(kBodyFontSlot); }

void BeginInfoBlock(CPrint& engine, const char* title, int rows, const int (&widths)[6], int indent)
{
    const int left = LeftMargin(engine);
    const int y = engine.GetY(kPageUnits);
    engine.DrawSectionFrame(left, y, RightMargin(engine) - left, engine.GetBlockHeight(kBodyFontSlot, rows, 1), title,
        kSectionTitleFont, 0);
    // The position is read again rather than taken from y, so the table starts where the frame
    // left it.
    engine.CreateTable(left + indent, engine.GetY(kPageUnits), kBodyFontSlot, rows, 6, 0);
    // The engine counts columns and rows from 1, the array from 0: widths[0] goes to column 1.
    for (int column = 0; column < 6; ++column)
        engine.SetColumnWidth(column + 1, widths[column]);
    for (int row = 1; row <= rows; ++row)
        engine.SetRowJoined(row, 1);
}

void SetLabel(CPrint& engine, int row, int column, const std::string& text)
{
    engine.SetCellText(row, column, kBodyFontSlot, kAlignLeft, 1, text.c_str());
}

void SetColon(CPrint& engine, int row, int column) { engine.SetCellText(row, column, kBodyFontSlot, kAlignCentre, 1, ":"); }

void SetCentred(CPrint& engine, int row, int column, int line, const std::string& text)
{
    engine.SetCellText(row, column, kBodyFontSlot, kAlignCentre, line, text.c_str());
}

void CloseTableSection(CPrint& engine)
{
    engine.PrintTable(1);
    engine.SetPosition(engine.GetX(kPageUnits), engine.GetY(kPageUnits) - engine.GetLineHeight(kBodyFontSlot));
    engine.EndSection();
}

void PrintCommentsBlock(CPrint& engine, const char* title)
{
    // Only null counts as no comment; an empty text still gets its titled section.
    const char* comment = data_GetComment();
    if (!comment)
        return;
    // Breaks the page before the title is drawn, so that it does not stand alone at the foot of a
    // page.
    if (LinesShort(engine, 4))
        engine.NewPage();
    const int left = LeftMargin(engine);
    engine.BeginSection(left, engine.GetY(kPageUnits), RightMargin(engine) - left, title, kSectionTitleFont, 0);
    engine.ClearLine();
    engine.AppendText(comment);
    engine.PrintLine(kBodyFontSlot, kAlignFlow, 0, 0, 1);
    engine.EndSection();
}

} // namespace qvtp
