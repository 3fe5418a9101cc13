#pragma once

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

class TMemo;

/// Shows a TMemo: editable lines that wrap at its width, without scroll bars.
class MemoView : public Fl_Text_Editor {
 public:
  explicit MemoView(TMemo& memo);
  ~MemoView() override;

  int handle(int event) override;

 private:
  void Mirror();

  TMemo& memo_;
  Fl_Text_Buffer buffer_;
};
