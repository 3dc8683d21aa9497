// The controls gallery; see GalleryApp.h for its command line.

#include "tools/controls-gallery/GalleryApp.h"

int main(int argc, char** argv)
{
    CGalleryApp app;
    return AfxWinMain(argc, argv);
}
