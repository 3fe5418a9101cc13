/*
 * Offers each message to the dialog keys of its top-level window before ordinary dispatch.
 */
#include "widgets/win32/message_loop.h"

void DispatchLoopMessage(MSG& message) {
  HWND window = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (window && IsDialogMessageA(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

bool ProcessPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PeekMessageA has removed the quit message, so it is posted again for an enclosing loop to
      // end.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    DispatchLoopMessage(message);
  }
  return true;
}
