/*
 * Keeps one error code per thread, set by fail, reset by clearError and read, without resetting,
 * through CommDlgExtendedError.
 */
#include "platform/controls/CommonDialogError.h"

#include "platform/controls/PrintDialogApi.h"

namespace {

thread_local DWORD t_extendedError = 0;

} // namespace

namespace commondialog {

BOOL fail(DWORD error)
{
    t_extendedError = error;
    return FALSE;
}

void clearError()
{
    t_extendedError = 0;
}

} // namespace commondialog

DWORD CommDlgExtendedError()
{
    return t_extendedError;
}
