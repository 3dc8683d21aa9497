// Run by FreshRegistryTest as CTest runs a test program (through cmake/fresh-registry.sh): says
// which registry folder this run got and how many entries it held besides the run's lock, leaves a
// file there, then ends as its argument says: "end" at once, "wait" once its input has a line,
// "killed" by SIGKILL, "fork" after a forked child of its own has ended (saying whether the folder
// is still there).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string action = argc > 1 ? argv[1] : "end";
    const char* registry = std::getenv("DUVE_REGISTRY_DIR");
    if (!registry)
        return 2;
    const std::filesystem::path folder(registry);
    int held = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        held += entry.path().filename() != "run.lock";
    std::ofstream(folder / "left-by-run") << "x";
    std::cout << "folder " << folder.string() << "\nheld " << held << std::endl;
    if (action == "wait") {
        std::string line;
        std::getline(std::cin, line);
    } else if (action == "killed") {
        ::raise(SIGKILL);
    } else if (action == "fork") {
        const pid_t child = ::fork();
        if (child == 0)
            std::exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::cout << "kept " << std::filesystem::exists(folder / "left-by-run") << std::endl;
    }
    return 0;
}
