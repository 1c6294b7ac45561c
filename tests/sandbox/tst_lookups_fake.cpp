// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the lookup handlers over a stand-in resolver, for what the real
// one cannot be made to do: an answer without addresses and an unreadable
// local host name.
#include <QtTest>

#include "fake_resolver.h"
#include "lookup_fixture.h"

class TestLookupsFake : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Fake = FakeResolver{}; }

    void answerWithoutAddresses() {
        LookupFixture f;
        f.address->setText(QStringLiteral("203.0.113.250"));
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(Fake.asked, std::vector<std::string>{"localhost"});
        QCOMPARE(f.address->text(), QStringLiteral("203.0.113.250"));
        QCOMPARE(f.elapsed->text(), QStringLiteral("0"));

        f.FillList();
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.list->count(), 0);
    }

    void localHostNameUnreadable() {
        Fake.addresses = {Ipv4Address{{192, 0, 2, 1}}};
        Fake.localHostName.reset();
        LookupFixture f;
        f.FillList();
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.list->count(), 0);
        QVERIFY(Fake.asked.empty());
    }
};

QTEST_MAIN(TestLookupsFake)
#include "tst_lookups_fake.moc"
