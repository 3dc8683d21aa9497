#pragma once
// How the measurement objects show a COM error they caught: the program's error presenter,
// handed to them by the main window.

#include "platform/com/ComError.h"

#include <functional>

using ComErrorPresenter = std::function<void(const ComError&)>;
