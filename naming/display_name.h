#pragma once

#include "core/text.h"

/// The display name that the name table at tablePath gives the savegame fileName, or fileName.
Text SavegameDisplayNameFrom(const Text& tablePath, const Text& fileName);
