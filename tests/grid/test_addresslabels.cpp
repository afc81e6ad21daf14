#include "grid/addresslabels.h"
#include "support/gridfeaturesharness.h"

#include <QTest>

// The local and active address labels.
class TestAddressLabels : public QObject
{
    Q_OBJECT

private slots:
    void serverPart_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("shown");
        QTest::newRow("http") << "http://www.example.org/a/b" << "www.example.org" << "www.example.org";
        QTest::newRow("upper-case scheme") << "HTTP://Example.org/x" << "Example.org" << "Example.org";
        QTest::newRow("https") << "https://secure.example.org/login" << "secure.example.org" << "secure.example.org";
        QTest::newRow("port") << "http://127.0.0.1:8080/page" << "127.0.0.1" << "127.0.0.1:8080";
        QTest::newRow("credentials") << "ftp://me:secret@files.test:21/x" << "files.test" << "files.test:21";
        QTest::newRow("no scheme") << "example.org/page" << "example.org" << "example.org";
        QTest::newRow("ipv6") << "http://[::1]:8080/" << "::1" << "[::1]:8080";
        QTest::newRow("about") << "about:blank" << "about" << "about:blank";
    }

    void serverPart()
    {
        QFETCH(QString, address);
        QTEST(AddressLabels::serverPart(address), "server");
        QTEST(AddressLabels::serverWithPort(address), "shown");
    }

    void localAddressSkipsLoopback()
    {
        const QHostAddress loop(QStringLiteral("127.0.1.1"));
        const QHostAddress lan(QStringLiteral("192.0.2.7"));
        const QHostAddress lan2(QStringLiteral("198.51.100.3"));
        QCOMPARE(AddressLabels::localIPAddress({loop}, {QHostAddress::LocalHost, lan}), QStringLiteral("192.0.2.7"));
        QCOMPARE(AddressLabels::localIPAddress({lan, lan2}, {}), QStringLiteral("198.51.100.3"));
        QCOMPARE(AddressLabels::localIPAddress({}, {}), QStringLiteral("Failed"));
        QCOMPARE(AddressLabels::localIPAddress({loop}, {QHostAddress::LocalHost}), QStringLiteral("127.0.1.1"));
    }

    void activeAddressLabel()
    {
        GridFeaturesHarness h;
        QCOMPARE(h.browserCommands()->activeIPClicked(), QStringLiteral("No Active Browser"));
        h.grid->openAddressInNewBrowser(QStringLiteral("http://127.0.0.1:9/x"), BrowserType::btNormal);
        QCOMPARE(h.browserCommands()->activeIPClicked(), QStringLiteral("127.0.0.1"));
        h.flags.connectionState = 0;
        QCOMPARE(h.browserCommands()->activeIPClicked(), QStringLiteral("Off Line"));
    }
};

QTEST_MAIN(TestAddressLabels)
#include "test_addresslabels.moc"
