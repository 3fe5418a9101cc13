#pragma once

#include "core/text.h"

/// The folder that holds folder; a drive root ("C:\" or "C:") is its own, without backslash.
Text ParentFolder(Text folder);
