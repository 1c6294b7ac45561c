// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the three lookup handlers against the real system resolver, run
// inside run-in-sandbox (fixture hosts file, dnsmasq on 127.0.0.1, veth
// interfaces with documentation addresses).
#include <netdb.h>
#include <sys/socket.h>

#include <cmath>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "lookup_fixture.h"
#include "resolver.h"

namespace {

// The sandbox's interfaces, in getifaddrs' order; loopback is left out.
const QStringList kOwnAddresses = {QStringLiteral("198.51.100.10"), QStringLiteral("192.0.2.10"),
                                   QStringLiteral("192.0.2.11")};
// What a failed forward lookup must leave in place.
const QString kEarlierAnswer = QStringLiteral("203.0.113.250");
// Put into a field before a call, so that a field the handler emptied or filled can be told from
// one it never wrote.
const QString kUntouched = QStringLiteral("untouched");

// Accepts "0" to "59" without a leading zero. The fixture's starting text "0000" does not match,
// so a match also shows that the handler wrote the label.
bool IsElapsedText(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^(0|[1-5]?[0-9])$"));
    return digits.match(text).hasMatch();
}

// One query to one server: options timeout times attempts, in seconds.
double ResolverTimeOut() {
    // With "options timeout:1 attempts:2" this gives 2.0. A file that cannot be opened gives 0.0,
    // which deadServer refuses as a time-out.
    QFile file(QStringLiteral("/etc/resolv.conf"));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    const QString text = QString::fromLatin1(file.readAll());
    const auto option = [&](const char* name, int fallback) {
        // The word boundary keeps the name from matching inside a longer word, and the captured
        // digits are the value. An option that is not set falls back to the default passed in.
        const QRegularExpression pattern(QStringLiteral("\\b%1:(\\d+)").arg(QLatin1String(name)));
        const QRegularExpressionMatch match = pattern.match(text);
        return match.hasMatch() ? match.captured(1).toInt() : fallback;
    };
    // glibc's defaults: 5 s, 2 attempts.
    return double(option("timeout", 5) * option("attempts", 2));
}

QString Repeated(QChar c, int count) {
    return QString(count, c);
}

}  // namespace

// Each test function runs in one sandbox variant only; the others skip it.
#define SANDBOX_VARIANT(name)                                                   \
    do {                                                                        \
        if (SandboxVariant() != QLatin1String(name)) {                          \
            QSKIP("runs in the sandbox variant \"" name "\" (run-in-sandbox)"); \
        }                                                                       \
    } while (false)

