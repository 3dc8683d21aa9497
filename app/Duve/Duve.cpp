// Duve, the field OTDR's main program: started by the platform's shell with the module's slot and
// address on its command line ("NOSHELL" runs it without the shell).

#include "app/Duve/frame/CMainApp.h"

int main(int argc, char** argv)
{
    CMainApp app;
    return AfxWinMain(argc, argv);
}
