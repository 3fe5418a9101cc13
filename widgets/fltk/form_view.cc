#include "widgets/fltk/form_view.h"

#include <algorithm>
#include <variant>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>

#include "widgets/fltk/button_view.h"
#include "widgets/fltk/combo_box_view.h"
#include "widgets/fltk/directory_list_box_view.h"
#include "widgets/fltk/drive_combo_box_view.h"
#include "widgets/fltk/label_view.h"
#include "widgets/fltk/memo_view.h"
#include "widgets/fltk/view_style.h"
#include "widgets/fltk/window_focus.h"
#include "widgets/tbutton.h"
#include "widgets/tcombo_box.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tform.h"
#include "widgets/tlabel.h"
#include "widgets/tmemo.h"

FormView* FormView::awaitingFocus_ = nullptr;

namespace {

void AddView(TLabel* model) { new LabelView(*model); }
void AddView(TComboBox* model) { new ComboBoxView(*model); }
void AddView(TMemo* model) { new MemoView(*model); }
void AddView(TButton* model) { new ButtonView(*model); }
void AddView(TDirectoryListBox* model) { new DirectoryListBoxView(*model); }
void AddView(TDriveComboBox* model) { new DriveComboBoxView(*model); }

// As a Windows form scaled at start: its place scaled too, and kept on the screen's work area.
int PlaceAcross(const TForm& form) {
  int left = 0, top = 0, width = 0, height = 0;
  Fl::screen_work_area(left, top, width, height);
  return std::max(left, std::min(Scaled(form.Left), left + width - form.ClientWidth));
}
int PlaceDown(const TForm& form) {
  int left = 0, top = 0, width = 0, height = 0;
  Fl::screen_work_area(left, top, width, height);
  return std::max(top, std::min(Scaled(form.Top), top + height - form.ClientHeight));
}

}  // namespace

FormView::FormView(TForm& form)
    : Fl_Double_Window(PlaceAcross(form), PlaceDown(form), form.ClientWidth, form.ClientHeight),
      form_(form) {
  labelfont(WindowFont(false));
  labelsize(WindowFontSize());
  for (const TControlRef& control : form.InTabOrder())
    std::visit([](auto* model) { AddView(model); }, control);
  // The frame is sizable, but the controls keep their places: only this empty corner grows.
  resizable(new Fl_Box(form.ClientWidth - 1, form.ClientHeight - 1, 1, 1));
  end();
  callback(
      [](Fl_Widget*, void* view) {
        // FLTK closes a window on Escape; the form's window does not.
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        static_cast<FormView*>(view)->form_.UserClose();
      },
      this);
  form_.ViewChanged = [this] { Mirror(); };
  Mirror();
  awaitingFocus_ = this;
  Fl::event_dispatch(Dispatch);
}

FormView::~FormView() {
  form_.ViewChanged = nullptr;
  if (awaitingFocus_ == this) awaitingFocus_ = nullptr;
  Fl::remove_timeout(Activate, this);
  Fl::event_dispatch(nullptr);
}

void FormView::Mirror() {
  copy_label(DisplayText(form_.Caption()).c_str());
  if (form_.Visible() && !shown()) {
    show();
    // Windows gives a newly shown window the focus, and with it the activation.
    if (awaitingFocus_ == this) GiveFocus(*this);
  } else if (!form_.Visible() && shown())
    hide();
}

int FormView::Dispatch(int event, Fl_Window* window) {
  // Seen here rather than in the window's handle(), which misses the first focus when a child
  // already holds it. The form is activated after this event, outside FLTK's event handling,
  // because its handler may open modal dialogs.
  if (event == FL_FOCUS && awaitingFocus_ && window == awaitingFocus_) {
    Fl::add_timeout(0, Activate, awaitingFocus_);
    awaitingFocus_ = nullptr;
  }
  return Fl::handle_(event, window);
}

void FormView::Activate(void* view) { static_cast<FormView*>(view)->form_.UserActivate(); }
