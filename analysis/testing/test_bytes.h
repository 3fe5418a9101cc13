#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>

/// The bytes of file, as the counts take them.
std::span<const uint8_t> Bytes(const std::string& file);

/// File with the 32-bit little-endian value written over the four bytes at at.
std::string WithUint32(std::string file, size_t at, uint32_t value);

/// Size bytes on which walks go wrong: tags, near misses of "INSELHAUS", ore-mine ids in both
/// byte orders, and length fields that end early, run past the end or leave a remainder.
std::string HostileBytes(std::mt19937_64& random, size_t size);
