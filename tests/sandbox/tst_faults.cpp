// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the lookups when the environment is at fault, inside run-in-sandbox
// on the normal build: broken hosts lines of nsswitch.conf (a crash in glibc
// 2.36 that the sanitizer build's allocator hides), a DNS answer too large for
// one UDP packet and the first buffer, and a hosts file with a huge line.
// The sandbox's own nsswitch.conf and hosts are rewritten case by case.
#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netdb.h>
#include <resolv.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "lookup_fixture.h"
#include "resolver.h"
#include "resolver_glibc.h"

namespace {

const char* const kNsswitchConf = "/etc/nsswitch.conf";
const char* const kHosts = "/etc/hosts";
const QString kEarlierAnswer = QStringLiteral("203.0.113.250");

// The sandbox mounts its own copies over these; this test writes them, so it
// makes sure it never writes the system's own.
bool IsSandboxCopy(const char* path) {
    struct stat file = {};
    struct stat etc = {};
    return stat(path, &file) == 0 && stat("/etc", &etc) == 0 && file.st_dev != etc.st_dev;
}

QByteArray ReadFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// In place, so the sandbox's mount stays.
bool WriteFile(const char* path, const QByteArray& text) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

std::string First(const std::string& name) {
    const std::vector<Ipv4Address> addresses = HostAddresses(name);
    return addresses.empty() ? "-" : AddressText(addresses.front());
}

std::string NameOf(const char* address) {
    const std::string name = HostName(ParseAddress(address));
    return name.empty() ? "-" : name;
}

// Runs `work` in a child process, so that a crash fails the case rather than
// ending the test: what the child printed, or how it ended. The child starts
// from the test's own heap, where the crash shows; a small program of its own
// may find zeros past the end of glibc's list and go on.
QString InChild(const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return QStringLiteral("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        // The test library's crash handler would print a stack trace.
        for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
            signal(fault, SIG_DFL);
        }
        close(pipeEnds[0]);
        const std::string out = work();
        const ssize_t written = write(pipeEnds[1], out.data(), out.size());
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    QByteArray out;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
        out.append(chunk, got);
    }
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return QStringLiteral("fork failed");
    }
    if (WIFSIGNALED(status)) {
        return QStringLiteral("killed by signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLatin1(strsignal(WTERMSIG(status))));
    }
    return QString::fromStdString(out.toStdString());
}

// "GO" both ways, for a name and an address each from the hosts file and
// from dnsmasq, as the handlers leave the fields: "-" where a forward lookup
// kept the earlier answer or a reverse lookup emptied the host field.
std::string FourLookups() {
    std::string out;
    LookupFixture f;
    for (const char* name : {"ordered.test", "one.test"}) {
        f.host->setText(QString::fromLatin1(name));
        f.address->setText(kEarlierAnswer);
        HostToAddressClick(&f.form, nullptr);
        out += f.address->text() == kEarlierAnswer ? "-" : f.address->text().toStdString();
        out += ' ';
    }
    for (const char* address : {"203.0.113.5", "198.51.100.21"}) {
        f.address->setText(QString::fromLatin1(address));
        f.host->setText(QStringLiteral("untouched"));
        AddressToHostClick(&f.form, nullptr);
        out += f.host->text().isEmpty() ? "-" : f.host->text().toStdString();
        out += ' ';
    }
    return out;
}

QString Expected(bool files, bool dns) {
    return QStringLiteral("%1 %2 %3 %4 ")
        .arg(files ? "203.0.113.5" : "-", dns ? "198.51.100.21" : "-", files ? "ordered.test" : "-",
             dns ? "one.test" : "-");
}

// The hosts file, with one line of `bytes` bytes for long.test and a line
// after it.
QByteArray WithLongLine(const QByteArray& hosts, int bytes) {
    QByteArray line = "203.0.113.60\tlong.test";
    for (int alias = 0; line.size() < bytes - 10; ++alias) {
        line += " a" + QByteArray::number(alias).rightJustified(7, '0');
    }
    return hosts + line + "\n203.0.113.61\tafter.test\n";
}

// The hosts file with `records` lines for many.test.
QByteArray WithManyRecords(const QByteArray& hosts, int records) {
    QByteArray lines = hosts;
    for (int i = 0; i < records; ++i) {
        lines += "198.18." + QByteArray::number(i / 256) + "." + QByteArray::number(i % 256) +
                 "\tmany.test\n";
    }
    return lines;
}

