#pragma once
// Between the user's commands and the file converter: opening a file (or reverting to it), the
// offer to save a modified document before it is closed or replaced, and the plain-text report.
// The save browser is reached through a chooser the program installs, so the flows run without
// it in tests.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/framework/CString.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDataStorageDuve;
class CDistanceUnit;
class CSerializableMultipleSetupCable;
class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CSrzSetupGeneral;
class CTraceStoreInfo;
class CTraceStoreManager;

// What the save browser is preset to, and what the user chose in it.
struct SaveBrowserRequest {
    ESaveFormat format = TraceStoreFormat;
    bool formatLocked = false;
    bool bidirectional = false; // the native format's row reads ".bdr"
    bool choosePart = false;    // which file of a bidirectional document: the pair, A->B or B->A
    CString fileName;
    CString filter;
    CString folder;
    // The "Always Show this Window on Save" box: whether it is offered, and checked.
    bool offerAlwaysShow = false;
    bool alwaysShow = false;
};
struct SaveBrowserChoice {
    CString path;
    CString fileName;
    CString folder;
    ESaveFormat format = TraceStoreFormat;
    int part = 0; // 0 the bidirectional file, 1 A->B, 2 B->A
    bool alwaysShow = false;
};
// None when the user cancelled.
using SaveBrowser = std::function<std::optional<SaveBrowserChoice>(const SaveBrowserRequest&)>;
// The program's save browser; without one every offered save counts as cancelled.
void SetSaveBrowser(SaveBrowser browser);
const SaveBrowser& GetSaveBrowser();
// The save browser until the user keeps a file: shown at once when `ask`, again after an overwrite
// was refused. `chosen` holds the preset (format, path, name, folder) and ends as the file to
// write. A one-trace format the user may change is asked about per file of the split save. Each
// OK keeps the browser's "Always Show" box in the storage's flag, saved at once. False when the
// user cancelled.
bool AskSaveBrowser(SaveBrowserRequest request, SaveBrowserChoice& chosen, bool ask, CDataStorageDuve& storage);

// The files the user picked in the open browser, which starts in `folder`; none when cancelled.
using OpenBrowser = std::function<std::vector<CString>(const CString& folder)>;
void SetOpenBrowser(OpenBrowser browser);
const OpenBrowser& GetOpenBrowser();

// The file loaded into the manager as a new current document. A document of the same name (exact
// case) is replaced after the user agrees to revert. False only when the converter failed.
bool OpenOrRevertTraceFile(CTraceStoreManager& manager, const CString& path, ITraceTranscoder* converter,
    bool showErrors);

// True when the caller may close or replace the document: saved, unmodified, not offered, or the
// user said No. False when the user cancelled or a file of the save was not written.
// `askAgain` belongs to one close of several documents (Yes to all clears it).
bool OfferToSaveDocument(CTraceStoreInfo* document, CDataStorageDuve& storage, ESaveFormat defaultFormat,
    CSerializableMultipleSetupCable* cables, BYTE* askAgain = nullptr, bool fourButtons = false);

struct AsciiReportSetups {
    const CSerializableSetupAcceptance& acceptance;
    const CSerializableSetupEventTable& eventTable;
    int pulseAsDistance;
    const CDistanceUnit& unit;
    const CSrzSetupGeneral& general;
};
// The plain-text report of a document; false for a format other than Ascii and AsciiPlus, or when
// the user gave up after an error.
bool ExportTraceToAscii(ITraceStore* document, const CString& path, ESaveFormat format, const AsciiReportSetups& setups);

// Runs `write` until it succeeds or the user gives up on its error (the file-error box, or the
// error's own words for a code the program has none for). True when it succeeded.
bool WriteWithRetry(const CString& path, const std::function<void()>& write);

// One file of a save that writes several: its path as the user knows it (the instrument's form,
// which the boxes name) and what writes it into the file-system path it is given.
struct FileToWrite {
    CString path;
    std::function<void(const std::string& into)> write;
};

// Writes a save's files together, such as a measurement's one file per wavelength: each into a
// temporary beside its path, and all put in place once every one is written, so that a failure (a
// full disk, a file given up) leaves each path as it was. An error is shown as WriteWithRetry shows
// it, naming the file it stopped at and saying that nothing was saved in `folder`; Retry writes
// them all again. True when every file is in place.
bool WriteTogetherWithRetry(const std::vector<FileToWrite>& files, const CString& folder);

// The documents written to their paths in the format together (WriteTogetherWithRetry); once all
// are in place each is named by its path, in that format, and saved. True then.
bool SaveDocumentsTogether(ITraceTranscoder& converter,
    const std::vector<std::pair<CTraceStoreInfo*, CString>>& documents, ESaveFormat format, const CString& folder);
