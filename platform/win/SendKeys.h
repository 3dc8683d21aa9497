#pragma once
// SendKeys as the Basic runtime reads its key texts, over SendInput: each character is typed with
// the key (and Shift or Ctrl) of the US layout, or as the character itself when no key types it;
// "+" Shift, "^" Ctrl and "%" Alt hold for the next key or for a group in parentheses ("+(ab)");
// "~" is Enter; braces name a key ("{ENTER}", "{TAB}", "{F5}", "{BS}"), a key with a count
// ("{LEFT 3}", "{x 4}") or one of the special characters ("{+}", "{^}", "{%}", "{~}", "{(}", "{)}",
// "{{}", "{}}"). The keys are posted to the focus; they are handled when its thread takes them
// from its queue (the runtime's Wait argument has no counterpart).

#include "platform/win/InputApi.h"

#include <optional>
#include <string_view>
#include <vector>

// The inputs a key text stands for; null for a malformed text (an unclosed brace or parenthesis,
// a closing one without its opening, an unknown key name, a count that is not a number up to
// 65535) — the runtime's "Invalid procedure call".
std::optional<std::vector<INPUT>> KeystrokesOf(std::u16string_view keys);
// Sends the key text; FALSE with ERROR_INVALID_PARAMETER for a malformed one, nothing sent.
BOOL SendKeys(std::u16string_view keys);
