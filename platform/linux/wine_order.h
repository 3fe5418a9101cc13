#pragma once

#include <string>
#include <vector>

// Wine hands a folder's entries to FindFirstFileA/FindNextFileA sorted, whatever order the host
// reads them in: "." and ".." first, then the UTF-16 names compared unit by unit after
// upper-casing each unit, ties broken by the exact units. Which of two names that the name
// order counts equal a listing keeps depends on it.

/// The upper case Wine gives a UTF-16 code unit on its own: Unicode's simple mapping where it
/// leads back to the unit, so that ß, µ, ı and ſ stay as they are.
char16_t WineUpcase(char16_t unit);
/// The indices of host entry names (UTF-8, any bytes) in the order Wine lists the entries in.
std::vector<size_t> WineListingOrder(const std::vector<std::string>& hostNames);
