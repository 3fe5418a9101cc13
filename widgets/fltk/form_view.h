#pragma once

#include <FL/Fl_Double_Window.H>

class TForm;

/// Shows a TForm as a window with a view for each of its controls, in tab order. The window takes
/// the focus when first shown; its first focus becomes the form's activation, its close button
/// the form's closing.
class FormView : public Fl_Double_Window {
 public:
  explicit FormView(TForm& form);
  ~FormView() override;

 private:
  void Mirror();
  static int Dispatch(int event, Fl_Window* window);
  static void Activate(void* view);

  TForm& form_;
  // The window whose first focus is still awaited; cleared as soon as it arrives.
  static FormView* awaitingFocus_;
};
