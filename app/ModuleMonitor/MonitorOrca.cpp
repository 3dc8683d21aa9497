// The module monitor program; see MonitorApp.h for its command line.

#include "app/ModuleMonitor/MonitorApp.h"

int main(int argc, char** argv)
{
    CMonitorApp app;
    return AfxWinMain(argc, argv);
}
