#pragma once

#include "core/text.h"
#include "widgets/tcontrol.h"

/// A line of text that sizes itself to the text.
class TLabel : public TControl {
 public:
  explicit TLabel(TForm& owner);

  const Text& Caption() const { return caption_; }
  void SetCaption(const Text& caption);

 private:
  Text caption_;
};
