#pragma once
// What Ruro does when it is loaded into a process and when it leaves it: its language library
// becomes the source of its resources, and its window classes exist in between.

// Run once when the library loads; exposed for tests that replay a load.
void ruroAttach();
void ruroDetach();
