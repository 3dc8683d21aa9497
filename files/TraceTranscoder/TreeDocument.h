#pragma once
// One object kept in a tree file: the root holds one folder (the layout's key) whose property
// (the layout's property name) is the object as the property bag writes an object. The native
// trace file and the receive-fibres-box file are both built so.

#include "files/HiveFile/HiveFile.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"

namespace transcoder {

struct TreeLayout {
    const char16_t* key;
    const char16_t* property;
    CLSID objectClass; // the only class the file's object is read as
};

inline constexpr TreeLayout kTraceFileLayout { u"DuveFile", u"TraceStore", CLSID_TraceStore };
inline constexpr TreeLayout kReceiveFibersBoxLayout { u"ReceiveFibersBoxFile", u"ReceiveFibersBoxData",
    CLSID_ReceiveFibersBoxData };
// The first key of the older tree layout, read by the older formats' frame.
inline constexpr char16_t kOlderTreeKey[] = u"DUVE TESTS";

// A new tree file object, created by its ProgID as the product does.
ComPtr<IRegistryFile> createTreeFile();

// The name of the root's first child when it is a folder; empty otherwise.
Bstr firstRootFolder(IRegistryFile* tree);

// The object stored under the layout's key, when the first child of the root is that key; null
// otherwise. The file does not choose what is created: an object of another class than the
// layout's is null, and the layout's class is created here and loaded by the bag. A missing
// property is the bag's error.
ComPtr<IUnknown> readTreeObject(IRegistryFile* tree, const TreeLayout& layout);

void writeTreeObject(IRegistryFile* tree, const TreeLayout& layout, IUnknown* object, VARTYPE vt = VT_UNKNOWN);

// Writes the tree to a file after an empty preview tree; the tree file replaces the file in one step.
void saveTreeWithPreview(IRegistryFile* tree, BSTR fileName);

// The tree as one compressed image in memory (no preview).
SafeArrayValue saveTreeImage(IRegistryFile* tree);

// A tree-file failure that carries a system error is raised as that error, naming the file; any
// other goes on as it came.
template <class Body>
void withSystemErrors(IRegistryFile* tree, BSTR fileName, Body&& body)
{
    try {
        body();
    } catch (const ComError&) {
        LONG systemError = 0;
        if (tree)
            tree->GetLastSystemError(&systemError);
        if (systemError != 0)
            raiseTranscoderError(systemErrorToHResult(systemError), toUtf8(fileName));
        throw;
    }
}

// Whether the file starts with one of the tree file's magics: a file that does is a tree file,
// damaged when its tree does not read, and no file of another format.
bool startsAsTreeFile(const std::string& path);

// Whether a failure is the tree file's "not a valid format", or its "read has failed" for a file
// too short to hold a tree header: the file is no tree file at all.
bool isNotATreeFile(HRESULT code, IErrorInfo* errorInfo);

} // namespace transcoder
