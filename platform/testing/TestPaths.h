#pragma once
// Where a test finds the built programs and servers and the source tree. Paths reach the tests
// through the environment CTest gives them, or relative to these folders, never as absolute paths
// compiled in: a build in another folder then compiles the same text and the compiler cache hits.

#include <filesystem>

namespace duve::testing {

// The folder of the built programs and servers: DUVE_BIN_DIR, else the running program's own.
std::filesystem::path binDir();

// The top of the build tree, the folder above binDir().
std::filesystem::path buildDir();

// The top of the source tree: DUVE_SOURCE_DIR, else sourceDirAboveProgram().
std::filesystem::path sourceDir();

// The nearest folder above the running program that holds cmake/Duve.cmake: the source tree when
// the build folder is inside it; empty otherwise.
std::filesystem::path sourceDirAboveProgram();

// The shared sample files: DUVE_SHARED_SAMPLES, else the folder "shared/samples" beside the source
// tree. A work tree away from the shared folder sees none, and the tests that need them skip.
std::filesystem::path samplesDir();

// A path below buildDir() or sourceDir(), given relative to it.
std::filesystem::path inBuild(const std::filesystem::path& relative);
std::filesystem::path inSource(const std::filesystem::path& relative);

} // namespace duve::testing
