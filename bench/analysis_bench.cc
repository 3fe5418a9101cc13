// Analysing savegames in memory against a bare memchr pass over the same bytes and against a
// pass that only loads them, and crafted files whose island walks overlap against a real
// savegame of the same size. Read the figures as ratios within one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "analysis/islands.h"
#include "analysis/plain_count.h"
#include "analysis/simd/fast_count.h"
#include "analysis/structure.h"
#include "platform/sha256.h"
#include "platform/testing/test_prefix.h"
#include "savegen/savegame_generator.h"

#if defined(__x86_64__)
#define WIDEST_VECTORS [[gnu::target_clones("avx512f", "avx2", "default")]]
#else
#define WIDEST_VECTORS
#endif

namespace {

const std::string& Generated(size_t size) {
  static std::map<size_t, std::string> made;
  auto [at, added] = made.try_emplace(size);
  if (added) at->second = GenerateSavegame(7, size).bytes;
  return at->second;
}

const std::string& Crafted(CraftedShape shape, size_t size) {
  static std::map<std::pair<CraftedShape, size_t>, std::string> made;
  auto [at, added] = made.try_emplace({shape, size});
  if (added) at->second = CraftedSavegame(shape, size);
  return at->second;
}

// The byte that occurs least, so that memchr runs through the buffer as in one pass.
unsigned char RarestByte(const std::string& bytes) {
  std::array<size_t, 256> counts{};
  for (char byte : bytes) ++counts[static_cast<unsigned char>(byte)];
  return static_cast<unsigned char>(std::ranges::min_element(counts) - counts.begin());
}

std::span<const uint8_t> Bytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Path -1 is the plain walk, any other an instruction set; kFast is the one CountOreMines takes.
constexpr int kPlain = -1, kFast = -2;

int64_t Analyse(const std::string& bytes, int path) {
  if (path == kPlain) return CountOreMinesPlain(Bytes(bytes));
  if (path == kFast) return CountOreMines(Bytes(bytes));
  return CountOreMinesWith(Simd(path), Bytes(bytes));
}

const char* PathName(int path) {
  return path == kPlain ? "plain" : path == kFast ? "fast" : SimdName(Simd(path));
}

void MemchrPass(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  unsigned char byte = RarestByte(bytes);
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    const char* end = bytes.data() + bytes.size();
    for (const char* at = bytes.data();
         (at = static_cast<const char*>(std::memchr(at, byte, end - at))) != nullptr; ++at)
      ++found;
    benchmark::DoNotOptimize(found);
  }
  state.counters["occurrences"] = static_cast<double>(found);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(MemchrPass)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20);

// The floor under any scan: every byte loaded once in the widest vectors, and nothing else
// done with it. Where memory, not work, bounds memchr, no scan can beat this pass.
WIDEST_VECTORS uint64_t OrOfAllBytes(const char* bytes, size_t size) {
  using Vector = uint64_t __attribute__((vector_size(64)));
  Vector low{}, high{};
  uint64_t folded = 0;
  // From the first 64-byte boundary on, as the scan's own loads are: a load across two cache
  // lines costs two.
  size_t at = 0;
  for (; at < size && reinterpret_cast<uintptr_t>(bytes + at) % 64 != 0; ++at)
    folded |= static_cast<unsigned char>(bytes[at]);
  for (; at + 128 <= size; at += 128) {
    Vector first, second;
    std::memcpy(&first, bytes + at, 64);
    std::memcpy(&second, bytes + at + 64, 64);
    low |= first;
    high |= second;
  }
  low |= high;
  for (int lane = 0; lane < 8; ++lane) folded |= low[lane];
  for (; at < size; ++at) folded |= static_cast<unsigned char>(bytes[at]);
  return folded;
}

void ReadPass(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OrOfAllBytes(bytes.data(), bytes.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ReadPass)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20);

