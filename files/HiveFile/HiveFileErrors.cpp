/*
 * Turns tree-file failures into COM errors. A result code becomes an HRESULT through
 * treeResultCode, and raiseHiveError looks that HRESULT up in the message table, adds the finding
 * and throws a ComError carrying the finished error object. The table's keys have to match the
 * E_TREE constants, or the lookup misses and the text comes from elsewhere.
 */
#include "files/HiveFile/HiveFileErrors.h"

#include "platform/com/ErrorInfo.h"

#include <cctype>

const MessageTable& hiveFileMessages()
{
    // A function-local static is built on the first call, so it is ready even for a caller that
    // runs during static initialisation.
    static const MessageTable table {
        { 0x80040201, "The file \"%1!s!\" is not a valid format." },
        { 0x80040202, "Read has failed." },
        { 0x80040203, "Write has failed." },
        { 0x80040204, "Unable to open the file \"%1!s!\"." },
        { 0x80040205, "The length of the block is invalid." },
        { 0x80040206, "Unable to open the file \"%1!s!\" for writing." },
        { 0x80040207, "Unable to open the file \"%1!s!\" because it's already open by another application." },
        { 0x80040208, "There is no preview section in the file \"%1!s!\"." },
        { 0x80040209, "This type of data is unsupported." },
    };
    return table;
}

HRESULT treeResultCode(ETreeResult code)
{
    switch (code) {
    case ETreeResult::Success:
        return S_OK;
    case ETreeResult::BadFormat:
        return E_TREE_BAD_FORMAT;
    case ETreeResult::ReadFailed:
        return E_TREE_READ_FAILED;
    case ETreeResult::WriteFailed:
        return E_TREE_WRITE_FAILED;
    case ETreeResult::CannotOpen:
        return E_TREE_CANNOT_OPEN;
    case ETreeResult::BadPieceLength:
        return E_TREE_BAD_BLOCK_LENGTH;
    case ETreeResult::CannotCreate:
        return E_TREE_CANNOT_CREATE;
    case ETreeResult::SharingViolation:
        return E_TREE_SHARING_VIOLATION;
    case ETreeResult::NoPreview:
        return E_TREE_NO_PREVIEW;
    // BadVersion ends in E_UNEXPECTED, which the table does not hold, so raiseHiveError lets a
    // finding stand alone for it.
    case ETreeResult::BadVersion:
        break;
    }
    return E_UNEXPECTED;
}

void raiseHiveError(REFIID iid, std::u16string_view progId, HRESULT code, std::string_view fileName,
    std::string_view finding)
{
    // A finding is a lower-case phrase without a full stop: "block 3 is short" becomes "Block 3 is
    // short." The unsigned char cast matters because toupper is undefined for negative values
    // other than EOF.
    const auto sentence = finding.empty()
        ? std::string()
        : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(finding[0]))))
            + std::string(finding.substr(1)) + ".";
    // The system's text of a code HiveFile has none for ("Catastrophic failure") says nothing
    // that the finding does not.
    if (!finding.empty() && !hiveFileMessages().find(static_cast<DWORD>(code)))
        throw ComError(code, makeErrorInfo(iid, progId, utf8ToUtf16(sentence)));
    const MessageInsert insert { std::string(fileName) };
    // A code missing from the table takes its text from applicationErrorText; this is reached only
    // when there is no finding.
    auto text = messageText(&hiveFileMessages(), code, MessageInserts(&insert, 1)).value_or(applicationErrorText(code));
    if (!finding.empty())
        text += " " + sentence;
    throw ComError(code, makeErrorInfo(iid, progId, utf8ToUtf16(text)));
}
