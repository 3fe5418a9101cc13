#include "widgets/fltk/memo_view.h"

#include <FL/Fl.H>

#include "widgets/fltk/view_style.h"
#include "widgets/tmemo.h"

MemoView::MemoView(TMemo& memo)
    : Fl_Text_Editor(memo.Left, memo.Top, memo.Width, memo.Height), memo_(memo) {
  buffer(&buffer_);
  textfont(WindowFont(memo.FontBold));
  textsize(WindowFontSize());
  wrap_mode(WRAP_AT_BOUNDS, 0);
  scrollbar_width(0);
  memo_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

MemoView::~MemoView() {
  memo_.ViewChanged = nullptr;
  buffer(nullptr);
}

int MemoView::handle(int event) {
  // Tab moves on to the next control, as in a memo that does not want tabs.
  if (event == FL_KEYBOARD && Fl::event_key() == FL_Tab &&
      !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)))
    return 0;
  // FLTK offers the wheel to the focused control first; only the one under the pointer takes it.
  if (event == FL_MOUSEWHEEL && !Fl::event_inside(this)) return 0;
  return Fl_Text_Editor::handle(event);
}

void MemoView::Mirror() {
  std::string text;
  const std::vector<Text>& lines = memo_.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += DisplayText(lines[i]);
  }
  buffer_.text(text.c_str());
  insert_position(0);
}
