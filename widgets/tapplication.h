#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/text.h"

class Dialogs;
class Platform;
class TForm;

/// The density in pixels per inch at which the forms' layouts are designed.
constexpr int kDesignPixelsPerInch = 96;

/// The application object: its title, its forms, the event loop and the event dispatch.
class TApplication {
 public:
  /// An application over the system's platform, telling the user through dialogs.
  TApplication(Platform& platform, Dialogs& dialogs) : platform_(platform), dialogs_(dialogs) {}
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  /// Prepares the toolkit and reads the screen's density; the display must already be open.
  void Initialize();
  /// Creates a form owned by the application; the first one becomes the main form.
  template <class Form>
  Form& CreateForm();
  /// Shows the main form and handles events until the application is terminated.
  void Run();
  /// Ends the event loop once the current event has been handled.
  void Terminate() { Terminated = true; }
  /// Runs the handling of one user action; an EPlatformError ends it and shows the error box.
  void HandleEvent(const std::function<void()>& action);

  /// The system the controls list, enter and read.
  Platform& platform() const { return platform_; }
  /// The boxes shown to the user, the error box of the event dispatch among them.
  Dialogs& dialogs() const { return dialogs_; }

  /// The program's name, also the title of its message and error boxes.
  Text Title;
  TForm* MainForm = nullptr;
  /// The screen's density in pixels per inch; the forms scale themselves to it when created.
  int PixelsPerInch = kDesignPixelsPerInch;
  bool Terminated = false;

 private:
  Platform& platform_;
  Dialogs& dialogs_;
  // The forms are of the program's own classes; each is destroyed as what it was created.
  std::vector<std::unique_ptr<TForm, void (*)(TForm*)>> forms_;
};

template <class Form>
Form& TApplication::CreateForm() {
  auto form = std::unique_ptr<TForm, void (*)(TForm*)>(
      new Form(*this), [](TForm* created) { delete static_cast<Form*>(created); });
  Form& created = static_cast<Form&>(*form);
  if (PixelsPerInch != kDesignPixelsPerInch) created.ScaleBy(PixelsPerInch, kDesignPixelsPerInch);
  forms_.push_back(std::move(form));
  if (!MainForm) MainForm = &created;
  return created;
}