void AnalyseSavegame(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  int path = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Analyse(bytes, path));
  state.SetLabel(PathName(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
// The fast path, the plain walk, and each kept set this processor runs: each set must beat the
// next plainer one.
BENCHMARK(AnalyseSavegame)->ArgsProduct({{1 << 20, 4 << 20, 16 << 20}, {kFast, kPlain}});
BENCHMARK(AnalyseSavegame)->Apply([](benchmark::internal::Benchmark* benchmark) {
  for (Simd simd : kKeptSimd)
    if (Runs(simd))
      for (int size : {1 << 20, 16 << 20}) benchmark->Args({size, int(simd)});
});

// The report with each island's share, as --islands asks for it, by the plain walk and by the
// fastest path, without and with the mines' tiles that --json and --html ask for: read it
// against the plain and fast rows of AnalyseSavegame of the same size.
std::vector<IslandReport> Breakdown(const std::string& bytes, int path, size_t maxTiles) {
  if (path == kPlain) return IslandsOfPlain(Bytes(bytes), Indexing::kAsNeeded, maxTiles);
  if (path == kFast) return IslandsOf(Bytes(bytes), Indexing::kAsNeeded, maxTiles);
  return IslandsOfWith(Simd(path), Bytes(bytes), Indexing::kAsNeeded, maxTiles);
}

void AnalyseIslands(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  int path = static_cast<int>(state.range(1));
  size_t maxTiles = state.range(2) ? kMaxMineTiles : 0;
  size_t islands = 0;
  for (auto _ : state) {
    std::vector<IslandReport> report = Breakdown(bytes, path, maxTiles);
    islands = report.size();
    benchmark::DoNotOptimize(report);
  }
  state.counters["islands"] = static_cast<double>(islands);
  state.SetLabel(std::string(PathName(path)) + (maxTiles ? " tiles" : ""));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(AnalyseIslands)->ArgsProduct({{1 << 20, 16 << 20}, {kFast, kPlain}, {0, 1}});

// The tag search alone, without the islands' walks, to tell the two costs apart.
// What --json, --csv and --html add to each savegame: the walk over its chunk headers, and its
// digest. Read them against AnalyseSavegame of the same size.
void Structure(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(StructureOf(Bytes(bytes)));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(Structure)->Arg(1 << 20);

void Digest(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Sha256(Bytes(bytes)));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(Digest)->Arg(1 << 20);

void FindTags(benchmark::State& state) {
  const std::string& bytes = Generated(static_cast<size_t>(state.range(0)));
  size_t tags = 0;
  for (auto _ : state) {
    tags = 0;
    ForEachTag(Bytes(bytes), [&](size_t) { ++tags; });
    benchmark::DoNotOptimize(tags);
  }
  state.counters["tags"] = static_cast<double>(tags);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(FindTags)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20);

constexpr size_t kCraftedSize = 4 << 20;

void AnalyseCrafted(benchmark::State& state) {
  auto shape = static_cast<CraftedShape>(state.range(0));
  const std::string& bytes = Crafted(shape, kCraftedSize);
  int path = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Analyse(bytes, path));
  state.SetLabel(std::string(std::array{"tags8", "tags6", "mines", "inselhaus"}[state.range(0)]) +
                 " " + PathName(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(AnalyseCrafted)->ArgsProduct({{0, 1, 2, 3}, {kPlain, kFast}});

// Islands one by one where their walks overlap: linear as the total is, however many there are.
void AnalyseCraftedIslands(benchmark::State& state) {
  auto shape = static_cast<CraftedShape>(state.range(0));
  const std::string& bytes = Crafted(shape, kCraftedSize);
  int path = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Breakdown(bytes, path, 0));
  state.SetLabel(std::string(std::array{"tags8", "tags6", "mines", "inselhaus"}[state.range(0)]) +
                 " " + PathName(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(AnalyseCraftedIslands)->ArgsProduct({{0, 1, 2, 3}, {kPlain, kFast}});

// The whole report as the window asks for it, from a file on disk through the Wine prefix:
// open, allocate, read, scan.
TestPrefix& SavegameFolder() {
  static TestPrefix prefix;
  static bool made = false;
  if (!made) {
    prefix.AddFile("drive_c/generated.gam", Generated(kCraftedSize));
    for (int shape = 0; shape < 4; ++shape)
      prefix.AddFile("drive_c/crafted" + std::to_string(shape) + ".gam",
                     Crafted(CraftedShape(shape), kCraftedSize));
    made = true;
  }
  return prefix;
}

void AnalyseFile(benchmark::State& state) {
  Platform& platform = SavegameFolder().Start();
  Text name =
      state.range(0) < 0 ? "generated.gam" : "crafted" + std::to_string(state.range(0)) + ".gam";
  for (auto _ : state) benchmark::DoNotOptimize(AnalyseSavegame(platform, "C:\\", name));
  state.SetLabel(name);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kCraftedSize));
}
BENCHMARK(AnalyseFile)->Arg(-1)->DenseRange(0, 3);

}  // namespace