// Drives the handlers through the widgets of a LookupFixture that each test function builds for
// itself. LookupStart and LookupFinish are not part of the fixture and outlive it, so tests that
// check them set them first. Functions ending in _data supply the rows for the function of the
// same name, which Qt Test runs once a row.
class TestLookups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A skip here skips the whole class, so without the sandbox no lookup reaches the
        // machine's own resolver.
        if (SandboxVariant().isEmpty()) {
            QSKIP("needs the DNS sandbox: tests/sandbox/run-in-sandbox tst_lookups");
        }
    }

    // The rows compare whole lists, so a resolver layer that sorted, dropped duplicates or
    // reported a missing IPv4 address as an entry would fail.
    void resolverKeepsOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("hosts file order")
            << "ordered.test" << QStringList{"203.0.113.5", "192.0.2.20"};
        QTest::newRow("duplicate kept")
            << "twice.test" << QStringList{"203.0.113.7", "203.0.113.7"};
        QTest::newRow("dns, several")
            << "multi.test" << QStringList{"203.0.113.31", "198.51.100.32", "192.0.2.33"};
        QTest::newRow("ipv6 only") << "v6only.test" << QStringList{};
        QTest::newRow("own name") << "tervalo-box" << kOwnAddresses;
    }
    // The resolver layer hands on every address as the resolver gives it.
    void resolverKeepsOrder() {
        // The macro's QSKIP returns from the function it stands in, so it has to come first in the
        // test function itself, before any lookup.
        SANDBOX_VARIANT("default");
        QFETCH(QString, name);
        QFETCH(QStringList, addresses);
        QStringList got;
        for (const Ipv4Address& address : HostAddresses(name.toStdString())) {
            got << QString::fromStdString(AddressText(address));
        }
        QCOMPARE(got, addresses);
    }

    // Guards the fixture: getaddrinfo's RFC 6724 sorting answers another
    // address first, so the "first of several" cases mean something.
    void fixtureResortsForGetaddrinfo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::newRow("hosts file") << "ordered.test"
                                    << "192.0.2.20";
        QTest::newRow("dns") << "multi.test"
                             << "198.51.100.32";
    }
    void fixtureResortsForGetaddrinfo() {
        SANDBOX_VARIANT("default");
        QFETCH(QString, name);
        QFETCH(QString, first);
        addrinfo hints{};
        // IPv4 only, as in the resolver layer's addresses. Naming one socket type avoids a
        // separate entry for each type of the same address.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* result = nullptr;
        QCOMPARE(getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &result), 0);
        char text[NI_MAXHOST] = {};
        getnameinfo(result->ai_addr, result->ai_addrlen, text, sizeof text, nullptr, 0,
                    NI_NUMERICHOST);
        // Freed before the comparison, because a failing QCOMPARE returns at once and would leave
        // the list allocated.
        freeaddrinfo(result);
        QCOMPARE(QString::fromLatin1(text), first);
    }

    void hostToAddress_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("address");  // empty: AddressEdit keeps its text
        // Stands for a lookup that fails: hostToAddress then expects the earlier answer to be
        // still in the field.
        const QString none;
        QTest::newRow("first of several, hosts order") << "ordered.test"
                                                       << "203.0.113.5";
        QTest::newRow("dns name") << "one.test"
                                  << "198.51.100.21";
        QTest::newRow("first of several, dns") << "multi.test"
                                               << "203.0.113.31";
        QTest::newRow("localhost") << "localhost"
                                   << "127.0.0.1";
        QTest::newRow("dotted address") << "198.51.100.77"
                                        << "198.51.100.77";
        QTest::newRow("empty: the computer's first address") << "" << kOwnAddresses.first();
        // Not the hosts file's 127.0.1.1.
        QTest::newRow("own name") << "tervalo-box" << kOwnAddresses.first();
        // The own name has to be recognised whatever its case, and then answers with the first
        // interface address.
        QTest::newRow("own name, other case") << "TerValo-BOX" << kOwnAddresses.first();
        QTest::newRow("cyrillic, in hosts") << "хост.test"
                                            << "203.0.113.8";
        QTest::newRow("cyrillic, unknown") << "пример.test" << none;
        QTest::newRow("does not resolve") << "nowhere.test" << none;
        QTest::newRow("ipv6 only") << "v6only.test" << none;
        // This row and the next two show that spaces are not trimmed: "one.test" and "localhost"
        // resolve, but the same names with a space do not.
        QTest::newRow("leading space") << " one.test" << none;
        QTest::newRow("trailing space") << "one.test " << none;
        QTest::newRow("space, hosts file") << "localhost " << none;
        // The NUL is appended as a QChar because a plain C string would end at it. Text after a
        // NUL must not be cut off silently, or "one.test" would resolve here.
        QTest::newRow("embedded nul") << QStringLiteral("one.test") + QChar(0) + "x" << none;
        QTest::newRow("nul after own name") << QStringLiteral("tervalo-box") + QChar(0) << none;
        // Four 63-character labels: 255 characters.
        const QString label63 = Repeated('a', 63);
        // 4 x 63 letters and 3 dots. Each label is valid, but as a DNS message encodes it the name
        // takes 4 x 64 + 1 = 257 bytes, over the limit of 255.
        QTest::newRow("255-character name")
            << QStringList{label63, label63, label63, label63}.join('.') << none;
        // One character over DNS's limit of 63 for a label, in a name that is otherwise short
        // enough.
        QTest::newRow("64-character label") << Repeated('b', 64) + ".test" << none;
        // The field keeps 32,767 characters of it (QLineEdit's maxLength).
        QTest::newRow("64 KiB pasted") << Repeated('c', 65536) << none;
        QTest::newRow("64 KiB of spaces") << Repeated(' ', 65536) << none;
    }
    // Runs one forward lookup a row and checks everything the handler may touch: the answer, the
    // elapsed text and both times. The host field and the list have to stay as they were.
    void hostToAddress() {
        SANDBOX_VARIANT("default");
        QFETCH(QString, host);
        QFETCH(QString, address);
        LookupFixture f;
        f.host->setText(host);
        // Makes sure the field really holds the row's text, NULs and spaces included, cut only at
        // maxLength. Otherwise the row would test some other input.
        QCOMPARE(f.host->text(), host.left(f.host->maxLength()));
        f.address->setText(kEarlierAnswer);
        // Both times start at zero, so the checks below can pass only if this lookup set them.
        LookupStart = LookupFinish = 0.0;

        HostToAddressClick(&f.form, nullptr);

        // An empty column means failure, and failure must leave the text set above rather than
        // clear the field.
        QCOMPARE(f.address->text(), address.isEmpty() ? kEarlierAnswer : address);
        QCOMPARE(f.host->text(), host.left(f.host->maxLength()));
        QVERIFY2(IsElapsedText(f.elapsed->text()), qPrintable(f.elapsed->text()));
        QVERIFY(LookupStart > 0.0);
        QVERIFY(LookupFinish >= LookupStart);
        QVERIFY(f.list->count() == 0);
    }

    // The empty field asks for the local computer: the same text as the first
    // line of "MY IP".
    void emptyHostIsFirstMyIpLine() {
        SANDBOX_VARIANT("default");
        // Both handlers write to the same fixture but to different controls, so the two answers
        // can be compared directly afterwards.
        LookupFixture f;
        f.host->clear();
        HostToAddressClick(&f.form, nullptr);
        MyIpClick(&f.form, nullptr);
        QVERIFY(f.list->count() > 0);
        QCOMPARE(f.address->text(), f.list->item(0)->text());
    }

    // The earlier answer comes from a real successful lookup here, not from text the test put in
    // the field.
    void failedLookupKeepsEarlierAnswer() {
        SANDBOX_VARIANT("default");
        LookupFixture f;
        f.host->setText(QStringLiteral("one.test"));
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), QStringLiteral("198.51.100.21"));
        // Reset so that the "0" expected below can come only from the second lookup, as the first
        // one wrote the label too.
        f.elapsed->setText(QStringLiteral("0000"));

        f.host->setText(QStringLiteral("nowhere.test"));
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), QStringLiteral("198.51.100.21"));
        // The failed lookup's own time, well under a second from dnsmasq.
        QCOMPARE(f.elapsed->text(), QStringLiteral("0"));
    }

    void addressToHost_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");  // empty: HostEdit emptied
        // A failed reverse lookup empties its field, unlike a failed forward lookup, which keeps
        // the old text.
        const QString none;
        QTest::newRow("dns") << "198.51.100.21"
                             << "one.test";
        QTest::newRow("dns, ptr only") << "198.51.100.9"
                                       << "ptronly.test";
        QTest::newRow("hosts file") << "203.0.113.5"
                                    << "ordered.test";
        QTest::newRow("localhost") << "127.0.0.1"
                                   << "localhost";
        // In inet_addr's short forms the last number fills all the remaining bytes, so the 1 in
        // "127.1" becomes 0.0.1.
        QTest::newRow("short form") << "127.1"
                                    << "localhost";
        QTest::newRow("hex form") << "0x7f.0.0.1"
                                  << "localhost";
        QTest::newRow("not found") << "203.0.113.99" << none;
        QTest::newRow("ipv6 text") << "2001:db8::6"
                                   << "broadcasthost";
        // Text that is not an address is looked up as 255.255.255.255.
        QTest::newRow("255.255.255.255") << "255.255.255.255"
                                         << "broadcasthost";
        QTest::newRow("empty") << ""
                               << "broadcasthost";
        QTest::newRow("abc") << "abc"
                             << "broadcasthost";
        // 256 does not fit the last byte, so the whole text is refused rather than wrapped to
        // 1.2.3.0.
        QTest::newRow("1.2.3.256") << "1.2.3.256"
                                   << "broadcasthost";
        QTest::newRow("leading space") << " 198.51.100.21"
                                       << "broadcasthost";
        // inet_addr ends the number at white space.
        QTest::newRow("trailing space") << "198.51.100.21 "
                                        << "one.test";
        // Differs from the row above: white space ends the address, but a NUL makes the whole text
        // no address, although a C string would stop at it.
        QTest::newRow("embedded nul")
            << QStringLiteral("198.51.100.21") + QChar(0) << "broadcasthost";
        QTest::newRow("cyrillic") << "адрес"
                                  << "broadcasthost";
        // The field keeps 32,767 of the ones, which as a single number is far beyond 32 bits, so
        // the text is no address.
        QTest::newRow("64 KiB pasted") << Repeated('1', 65536) << "broadcasthost";
    }
    void addressToHost() {
        SANDBOX_VARIANT("default");
        QFETCH(QString, address);
        QFETCH(QString, host);
        LookupFixture f;
        f.address->setText(address);
        // Without this text in the field, the "not found" row could not show that the handler
        // emptied it.
        f.host->setText(kUntouched);
        LookupStart = LookupFinish = 0.0;

        AddressToHostClick(&f.form, nullptr);

        QCOMPARE(f.host->text(), host);
        // The address stays as typed: a short form such as "127.1" is not rewritten to its dotted
        // form.
        QCOMPARE(f.address->text(), address.left(f.address->maxLength()));
        QVERIFY2(IsElapsedText(f.elapsed->text()), qPrintable(f.elapsed->text()));
        QVERIFY(LookupStart > 0.0);
        QVERIFY(LookupFinish >= LookupStart);
    }

    // One set of lines each time, the first selected, nothing else touched.
    void myIpTwice() {
        SANDBOX_VARIANT("default");
        LookupFixture f;
        f.FillList();
        f.host->setText(kUntouched);
        f.address->setText(kEarlierAnswer);
        f.elapsed->setText(QStringLiteral("17"));
        // Arbitrary times that no lookup would produce. They have to survive, as "MY IP" is not
        // timed and leaves the elapsed label alone too.
        LookupStart = 1.5;
        LookupFinish = 2.5;

        // The first run has to replace the three lines from FillList, and the second its own
        // three. A handler that appended would show six lines.
        for (int run = 0; run < 2; ++run) {
            MyIpClick(&f.form, nullptr);
            QCOMPARE(f.Lines(), kOwnAddresses);
            QCOMPARE(f.list->currentRow(), 0);
            // The list allows several selected lines, so the current row alone would not show that
            // the earlier selection is gone.
            QCOMPARE(f.SelectedRows(), QList<int>{0});
            // The user moves on before the next run.
            f.list->setCurrentRow(2);
        }
        QCOMPARE(f.host->text(), kUntouched);
        QCOMPARE(f.address->text(), kEarlierAnswer);
        QCOMPARE(f.elapsed->text(), QStringLiteral("17"));
        QCOMPARE(LookupStart, 1.5);
        QCOMPARE(LookupFinish, 2.5);
    }

    void loopbackOnly() {
        SANDBOX_VARIANT("loopback");
        LookupFixture f;
        f.FillList();
        MyIpClick(&f.form, nullptr);
        // Loopback appears only when there is no other interface; in the default variant the same
        // call leaves it out.
        QCOMPARE(f.Lines(), QStringList{"127.0.0.1"});
        QCOMPARE(f.SelectedRows(), QList<int>{0});

        // The empty host field follows the same rule as the list, so it too falls back to
        // loopback.
        f.host->clear();
        f.address->setText(kEarlierAnswer);
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), QStringLiteral("127.0.0.1"));
        // Names from the hosts file do not need an interface to resolve.
        f.host->setText(QStringLiteral("ordered.test"));
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), QStringLiteral("203.0.113.5"));
    }

    // The name server drops every query: each lookup waits out the
    // resolver's time-out, no more, and fails silently.
    void deadServer() {
        SANDBOX_VARIANT("deadserver");
        const double timeOut = ResolverTimeOut();
        // Zero means the file could not be read, and glibc's defaults come to 5 x 2 = 10, so the
        // file has to set a shorter time-out of its own.
        QVERIFY2(timeOut > 0.0 && timeOut < 10.0, "no time-out in /etc/resolv.conf");
        LookupFixture f;
        QElapsedTimer timer;
        f.host->setText(QStringLiteral("one.test"));
        f.address->setText(kEarlierAnswer);
        timer.start();
        HostToAddressClick(&f.form, nullptr);
        // Read straight after the call, so that the comparisons below do not count towards the
        // wait.
        const double forward = double(timer.nsecsElapsed()) / 1e9;
        QCOMPARE(f.address->text(), kEarlierAnswer);
        // The label shows whole seconds, so a time-out of 2.0 s has to read "2".
        QCOMPARE(f.elapsed->text(), QString::number(int(timeOut)));

        // Clears the forward lookup's result, since the reverse lookup is expected to write the
        // very same text.
        f.elapsed->setText(QStringLiteral("0000"));
        f.address->setText(QStringLiteral("198.51.100.21"));
        timer.start();
        AddressToHostClick(&f.form, nullptr);
        const double reverse = double(timer.nsecsElapsed()) / 1e9;
        // The field still held "one.test" from the forward lookup, so an empty text shows that the
        // failed reverse lookup cleared it.
        QCOMPARE(f.host->text(), QString());
        QCOMPARE(f.elapsed->text(), QString::number(int(timeOut)));
        for (const double wait : {forward, reverse}) {
            // The margin works both ways: for a time-out of 2 s, 1.9 to 2.1 s passes. Giving up
            // early fails, and so does one more attempt, which would add at least a second.
            QVERIFY2(
                std::abs(wait - timeOut) <= 0.1,
                qPrintable(
                    QStringLiteral("waited %1 s for a time-out of %2 s").arg(wait).arg(timeOut)));
        }

        // The hosts file and the interfaces still answer, without the wait.
        f.host->setText(QStringLiteral("ordered.test"));
        timer.start();
        HostToAddressClick(&f.form, nullptr);
        // In milliseconds, far below the shortest time-out of one second, so a query to the dead
        // server on the way would show.
        QVERIFY(timer.elapsed() < 100);
        QCOMPARE(f.address->text(), QStringLiteral("203.0.113.5"));
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.Lines(), kOwnAddresses);
    }

    // The host name does not fit a 64-byte buffer with its terminating zero.
    void longHostName() {
        SANDBOX_VARIANT("longname");
        // Checks the sandbox first: 64 characters and the terminating zero need 65 bytes. With a
        // shorter name the test would show nothing.
        QCOMPARE(QSysInfo::machineHostName().size(), 64);
        LookupFixture f;
        // The three earlier lines have to go even though no address can be listed, so the list
        // ends up empty rather than stale.
        f.FillList();
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.list->count(), 0);
        // Runs again from an empty list, to show that the failure repeats and leaves no lines
        // behind.
        MyIpClick(&f.form, nullptr);
        QCOMPARE(f.list->count(), 0);
    }
};

// Creates the application object before any test function runs, which the fixture's widgets need.
// The moc file comes after it because the class is declared in this source file and not in a
// header.
QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
