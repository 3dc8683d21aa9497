#pragma once

#include "files/HiveFile/TreeResult.h"
#include "platform/com/ComError.h"

#include <string_view>

inline constexpr HRESULT E_TREE_BAD_FORMAT = hresultOf(0x80040201);
inline constexpr HRESULT E_TREE_READ_FAILED = hresultOf(0x80040202);
inline constexpr HRESULT E_TREE_WRITE_FAILED = hresultOf(0x80040203);
inline constexpr HRESULT E_TREE_CANNOT_OPEN = hresultOf(0x80040204);
inline constexpr HRESULT E_TREE_BAD_BLOCK_LENGTH = hresultOf(0x80040205);
inline constexpr HRESULT E_TREE_CANNOT_CREATE = hresultOf(0x80040206);
inline constexpr HRESULT E_TREE_SHARING_VIOLATION = hresultOf(0x80040207);
inline constexpr HRESULT E_TREE_NO_PREVIEW = hresultOf(0x80040208);
inline constexpr HRESULT E_TREE_UNSUPPORTED_TYPE = hresultOf(0x80040209);

// HiveFile's message table; %1 is the file name.
const MessageTable& hiveFileMessages();

// The HRESULT of a result code of the tree-file reader and writer.
HRESULT treeResultCode(ETreeResult code);

// Raises a code with the error object already complete: description from the message table with
// the file name as insert, source the given ProgID (so that callers recognise a tree-file error
// even when the class is not registered), interface iid. A finding, when given, follows the
// table's text as a sentence of its own, or stands alone for a code the table has no text for.
[[noreturn]] void raiseHiveError(REFIID iid, std::u16string_view progId, HRESULT code, std::string_view fileName = {},
    std::string_view finding = {});
