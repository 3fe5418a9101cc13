#pragma once

#include <functional>

/// Processes FLTK's events until done() holds; false after a few seconds without.
bool WaitFor(const std::function<bool()>& done);
