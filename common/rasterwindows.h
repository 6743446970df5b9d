#pragma once

// The programs draw without OpenGL. On X11 the first window otherwise loads the
// OpenGL driver, which with a software renderer (virtual machines, remote
// desktops) is the larger part of the start. Call before QApplication; a choice
// already made in the environment is kept.
void preferRasterWindows();

class QStringList;

// The command line before QApplication exists (which removes Qt's own options).
QStringList commandLine(int argc, char* argv[]);

// A run that only prints (help, version) needs no display: without a platform
// chosen in the environment it gets the one that draws into memory. Call before QApplication.
void withoutDisplay();
