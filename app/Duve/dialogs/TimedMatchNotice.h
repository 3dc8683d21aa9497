#pragma once
// The template analysis's notice of a matched trace, shown as the timed notice over a window.

#include "app/Duve/dialogs/CTemplateAnalyse.h"

class CWnd;

CTemplateAnalyse::MatchNotice TimedMatchNotice(CWnd* parent);
