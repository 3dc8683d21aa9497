// The module monitor program; see MonitorApp.h for its command line.

#include "app/ModuleMonitor/MonitorApp.h"

int main(int argc, char** argv)
{
    CMonitorApp app;
    return AfxWinMain(argc, argv);
}

// fontconfig keeps a cache for the life of the process, which LeakSanitizer reports as leaked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
