#pragma once
// The instrument a report names for a trace another maker's OTDR made, from the SOR file's
// supplier block (SR-4731). The converter keeps the supplier's name as the job's company and
// leaves the mainframe out, so that the report's "Contractor", "Hardware" and "Serial number"
// would print the maker, nothing and the module's serial number; its software revision is the
// document's saving software already, which the reports print when the trace names no other.
//
// | Supplier block                              | Document field, as the reports print it   |
// |---------------------------------------------|-------------------------------------------|
// | supplier name (the maker)                   | no company (the report's contractor)      |
// | mainframe ID (the OTDR's model)             | module's model name ("Hardware")          |
// | mainframe serial number, else the module's  | module's serial number ("Serial number")  |
//
// A trace this system made (its module has a model name) is left as it is, as is a file that
// is no SOR file. Makers write a blank for a field they leave empty.

#include "model/TraceStore/TraceStore.h"

#include <string>

namespace tool {

// Only the document printed: a document so named would count as this system's own trace.
void NameSorInstrument(ITraceStore* document, const std::string& path);

} // namespace tool
