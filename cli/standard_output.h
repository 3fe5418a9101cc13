#pragma once

#include "cli/output.h"

/// Makes standard output and standard error write the bytes they are given, on every system.
void UseBinaryStandardStreams();

/// The exit status of a run of status whose standard output failed, for reason (an errno, 0
/// when none is known): at least 1, and the failure told on err unless it was told already.
int OutputFailed(int status, bool alreadyTold, int reason, Output& err);

/// status once out took all that was written to it; else the exit status of a failed output,
/// told on err.
int Delivered(Output& out, Output& err, int status);

/// Flushes and closes standard output, which out writes to: status when all of it was written,
/// else the exit status of a failed output, told on err unless it was told already.
int CloseStandardOutput(int status, const Output& out, Output& err);