// How often the hosts file is opened while `work` runs, as inotify sees it.
// Each open is followed by its close: inotify folds identical events that
// follow each other into one.
int HostsOpensDuring(const std::function<void()>& work) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, kHosts, IN_OPEN | IN_CLOSE_NOWRITE) < 0) {
        return -1;
    }
    work();
    int opens = 0;
    alignas(inotify_event) char events[4096];
    ssize_t got = 0;
    while ((got = read(watch, events, sizeof events)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    return opens;
}

}  // namespace

class TestFaults : public QObject {
    Q_OBJECT

    QByteArray nsswitchConf_;
    QByteArray hosts_;

private Q_SLOTS:
    void initTestCase() {
        if (SandboxVariant() != QLatin1String("default")) {
            QSKIP("needs the DNS sandbox: tests/sandbox/run-in-sandbox tst_faults");
        }
        QVERIFY2(IsSandboxCopy(kNsswitchConf) && IsSandboxCopy(kHosts),
                 "the sandbox's nsswitch.conf and hosts are not mounted over /etc");
        nsswitchConf_ = ReadFile(kNsswitchConf);
        hosts_ = ReadFile(kHosts);
        QVERIFY(!nsswitchConf_.isEmpty() && !hosts_.isEmpty());
    }

    void cleanup() {
        QVERIFY(WriteFile(kNsswitchConf, nsswitchConf_));
        QVERIFY(WriteFile(kHosts, hosts_));
    }

    // glibc 2.36 crashes in gethostbyname2_r and gethostbyaddr_r on a hosts
    // line with no service; such a lookup must fail silently instead, and
    // every other line keep glibc's own answer.
    void hostsLine_data() {
        QTest::addColumn<QByteArray>("line");  // null: no nsswitch.conf at all
        QTest::addColumn<bool>("files");       // the hosts file answers
        QTest::addColumn<bool>("dns");         // dnsmasq answers
        QTest::newRow("empty") << QByteArray("hosts:\n") << false << false;
        QTest::newRow("bracket alone") << QByteArray("hosts: [\n") << false << false;
        QTest::newRow("action before the first service")
            << QByteArray("hosts: [NOTFOUND=return] files dns\n") << false << false;
        QTest::newRow("no colon") << QByteArray("hosts\n") << false << false;
        QTest::newRow("later empty line")
            << QByteArray("hosts: files dns\nhosts:\n") << false << false;

        QTest::newRow("files dns") << QByteArray("hosts:\tfiles\tdns\n") << true << true;
        QTest::newRow("action after a service")
            << QByteArray("hosts: files [NOTFOUND=return] dns\n") << true << false;
        QTest::newRow("dns first, return unless unavailable")
            << QByteArray("hosts: dns [!UNAVAIL=return] files\n") << false << true;
        QTest::newRow("files only") << QByteArray("hosts: files\n") << true << false;
        QTest::newRow("hash is a service name")
            << QByteArray("hosts: # files dns\n") << true << true;
        QTest::newRow("unknown service") << QByteArray("hosts: nosuch\n") << false << false;
        QTest::newRow("parse error") << QByteArray("hosts: files [\n") << false << false;
        // glibc's default for hosts is "files dns".
        QTest::newRow("no hosts line")
            << QByteArray("# hosts:\npasswd: files\nHOSTS:\n") << true << true;
        QTest::newRow("no file") << QByteArray() << true << true;
    }
    void hostsLine() {
        QFETCH(QByteArray, line);
        QFETCH(bool, files);
        QFETCH(bool, dns);
        const bool missing = line.isNull();
        QVERIFY(WriteFile(kNsswitchConf, line));
        const QByteArray hosts = hosts_;
        const QString got = InChild([&] {
            // Out of sight in a mount namespace of the child's own; without
            // resolv.conf glibc asks 127.0.0.1, where dnsmasq listens.
            if (missing && (unshare(CLONE_NEWNS) != 0 ||
                            mount("tervalo-etc", "/etc", "tmpfs", 0, "size=1m") != 0 ||
                            !WriteFile(kHosts, hosts))) {
                return std::string("cannot hide /etc: ") + strerror(errno);
            }
            return FourLookups();
        });
        QCOMPARE(got, Expected(files, dns));
    }

