#pragma once
// A failed file operation shown in the program's own words, with the file's name: the error
// code picks the text, the icon and the buttons; the caller retries or gives up on the answer.

#include "platform/com/Types.h"

#include <optional>
#include <string>

struct FileErrorText {
    const char* text;
    UINT style; // message-box flags: icon and buttons
};

// The text and box of an error code; none for a code the program has no words for.
std::optional<FileErrorText> FileErrorTextOf(HRESULT code);

// Shows the error's box and returns the button pressed, or -1 (nothing shown) for a code without
// a text of its own. `outcome`, when given, says what became of the work in a paragraph after the
// file's name.
int ReportFileError(HRESULT code, const std::string& fileName, const std::string& outcome = {});

// Whether an answer to ReportFileError asks for the operation again: Yes, Retry, and OK where the
// box asked whether to overwrite. No, Cancel, an OK that only acknowledged, and -1 give up.
bool RetryAfterFileError(HRESULT code, int answer);
