// The document/view demonstration program; see DemoApp.h for its command line.

#include "tools/docview-demo/DemoApp.h"

int main(int argc, char** argv)
{
    CDemoApp app;
    return AfxWinMain(argc, argv);
}
