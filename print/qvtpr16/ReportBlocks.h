#pragma once
// Layout pieces the spectral and multi-test reports share: printf-style cell texts, the titled
// label-colon-value blocks, a table closed inside its section, the comments block.

#include "platform/com/Types.h"

#include <string>

namespace qvtp {

class CPrint;

constexpr int kBodyFontSlot = 0;
constexpr int kUnderlinedFontSlot = 1;
constexpr int kSymbolFontSlot = 6;
constexpr int kSectionTitleFont = 4;
constexpr int kInfoBlockWidths[6] = { 1400, 150, 2800, 1600, 150, 2300 };
// A graph section's frame, page units.
constexpr int kGraphFrameHeight = 4000;

// A text of the library's string table.
std::string ReportText(UINT id);

[[gnu::format(printf, 1, 2)]] std::string Printf(const char* pattern, ...);
// A file manager's text; null prints empty.
inline const char* NullSafe(const char* text) { return text ? text : ""; }

int LeftMargin(const CPrint& engine);
int RightMargin(const CPrint& engine);
// Fewer than that many body lines left on the page.
bool LinesShort(CPrint& engine, double lines);
// A closed frame `rows` body lines high with its title and a six-column table inside, every row
// joined: label, colon, value, label, colon, value.
void BeginInfoBlock(CPrint& engine, const char* title, int rows, const int (&widths)[6], int indent = 300);
void SetLabel(CPrint& engine, int row, int column, const std::string& text);
void SetColon(CPrint& engine, int row, int column);
// The open section's table with its grid, the cursor one body line up, the section closed.
void CloseTableSection(CPrint& engine);
// A heading or data cell, centred, in the body font.
void SetCentred(CPrint& engine, int row, int column, int line, const std::string& text);
// The file's comment, flowed under its title; nothing without one.
void PrintCommentsBlock(CPrint& engine, const char* title);

} // namespace qvtp
