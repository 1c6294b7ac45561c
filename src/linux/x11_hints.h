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

#endif
