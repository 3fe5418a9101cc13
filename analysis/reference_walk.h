#pragma once

#include <cstdint>
#include <span>

/// The ore-mine total of file by the literal walk, for tests to hold the analysis against:
/// every position tested for the tag, every record taken one at a time, and each field read
/// only where it lies wholly inside the file. Takes time quadratic in the size at worst.
int64_t ReferenceOreMines(std::span<const uint8_t> file);
