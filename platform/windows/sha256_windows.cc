#include <windows.h>
// windows.h first: bcrypt.h takes its types from it.
#include <bcrypt.h>

#include <algorithm>
#include <new>

#include "platform/sha256.h"

namespace {

// bcrypt.dll is loaded on the first digest rather than at the start: the window never takes
// one, and under Wine the library's loading is a good part of a start. It is looked for in the
// system folder only, never beside the program or in the current folder.
struct Bcrypt {
  decltype(&BCryptOpenAlgorithmProvider) openAlgorithmProvider = nullptr;
  decltype(&BCryptCreateHash) createHash = nullptr;
  decltype(&BCryptHashData) hashData = nullptr;
  decltype(&BCryptFinishHash) finishHash = nullptr;
  decltype(&BCryptDestroyHash) destroyHash = nullptr;
  /// The SHA-256 provider, opened once and shared: it may hash on many threads at once, and
  /// opening it costs more than hashing a small file. Null when bcrypt.dll could not give it.
  BCRYPT_ALG_HANDLE provider = nullptr;
};

template <class Function>
bool Take(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

const Bcrypt& TheBcrypt() {
  static const Bcrypt bcrypt = [] {
    Bcrypt loaded;
    HMODULE library = LoadLibraryExW(L"bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library || !Take(library, "BCryptOpenAlgorithmProvider", loaded.openAlgorithmProvider) ||
        !Take(library, "BCryptCreateHash", loaded.createHash) ||
        !Take(library, "BCryptHashData", loaded.hashData) ||
        !Take(library, "BCryptFinishHash", loaded.finishHash) ||
        !Take(library, "BCryptDestroyHash", loaded.destroyHash))
      return Bcrypt{};
    if (!BCRYPT_SUCCESS(
            loaded.openAlgorithmProvider(&loaded.provider, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
      loaded.provider = nullptr;
    return loaded;
  }();
  return bcrypt;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
  const Bcrypt& bcrypt = TheBcrypt();
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (!bcrypt.provider ||
      !BCRYPT_SUCCESS(bcrypt.createHash(bcrypt.provider, &hash, nullptr, 0, nullptr, 0, 0)))
    throw std::bad_alloc();
  // A call takes a 32-bit length, so bigger files go in pieces.
  bool hashed = true;
  for (size_t at = 0; hashed && at < bytes.size();) {
    ULONG piece = static_cast<ULONG>(std::min<size_t>(bytes.size() - at, 1u << 30));
    hashed = BCRYPT_SUCCESS(bcrypt.hashData(hash, const_cast<PUCHAR>(bytes.data() + at), piece, 0));
    at += piece;
  }
  std::array<uint8_t, 32> digest;
  hashed = hashed && BCRYPT_SUCCESS(bcrypt.finishHash(hash, digest.data(), digest.size(), 0));
  bcrypt.destroyHash(hash);
  if (!hashed) throw std::bad_alloc();
  return digest;
}
