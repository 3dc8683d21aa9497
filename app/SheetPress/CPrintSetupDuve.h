#pragma once
// The print options of the DUVE report and their settings file "OTDRPRINT.CFG" (or the file name
// given): the legacy print library's settings record at its version 10.

#include "print/qvtpr16/CPrintSetupDuve.h"

namespace shp {

using qvtp::defStructPrintContent;

class CPrintSetupDuve : public qvtp::CPrintSetupDuve {
public:
    CPrintSetupDuve() : qvtp::CPrintSetupDuve(Report) { }
};

} // namespace shp
