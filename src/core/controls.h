// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the control operations the handlers use. Each platform's window
// layer implements them over its own controls (control_kinds.h names them).
// Texts are UTF-8 on both sides of every operation.
#ifndef TERVALO_CONTROLS_H
#define TERVALO_CONTROLS_H

#include <string>
#include <vector>

#include "control_kinds.h"

// An edit field's whole text.
std::string TextOf(const EditField* edit);
// Replaces the field's text whole; the field shows it from its beginning.
void SetText(EditField* edit, const std::string& text);
// A label is re-fitted to its text each time the text changes.
void SetText(Label* label, const std::string& text);

void ClearLines(ListBox* list);
// The first line added to an empty list is also selected.
void AddLine(ListBox* list, const std::string& line);
// The same for several lines in their order, in one step.
void AddLines(ListBox* list, const std::vector<std::string>& lines);
// The text of the current line (the one with the focus rectangle); empty
// when there is none.
std::string CurrentLineText(const ListBox* list);

// Makes a form visible, brings it to the front and gives it the focus.
void ShowForm(Form* form);

// Replaces the clipboard's contents with one plain-text item, or empties the
// clipboard for an empty text. True when the clipboard took the text.
bool PutTextOnClipboard(const std::string& text);

#endif
