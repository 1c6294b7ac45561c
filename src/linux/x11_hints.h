// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: window manager hints that Qt has no setting for.
#ifndef TERVALO_X11_HINTS_H
#define TERVALO_X11_HINTS_H

class QWidget;

// Asks the window manager to give the top-level window no task-bar entry
// (_NET_WM_STATE_SKIP_TASKBAR). Takes effect when the window is next mapped,
// so call it just before every show: a withdrawn window loses its state.
// Does nothing off X11.
void AskNoTaskBarEntry(QWidget* window);

// Asks for no minimize and no maximize button where the window manager
// takes no notice of the Motif hints Qt sets from the window's flags, but
// only of the window's type: openbox gives a toolbar neither (and keeps a
// toolbar of a window group above the group's other windows, so the window
// leaves the group), KWin gives a utility window no minimize. Elsewhere the
// window stays an ordinary one. Call it just before every show, as above.
// Does nothing off X11.
void AskNoMinimizeOrMaximize(QWidget* window);

// Takes back the demand for attention a window manager may set on a window
// mapped again without being activated (KWin and metacity do, for a window
// shown with a user time of 0). Call it once the window shows. Does
// nothing off X11.
void AskNoAttention(QWidget* window);

// Whether a pointer button is held down now, as the X server sees it: a
// window activated then was clicked. False off X11.
bool PointerButtonHeld();

#endif
