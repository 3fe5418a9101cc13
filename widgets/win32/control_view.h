#pragma once

#include <functional>

#include "widgets/win32/windows_headers.h"

class TControl;
class ViewFonts;

/// A native control showing a model: placed at the model's bounds, in the window font of its
/// weight. The form routes the control's notifications and drawing requests here.
class ControlView {
 public:
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  HWND Handle() const { return handle_; }
  const TControl& Model() const { return model_; }
  /// Places the control at its model's bounds in the font of fonts, after a change of density.
  virtual void Place(const ViewFonts& fonts);
  /// A notification code that the control sent its parent in WM_COMMAND.
  virtual void Command(int code) {}
  /// Draws an entry of an owner-drawn control.
  virtual void DrawItem(const DRAWITEMSTRUCT& item) {}

  /// Called each time the control takes the keyboard focus.
  std::function<void()> OnFocus;

 protected:
  ControlView(TControl& model, HWND parent, int id, const char* windowClass, DWORD style,
              DWORD exStyle = 0);
  /// Sees a message to the control before the control does; true when it is handled, with result.
  virtual bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
  /// pixels of the design at 96 pixels per inch, at the density last placed at.
  int Scaled(int pixels) const;
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(handle_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);

  TControl& model_;
  HWND handle_;
  int pixelsPerInch_;
};
