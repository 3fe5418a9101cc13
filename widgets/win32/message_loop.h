#pragma once

#include "widgets/win32/windows_headers.h"

/// Handles one message as the event loop does: the dialog keys first (Tab, Shift-Tab, the arrow
/// keys between controls), then the window it is for.
void DispatchLoopMessage(MSG& message);
/// Handles every message waiting, as the event loop would, and returns; false after WM_QUIT.
bool ProcessPendingMessages();
