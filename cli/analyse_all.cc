#include "cli/analyse_all.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

AnalysisRequest RequestFor(const ScanOptions& options) {
  AnalysisRequest request;
  request.facts = options.json || options.csv || options.html;
  request.islands = options.islands || options.html;
  request.mineTiles = (options.json && options.islands) || options.html;
  return request;
}

namespace {

// The memory of the analysing threads, shared so that the report does not hang on how many
// there are. Files up to a bounded size are read and analysed side by side; a bigger one, and
// one that ran out of room beside others, alone, as a single thread would. A thread about to be
// alone waits for those beside it to end their file, and no new one starts beside it meanwhile.
class SharedRoom {
 public:
  /// Enters beside others when nobody is or waits to be alone; false when it would have to wait.
  bool TryEnterBeside() {
    std::lock_guard lock(mutex_);
    if (alone_ || waitingAlone_ > 0) return false;
    ++beside_;
    return true;
  }
  void EnterBeside() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !alone_ && waitingAlone_ == 0; });
    ++beside_;
  }
  void LeaveBeside() {
    std::lock_guard lock(mutex_);
    if (--beside_ == 0) changed_.notify_all();
  }
  void EnterAlone() {
    std::unique_lock lock(mutex_);
    ++waitingAlone_;
    changed_.wait(lock, [&] { return !alone_ && beside_ == 0; });
    --waitingAlone_;
    alone_ = true;
  }
  void LeaveAlone() {
    std::lock_guard lock(mutex_);
    alone_ = false;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned beside_ = 0;
  unsigned waitingAlone_ = 0;
  bool alone_ = false;
};

// A thread's time in the room, for one try at one file. A thread that waits holds no block
// meanwhile: what it kept would be missing to the one it waits for.
class Turn {
 public:
  Turn(SharedRoom& room, FileBuffer& buffer, bool alone) : room_(room), alone_(alone) {
    if (alone_) {
      buffer.Release();
      room_.EnterAlone();
    } else if (!room_.TryEnterBeside()) {
      buffer.Release();
      room_.EnterBeside();
    }
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;
  ~Turn() {
    if (alone_)
      room_.LeaveAlone();
    else
      room_.LeaveBeside();
  }

 private:
  SharedRoom& room_;
  bool alone_;
};

// The total the files read side by side may hold in their buffers, and the least a file may have
// for it: with many threads, a savegame of a usual size still has its share.
constexpr size_t kBesideTotal = size_t{64} << 20;
constexpr size_t kBesideLeast = size_t{4} << 20;

// A file that runs out of room beside others is read again alone; only a file that finds no room
// alone is not read, as on a single thread.
SavegameReport AnalyseEntry(const ScanEntry& entry, Platform& platform, FileBuffer& buffer,
                            AnalysisRequest request, SharedRoom& room, size_t besideUpTo) {
  auto open = [&] { return entry.onHost ? platform.OpenHostFile(entry.path) : nullptr; };
  std::unique_ptr<InputFile> file = open();
  if (!file) return AnalyseSavegameFile(nullptr, entry.file, buffer, request);
  bool alone = file->Size() > besideUpTo;
  SavegameReport notRead = NotReadReport();
  for (;;) {
    {
      Turn turn(room, buffer, alone);
      try {
        return AnalyseSavegameFile(std::move(file), entry.file, buffer, request);
      } catch (const std::bad_alloc&) {
        if (alone) return notRead;
      }
    }
    alone = true;
    file = open();
    if (!file) return AnalyseSavegameFile(nullptr, entry.file, buffer, request);
  }
}

}  // namespace

// The workers share nothing but the index of the next savegame and the room: each reads into a
// buffer of its own and writes only its savegame's entry's report, so the output keeps the
// listing's order whatever finishes first. Of the platform they call only OpenHostFile, the one
// call that may run on many threads at once; the caller listed, resolved and named everything
// before they start and works beside them, calling nothing else of the platform until they have
// ended.
void AnalyseAll(std::vector<ScanEntry>& entries, Platform& platform, AnalysisRequest request,
                unsigned threads, const EntryReady& ready) {
  threads = static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(threads, entries.size())));
  size_t besideUpTo = std::max(kBesideLeast, kBesideTotal / threads);
  SharedRoom room;
  std::atomic<size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureLock;
  // Entries analysed, and how many of them in a row from the first went to ready.
  std::vector<char> analysed(ready ? entries.size() : 0);
  size_t handed = 0;
  bool readyFailed = false;
  std::mutex readyLock;
  auto hand = [&](size_t i) {
    std::lock_guard lock(readyLock);
    analysed[i] = 1;
    if (readyFailed) return;
    try {
      for (; handed < entries.size() && analysed[handed]; ++handed) ready(entries[handed]);
    } catch (...) {
      readyFailed = true;
      throw;
    }
  };
  auto work = [&] {
    try {
      FileBuffer buffer(besideUpTo);
      for (size_t i; (i = next.fetch_add(1)) < entries.size();) {
        ScanEntry& entry = entries[i];
        entry.result = AnalyseEntry(entry, platform, buffer, request, room, besideUpTo);
        if (ready) hand(i);
      }
    } catch (...) {
      std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = entries.size();
    }
  };
#ifdef __GLIBC__
  // The threads allocate little of the heap, and a heap of their own would reserve 64 MiB of
  // address space each, which a cap on it (ulimit -v) would then miss for the savegames.
  if (threads > 1) mallopt(M_ARENA_MAX, 1);
#endif
  // Room first: a vector growing under running threads could fail and leave them unjoined.
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  // A thread the system will not give, or has no room for, leaves its share to those it gave.
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}
