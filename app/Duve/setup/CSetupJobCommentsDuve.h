#pragma once
// Duve's "Job and Comments" dialog: the base over its own template.

#include "app/Duve/setup/CSetupJobCommentsBase.h"

class CSetupJobCommentsDuve : public CSetupJobCommentsBase {
public:
    explicit CSetupJobCommentsDuve(CWnd* parent);
};
