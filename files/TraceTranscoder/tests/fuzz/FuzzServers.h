#pragma once

// Registers the data-model server once, as its installation does; aborts when it cannot.
void registerFuzzServers();
