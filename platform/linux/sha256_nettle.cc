/*
 * Hashes the whole span in one pass through a Nettle context on the stack and returns the digest
 * by value.
 */
#include <nettle/sha2.h>

#include "platform/sha256.h"

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
  static_assert(SHA256_DIGEST_SIZE == 32);
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  std::array<uint8_t, 32> digest;
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}
