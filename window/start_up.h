#pragma once

class TApplication;

/// The program's start-up and run: initialises the application, titles it, creates the main
/// window Form1 and handles events until it closes. A platform error that escapes is shown in
/// the application's error box. Returns the exit code, 0 on every path.
int RunProgram(TApplication& application);
