// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what a list box holds, as the Qt tests of every group read it.
#ifndef TERVALO_TESTS_LIST_FIXTURE_H
#define TERVALO_TESTS_LIST_FIXTURE_H

#include <QList>
#include <QListWidget>
#include <QStringList>

// Its lines, top to bottom.
inline QStringList ListLines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// The numbers of its selected lines, from 0, top to bottom.
inline QList<int> SelectedRows(const QListWidget* list) {
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected()) {
            rows << i;
        }
    }
    return rows;
}

#endif
