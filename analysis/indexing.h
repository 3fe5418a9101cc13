#pragma once

/// When a count of runs of records turns from reading them one by one to an index of the file's
/// ore mines, which counts any run in constant time. Both counts take it, so that the tests and
/// the fuzzer can hold each way against the literal walk.
enum class Indexing {
  kAsNeeded,  ///< once the records read one by one outnumber those of the file
  kAtOnce,    ///< before the first run
  kNever,
};

/// Every way of indexing, for the tests and the fuzzer to hold each against the literal walk.
inline constexpr Indexing kEveryIndexing[] = {Indexing::kAsNeeded, Indexing::kAtOnce,
                                              Indexing::kNever};
