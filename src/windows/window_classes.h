// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the window classes of our layer: obj_App and obj_Form of our own,
// and one superclass of each standard control class we use.
#ifndef TERVALO_WINDOW_CLASSES_H
#define TERVALO_WINDOW_CLASSES_H

#include <windows.h>

enum class WindowKind { App, Form, Static, Button, Edit, ListBox };

// The class's name; the class is registered on first use.
const wchar_t* ClassNameOf(WindowKind kind);

// The procedure our objects pass unhandled messages to: the standard
// class's own for a superclass, DefWindowProcW for ours.
WNDPROC BaseProcedureOf(WindowKind kind);

#endif
