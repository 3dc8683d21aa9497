#pragma once

#include <cstdint>
#include <string>

// Result codes of reading and writing tree files; RegistryFile turns them into its HRESULTs.
enum class ETreeResult : int {
    Success = 0,
    BadFormat = 1,
    ReadFailed = 2,
    WriteFailed = 3,
    CannotOpen = 4,
    BadPieceLength = 5,
    CannotCreate = 6,
    SharingViolation = 7,
    BadVersion = 8,
    NoPreview = 9,
};

struct TreeResult {
    ETreeResult code = ETreeResult::Success;
    std::string detail;           // what went wrong and where, for logs and tools
    std::int32_t systemError = 0; // Windows error code of the failing system call, 0 when none

    bool ok() const { return code == ETreeResult::Success; }
    static TreeResult failure(ETreeResult code, std::string detail, std::int32_t systemError = 0)
    {
        return { code, std::move(detail), systemError };
    }
};
