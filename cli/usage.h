#pragma once

/// What the usage says that differs between the platforms' programs.
struct PlatformUsage {
  /// The lines that show how the program is called.
  const char* synopsis;
  /// What a PATH is, and where the savegames are looked for without one.
  const char* paths;
  /// --verbose, and where the game's registry and drives come from.
  const char* environment;
  /// Whether --prefixes is an option: only where Wine prefixes are looked for.
  bool listsPrefixes;
};

/// This platform's parts of the usage.
extern const PlatformUsage kPlatformUsage;
