#pragma once

#include <benchmark/benchmark.h>

#include <string>

/// Times the built tarnoquell-scan on argument, started afresh for each run with its output
/// dropped, in the environment of the benchmark. Beside the wall-clock time, the counter
/// child_cpu is the processor time the program itself took, which other work on the machine
/// does not stretch.
void TimeScanProgram(benchmark::State& state, const std::string& argument);
