// The log viewer program; see LogViewerApp.h for its command line.

#include "services/BayScout/EHLogSkeleton/LogViewerApp.h"

int main(int argc, char** argv)
{
    CLogViewerApp app;
    return AfxWinMain(argc, argv);
}

// fontconfig keeps a cache for the life of the process, which LeakSanitizer reports as leaked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
