// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window, its record and its event handlers.
#ifndef TERVALO_MAIN_FORM_H
#define TERVALO_MAIN_FORM_H

#include <string>

#include "elapsed.h"

class ApplicationObject;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QObject;
class QPushButton;
class QWidget;

// The main window's controls; a plain record, released with the window.
struct MainForm {
    QWidget* Window = nullptr;
    QPushButton* HostGoButton = nullptr;
    QLabel* HostLabel = nullptr;
    QLineEdit* HostEdit = nullptr;
    QLabel* AddressLabel = nullptr;
    QLineEdit* AddressEdit = nullptr;
    QPushButton* AddressGoButton = nullptr;
    QMenuBar* MainMenu = nullptr;
    QLabel* SecondsCaptionLabel = nullptr;
    QLabel* ElapsedLabel = nullptr;
    QPushButton* MyIpButton = nullptr;
    QListWidget* AddressList = nullptr;
};

// Builds the main window, hidden, stores its record into `record` first, and
// hands the window to `parent`.
void NewMainForm(MainForm*& record, ApplicationObject* parent);

// Timestamps of the latest "GO" lookup, written only by its handler.
extern Timestamp LookupStart;
extern Timestamp LookupFinish;

// Handlers get the record as their context and ignore the sender.
void HostToAddressClick(MainForm* self, QObject* sender);
void AddressToHostClick(MainForm* self, QObject* sender);
void MyIpClick(MainForm* self, QObject* sender);
void AddressListDblClick(MainForm* self, QObject* sender);
void HelpMenuClick(MainForm* self, QObject* sender);

std::string HostByAddress(const std::string& address);

// Replaces the clipboard's text in one step, or empties it for an empty
// text. True once the toolkit has taken the text; it is not read back.
bool PutTextOnClipboard(const std::string& text);

#endif
