#pragma once

// What the parsers of the launchers' files share.

/// A blank of the launchers' text formats: space, tab, carriage return or line feed.
inline bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// How deep a launcher file may nest: real files nest a few levels; deeper ones are not what a
/// launcher wrote, and recursion on them must not run out of stack.
inline constexpr int kMaxLauncherFileDepth = 64;
