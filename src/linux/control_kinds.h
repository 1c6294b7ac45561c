// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the kinds of control the shared handlers name, as Qt widgets.
#ifndef TERVALO_CONTROL_KINDS_H
#define TERVALO_CONTROL_KINDS_H

class ApplicationObject;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

using Form = QWidget;
using Label = QLabel;
using Button = QPushButton;
using EditField = QLineEdit;
using ListBox = QListWidget;
using Memo = QPlainTextEdit;
using MenuBar = QMenuBar;
// What raised an event.
using Sender = QObject;

#endif
