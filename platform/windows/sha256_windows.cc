#include <windows.h>
// windows.h first: bcrypt.h takes its types from it.
#include <bcrypt.h>

#include <algorithm>
#include <new>

#include "platform/sha256.h"

namespace {

// The provider is opened once and shared: it may hash on many threads at once, and opening it
// costs more than hashing a small file.
BCRYPT_ALG_HANDLE Provider() {
  static BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
      return BCRYPT_ALG_HANDLE{nullptr};
    return opened;
  }();
  return provider;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
  BCRYPT_ALG_HANDLE provider = Provider();
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (!provider || !BCRYPT_SUCCESS(BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0)))
    throw std::bad_alloc();
  // A call takes a 32-bit length, so bigger files go in pieces.
  bool hashed = true;
  for (size_t at = 0; hashed && at < bytes.size();) {
    ULONG piece = static_cast<ULONG>(std::min<size_t>(bytes.size() - at, 1u << 30));
    hashed = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<PUCHAR>(bytes.data() + at), piece, 0));
    at += piece;
  }
  std::array<uint8_t, 32> digest;
  hashed = hashed && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), digest.size(), 0));
  BCryptDestroyHash(hash);
  if (!hashed) throw std::bad_alloc();
  return digest;
}
