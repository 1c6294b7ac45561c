// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the kinds of control the shared handlers name, as the classes of
// our Win32 window layer.
#ifndef TERVALO_CONTROL_KINDS_H
#define TERVALO_CONTROL_KINDS_H

class ApplicationObject;
class Button;
class EditField;
class EventSource;
class Form;
class Label;
class ListBox;
class Memo;
class MenuBar;

// What raised an event.
using Sender = EventSource;

#endif
