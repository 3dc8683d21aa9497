// fontconfig keeps a cache for the life of the process, which LeakSanitizer reports as leaked, and
// so does D-Bus, which the X display's platform plugin opens; every test program and every program
// that draws links this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
