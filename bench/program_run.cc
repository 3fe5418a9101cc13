/*
 * Spawns the scan program once per benchmark iteration and waits for it, then takes its processor
 * time from the growth of the children's usage total across the loop.
 */
#include "bench/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

// User plus system time of children already ended and waited for, so each waitpid must come before
// the closing reading.
static double ChildrenSeconds() {
  rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void TimeScanProgram(benchmark::State& state, const std::string& argument) {
  std::string path = argument;
  std::vector<char*> argv = {const_cast<char*>(TARNOQUELL_SCAN), path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  double before = ChildrenSeconds();
  for (auto _ : state) {
    pid_t child;
    int status = 0;
    if (posix_spawn(&child, TARNOQUELL_SCAN, &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("tarnoquell-scan failed");
  }
  // Subtracting before leaves out children reaped earlier; kAvgIterations divides the rest, so 3 s
  // over 100 iterations gives 0.03.
  state.counters["child_cpu"] =
      benchmark::Counter(ChildrenSeconds() - before, benchmark::Counter::kAvgIterations);
  posix_spawn_file_actions_destroy(&actions);
}
