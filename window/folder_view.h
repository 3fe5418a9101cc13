#pragma once

#include "core/text.h"

/// What the listing needs of the main window: the one call that goes upward.
class FolderView {
 public:
  /// Moves the window's folder list and drive selector to folder when it exists.
  virtual void ShowFolder(const Text& folder) = 0;

 protected:
  ~FolderView() = default;
};
