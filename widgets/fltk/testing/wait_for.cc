/*
 * Polls a condition while FLTK's events run.
 */
#include "widgets/fltk/testing/wait_for.h"

#include <chrono>

#include <FL/Fl.H>

bool WaitFor(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // The timeout lets done() be tested again even when no event arrives.
    Fl::wait(0.02);
  }
  return true;
}
