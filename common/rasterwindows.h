#pragma once

// The programs draw without OpenGL. On X11 the first window otherwise loads the
// OpenGL driver, which with a software renderer (virtual machines, remote
// desktops) is the larger part of the start. Call before QApplication; a choice
// already made in the environment is kept.
void preferRasterWindows();
