#pragma once

// The system's headers as the views use them.
#include <windows.h>
// windows.h first: the others build on it.
#include <commctrl.h>
