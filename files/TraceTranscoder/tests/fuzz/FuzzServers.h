#pragma once

// Registers the data-model and tree-file servers once, as their installation does; stops the
// program when it cannot.
void registerFuzzServers();
