#pragma once

// The system's headers as the views use them. windows.h declares MulDiv with C linkage under the
// name the toolkit gives its own MulDiv (widgets/tcontrol.h), which rounds the same way; the
// system's is renamed here so that both headers can meet in one file.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#define MulDiv SystemMulDiv
#include <windows.h>
// windows.h first: the others build on it.
#include <commctrl.h>
#undef MulDiv
