#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

/// Runs body in a child process whose address space may grow by at most extra bytes beyond what
/// it holds when it starts, as `ulimit -v` caps a program. What body returned, or nothing when the
/// child did not end normally (an abort on a failed allocation among them).
std::optional<std::string> UnderAddressLimit(size_t extra,
                                             const std::function<std::string()>& body);
