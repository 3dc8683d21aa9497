// fontconfig keeps a cache for the life of the process, which LeakSanitizer reports as leaked;
// every test program and every program that draws links this.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
