#pragma once

#include <cstddef>
#include <cstdint>

/// Maps pages for at least size bytes, all zero, in the way the system fills fastest; mapping
/// and mapped receive what UnmapPages needs. The start of the size bytes, or null.
uint8_t* MapPages(size_t size, void*& mapping, size_t& mapped);
/// Returns pages that MapPages mapped.
void UnmapPages(void* mapping, size_t mapped);
