// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window's record and its event handlers, shared by every
// platform; each platform's window layer builds the window (NewMainForm).
#ifndef TERVALO_MAIN_FORM_H
#define TERVALO_MAIN_FORM_H

#include "control_kinds.h"
#include "elapsed.h"

// The main window's controls; a plain record, released with the window.
struct MainForm {
    Form* Window = nullptr;
    Button* HostGoButton = nullptr;
    Label* HostLabel = nullptr;
    EditField* HostEdit = nullptr;
    Label* AddressLabel = nullptr;
    EditField* AddressEdit = nullptr;
    Button* AddressGoButton = nullptr;
    MenuBar* MainMenu = nullptr;
    Label* SecondsCaptionLabel = nullptr;
    Label* ElapsedLabel = nullptr;
    Button* MyIpButton = nullptr;
    ListBox* AddressList = nullptr;
};

// The program-wide application object, owner of every window; set by the
// program entry before the main window is built. A global on purpose: the
// help handler opens its windows on it, and no handler takes it as a
// parameter.
extern ApplicationObject* Application;

// Builds the main window, hidden, stores its record into `record` first, and
// hands the window to `parent`.
void NewMainForm(MainForm*& record, ApplicationObject* parent);

// Timestamps of the latest timed lookup, written only by its handler. Two
// globals rather than locals, on purpose: the two handlers share them, as
// they always have.
extern Timestamp LookupStart;
extern Timestamp LookupFinish;

// Handlers get the record as their context and ignore the sender; the
// sender stays in the signature on purpose: it is what the events of every
// window layer pass.
void HostToAddressClick(MainForm* self, Sender* sender);
void AddressToHostClick(MainForm* self, Sender* sender);
void MyIpClick(MainForm* self, Sender* sender);
void AddressListDblClick(MainForm* self, Sender* sender);
void HelpMenuClick(MainForm* self, Sender* sender);

#endif
