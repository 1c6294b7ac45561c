// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the four controls the lookup handlers use, as real widgets
// outside any window, with the texts the main window starts with.
#ifndef TERVALO_TESTS_LOOKUP_FIXTURE_H
#define TERVALO_TESTS_LOOKUP_FIXTURE_H

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <memory>

#include "list_fixture.h"
#include "main_form.h"

// The sandbox variant run-in-sandbox set up; empty for the plain one.
inline QString SandboxVariant() {
    return qEnvironmentVariable("TERVALO_SANDBOX_VARIANT");
}

struct LookupFixture {
    std::unique_ptr<QLineEdit> host = std::make_unique<QLineEdit>(QStringLiteral("localhost"));
    std::unique_ptr<QLineEdit> address = std::make_unique<QLineEdit>(QStringLiteral("127.0.0.1"));
    std::unique_ptr<QLabel> elapsed = std::make_unique<QLabel>(QStringLiteral("0000"));
    std::unique_ptr<QListWidget> list = std::make_unique<QListWidget>();
    MainForm form;

    LookupFixture() {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        form.HostEdit = host.get();
        form.AddressEdit = address.get();
        form.ElapsedLabel = elapsed.get();
        form.AddressList = list.get();
    }

    QStringList Lines() const { return ListLines(list.get()); }
    QList<int> SelectedRows() const { return ::SelectedRows(list.get()); }

    // Lines of an earlier run, the last one selected.
    void FillList() {
        list->addItems({QStringLiteral("203.0.113.1"), QStringLiteral("203.0.113.2"),
                        QStringLiteral("203.0.113.3")});
        list->setCurrentRow(2);
    }
};

#endif
