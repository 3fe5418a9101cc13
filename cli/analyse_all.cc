#include "cli/analyse_all.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

AnalysisRequest RequestFor(const ScanOptions& options) {
  AnalysisRequest request;
  request.facts = options.json || options.csv || options.html;
  request.islands = options.islands || options.html;
  request.mineTiles = (options.json && options.islands) || options.html;
  return request;
}

// The workers share nothing but the index of the next savegame: each reads into a buffer of its
// own and writes only its savegame's entry's report, so the output keeps the listing's order
// whatever finishes first. Of the platform they call only OpenHostFile, the one call that may run
// on many threads at once; the caller listed, resolved and named everything before they start
// and works beside them, calling nothing else of the platform until they have ended.
void AnalyseAll(std::vector<ScanEntry>& entries, Platform& platform, AnalysisRequest request,
                unsigned threads) {
  std::atomic<size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      FileBuffer buffer;
      for (size_t i; (i = next.fetch_add(1)) < entries.size();) {
        ScanEntry& entry = entries[i];
        std::unique_ptr<InputFile> file =
            entry.onHost ? platform.OpenHostFile(entry.path) : nullptr;
        entry.result = AnalyseSavegameFile(std::move(file), entry.file, buffer, request);
      }
    } catch (...) {
      std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = entries.size();
    }
  };
  threads = static_cast<unsigned>(std::min<size_t>(threads, entries.size()));
  // Room first: a vector growing under running threads could fail and leave them unjoined.
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  // A thread the system will not give leaves its share to those it gave.
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}
