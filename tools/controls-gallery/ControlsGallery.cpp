// The controls gallery; see GalleryApp.h for its command line.

#include "tools/controls-gallery/GalleryApp.h"

int main(int argc, char** argv)
{
    CGalleryApp app;
    return AfxWinMain(argc, argv);
}

// fontconfig keeps a cache for the life of the process, which LeakSanitizer reports as leaked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
