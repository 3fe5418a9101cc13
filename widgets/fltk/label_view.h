#pragma once

#include <FL/Fl_Widget.H>

class TLabel;

/// Shows a TLabel: its text drawn literally, the widget sized to the text.
class LabelView : public Fl_Widget {
 public:
  explicit LabelView(TLabel& label);
  ~LabelView() override;

 protected:
  void draw() override;

 private:
  void Mirror();

  TLabel& label_;
};
