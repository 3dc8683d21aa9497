#pragma once
// A shared library with resources of its own, linked by the tests.

int sampleLibraryAnchor();
