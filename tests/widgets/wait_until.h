// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: waiting in the widget tests for a state the event loop brings.
//
// Qt 6.8's QTRY_VERIFY and QTRY_COMPARE narrow their own milliseconds count
// to int inside the expansion, which -Wconversion rejects in every test that
// uses them, whatever the timeout's type. These wait as long (five seconds,
// QTest::qWaitFor's default on Qt 6.4 and 6.8) and then check with QVERIFY and
// QCOMPARE, so the expression stays ours and keeps every warning.
#ifndef TERVALO_TESTS_WAIT_UNTIL_H
#define TERVALO_TESTS_WAIT_UNTIL_H

#include <QTest>

#define WAIT_VERIFY(expr)                                                            \
    do {                                                                             \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(expr); })); \
        QVERIFY(expr);                                                               \
    } while (false)

#define WAIT_COMPARE(actual, expected)                                              \
    do {                                                                            \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); })); \
        QCOMPARE(actual, expected);                                                 \
    } while (false)

#endif
