/*
 * Supplies the IDD_JOB_COMMENTS template; the behaviour comes from the base class.
 */
#include "app/Duve/setup/CSetupJobCommentsDuve.h"

#include "app/Duve/setup/SetupResource.h"

CSetupJobCommentsDuve::CSetupJobCommentsDuve(CWnd* parent) : CSetupJobCommentsBase(IDD_JOB_COMMENTS, parent) { }
