// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the lookup handlers over a stand-in resolver, for what the real
// one cannot be made to do: an answer without addresses, an unreadable
// local host name and a sockets layer that does not start.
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
        // Released once for its start, on the failing path too.
        QCOMPARE(Fake.started, 1);
        QCOMPARE(Fake.released, 1);
    }

    // Each handler on its own failure path: the resolver is never asked,
    // nothing is released that did not start, and the fields end as they
    // do when a name does not resolve.
    void socketsDoNotStart() {
        Fake.socketsStart = false;
        Fake.addresses = {Ipv4Address{{192, 0, 2, 1}}};
        LookupFixture f;
        f.address->setText(QStringLiteral("203.0.113.250"));
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), QStringLiteral("203.0.113.250"));
        QCOMPARE(f.elapsed->text(), QStringLiteral("0"));

        f.elapsed->setText(QStringLiteral("0000"));
        AddressToHostClick(&f.form, nullptr);
        QCOMPARE(f.host->text(), QString());
        QCOMPARE(f.elapsed->text(), QStringLiteral("0"));

        f.FillList();
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.list->count(), 0);

        QVERIFY(Fake.asked.empty());
        QCOMPARE(Fake.released, 0);
    }

    // Every start is matched by one release, on success and failure alike.
    void everyStartReleased() {
        Fake.addresses = {Ipv4Address{{192, 0, 2, 1}}, Ipv4Address{{192, 0, 2, 2}}};
        LookupFixture f;
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), QStringLiteral("192.0.2.1"));
        AddressToHostClick(&f.form, nullptr);
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.Lines(),
                 QStringList({QStringLiteral("192.0.2.1"), QStringLiteral("192.0.2.2")}));
        QCOMPARE(f.SelectedRows(), QList<int>{0});
        QCOMPARE(Fake.started, 3);
        QCOMPARE(Fake.released, 3);
    }
};

QTEST_MAIN(TestLookupsFake)
#include "tst_lookups_fake.moc"