    // glibc reads nsswitch.conf again when it changes, and so does the guard.
    void hostsLineEditedWhileRunning() {
        const QString got = InChild([] {
            std::string out;
            for (const char* line : {"hosts: files dns\n", "hosts:\n", "hosts: files dns\n"}) {
                if (!WriteFile(kNsswitchConf, line)) {
                    return std::string("cannot write nsswitch.conf");
                }
                out += First("one.test") + " ";
            }
            return out;
        });
        QCOMPARE(got, QStringLiteral("198.51.100.21 - 198.51.100.21 "));
    }

    // 4,000 A records: more than a UDP answer holds without EDNS, so glibc
    // asks again over TCP, and more than the first buffer holds.
    void largeAnswerOverTcp() {
        std::vector<unsigned char> raw(65536);
        const int length =
            res_query("big.test", C_IN, T_A, raw.data(), static_cast<int>(raw.size()));
        QVERIFY2(length > 512, "the answer fits one UDP packet");
        ns_msg message{};
        ns_rr record{};
        QCOMPARE(ns_initparse(raw.data(), length, &message), 0);
        QCOMPARE(int(ns_msg_count(message, ns_s_an)), 4000);
        QCOMPARE(ns_parserr(&message, ns_s_an, 0, &record), 0);
        in_addr first{};
        std::memcpy(&first, ns_rr_rdata(record), sizeof first);
        const QString firstText = QString::fromLatin1(inet_ntoa(first));
        // The fixture's first is not the smallest: only the answer's own
        // order gives it (which end of the file dnsmasq starts from differs).
        QVERIFY2(firstText.startsWith(QStringLiteral("198.18.")), qPrintable(firstText));
        QVERIFY2(firstText != QStringLiteral("198.18.0.1"), "the answer is in ascending order");

        // The first buffer is too small, so the answer below took the
        // buffer's growth.
        std::vector<char> small(kFirstAnswerBuffer);
        hostent storage{};
        hostent* answer = nullptr;
        int error = 0;
        QCOMPARE(gethostbyname2_r("big.test", AF_INET, &storage, small.data(), small.size(),
                                  &answer, &error),
                 ERANGE);

        const std::vector<Ipv4Address> addresses = HostAddresses("big.test");
        QCOMPARE(int(addresses.size()), 4000);
        QCOMPARE(QString::fromStdString(AddressText(addresses.front())), firstText);
        LookupFixture f;
        f.host->setText(QStringLiteral("big.test"));
        HostToAddressClick(&f.form, nullptr);
        QCOMPARE(f.address->text(), firstText);
    }

    // glibc's files service needs the whole line in the buffer, for every
    // name it looks up in the file; the buffer grows up to 1 MiB.
    void longHostsLine_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("resolves");
        QTest::newRow("100 KB") << 100 * 1000 << true;
        QTest::newRow("2 MiB, beyond the largest buffer: silent failure") << (2 << 20) << false;
    }
    void longHostsLine() {
        QFETCH(int, bytes);
        QFETCH(bool, resolves);
        QVERIFY(WriteFile(kHosts, WithLongLine(hosts_, bytes)));
        const QString got = InChild([] {
            return First("long.test") + " " + First("after.test") + " " + First("one.test") + " " +
                   NameOf("203.0.113.60");
        });
        QCOMPARE(got, resolves ? QStringLiteral("203.0.113.60 203.0.113.61 198.51.100.21 long.test")
                               : QStringLiteral("- - - -"));
    }

    // An answer larger than the first buffer makes glibc read the hosts file
    // again at each doubling; a lookup after the first starts at the size
    // the last one needed, and reads it once, also for a smaller answer.
    void largeAnswerReadOnce() {
        QVERIFY(WriteFile(kHosts, WithManyRecords(hosts_, 1000)));
        const QString got = InChild([] {
            std::string out;
            for (const char* name : {"many.test", "many.test", "many.test", "ordered.test"}) {
                std::size_t addresses = 0;
                const int opens = HostsOpensDuring([&] { addresses = HostAddresses(name).size(); });
                out += std::to_string(addresses) + "/" + std::to_string(opens) + " ";
            }
            return out;
        });
        // The first lookup's count depends on the lookups of earlier cases.
        QCOMPARE(got.section(QLatin1Char(' '), 1), QStringLiteral("1000/1 1000/1 2/1 "));
        QVERIFY2(got.startsWith(QLatin1String("1000/")), qPrintable(got));
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
