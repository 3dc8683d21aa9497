// The log viewer program; see LogViewerApp.h for its command line.

#include "services/BayScout/EHLogSkeleton/LogViewerApp.h"

int main(int argc, char** argv)
{
    CLogViewerApp app;
    return AfxWinMain(argc, argv);
}
