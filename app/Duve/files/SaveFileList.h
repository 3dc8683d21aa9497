#pragma once
// The files one save writes: a SOR file holds one trace and the older dual format two, so a
// document with more is split into one document per trace, each named after its wavelength; and
// the questions asked before an existing file is replaced.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/framework/CStringArray.h"

#include <memory>

class CTraceStoreManager;
class CTraceStoreInfo;

// Fills `paths` with the files the current document of `manager` is saved to in `format`; a split
// appends one document per trace to the manager (the last paths.GetSize() documents, in trace
// order) and takes the split document's record out of its list, into `splitRecord` (destroyed
// when none is given; the document itself lives on with whoever holds it). False, with nothing
// split, when the user refuses to overwrite one of the files.
bool PrepareSaveFileList(CTraceStoreManager& manager, const CString& path, CStringArray& paths, ESaveFormat format,
    std::unique_ptr<CTraceStoreInfo>* splitRecord = nullptr);

// True when no file exists at `path` or the user answers Yes to replacing it.
bool AskOverwriteIfExists(const CString& shownName, const CString& path);

// IDYES when no file exists at `path`, else the answer to replacing it: IDYES, IDNO, or (unless
// `yesNoOnly`) IDCANCEL.
int ConfirmOverwrite(const CString& shownName, const CString& path, bool yesNoOnly);

// The file of the trace of `nanometres` beside `path`: "C:\x.sor" and 1550 give "C:\x_1550.sor".
CString SplitFileName(const CString& path, long nanometres);
