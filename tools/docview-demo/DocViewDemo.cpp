// The document/view demonstration program; see DemoApp.h for its command line.

#include "tools/docview-demo/DemoApp.h"

int main(int argc, char** argv)
{
    CDemoApp app;
    return AfxWinMain(argc, argv);
}

// fontconfig keeps a cache for the life of the process, which LeakSanitizer reports as leaked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
