#pragma once

#include <vector>

#include "core/string_list.h"
#include "core/text.h"
#include "widgets/tcontrol.h"

/// Lines of text that the user may edit; nothing reads the edits back.
class TMemo : public TControl {
 public:
  explicit TMemo(TForm& owner);

  const std::vector<Text>& Lines() const { return lines_; }
  /// Replaces all lines by those of lines, in their order.
  void SetLines(const TStringList& lines);
  void Clear();

 private:
  std::vector<Text> lines_ = {Text()};
};
