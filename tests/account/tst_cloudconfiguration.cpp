#include "account/cloudconfiguration.h"
#include "account/tokenstore.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

using namespace CorvantisAccount;

class TestCloudConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void endpoints_data();
    void endpoints();
    void identityFromEnvironment();
    void serverOrigin_data();
    void serverOrigin();
    void tokensOfAnotherServerAreKeptApart();
};

void TestCloudConfiguration::endpoints_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value pairs
    QTest::addColumn<QString>("serverOrigin");
    QTest::addColumn<QString>("auth");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("sync");

    QTest::newRow("built-in service") << QStringList() << QString() << "https://auth.corvantis.com"
                                      << "https://api.corvantis.com/account/v1"
                                      << "https://api.corvantis.com/zimbrel/v1";
    QTest::newRow("server origin gives all three") << QStringList() << "http://127.0.0.1:8080"
                                                   << "http://127.0.0.1:8080"
                                                   << "http://127.0.0.1:8080/account/v1"
                                                   << "http://127.0.0.1:8080/zimbrel/v1";
    QTest::newRow("environment wins over the server origin")
        << QStringList{"AUTH_BASE_URL=https://auth.test", "SYNC_API_URL=https://sync.test/v9"}
        << "https://cloud.example.org"
        << "https://auth.test"
        << "https://cloud.example.org/account/v1"
        << "https://sync.test/v9";
    QTest::newRow("environment wins over the built-in")
        << QStringList{"ACCOUNT_API_URL=http://localhost:1/acc"} << QString() << "https://auth.corvantis.com"
        << "http://localhost:1/acc"
        << "https://api.corvantis.com/zimbrel/v1";
    QTest::newRow("empty variable counts as unset")
        << QStringList{"AUTH_BASE_URL=", "ACCOUNT_API_URL=", "SYNC_API_URL="} << "https://cloud.example.org"
        << "https://cloud.example.org"
        << "https://cloud.example.org/account/v1"
        << "https://cloud.example.org/zimbrel/v1";
    QTest::newRow("environment taken verbatim, not trimmed")
        << QStringList{"AUTH_BASE_URL= https://auth.test/ "} << QString() << " https://auth.test/ "
        << "https://api.corvantis.com/account/v1"
        << "https://api.corvantis.com/zimbrel/v1";
}

void TestCloudConfiguration::endpoints()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, serverOrigin);
    QProcessEnvironment variables;
    for (const QString &pair : environment)
        variables.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));

    const CloudConfiguration configuration =
        resolveCloudConfiguration(variables, serverOrigin, QStringLiteral("1.0.5"));
    QTEST(configuration.client.authBaseUrl, "auth");
    QTEST(configuration.client.accountApiUrl, "account");
    QTEST(configuration.syncApiUrl, "sync");
}

void TestCloudConfiguration::identityFromEnvironment()
{
    QProcessEnvironment variables;
    const ClientConfig defaults = resolveCloudConfiguration(variables, {}, QStringLiteral("1.0.5")).client;
    QCOMPARE(defaults.realmSlug, QStringLiteral("corvantis"));
    QCOMPARE(defaults.appName, QStringLiteral("Corvantis Zimbrel"));
    QCOMPARE(defaults.appVersion, QStringLiteral("1.0.5"));
    QVERIFY(defaults.platform.isEmpty());
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    QVERIFY2(hex32.match(defaults.clientId).hasMatch(), qPrintable(defaults.clientId));
    QVERIFY(defaults.portalUrl.startsWith(QLatin1String("https://")));

    variables.insert(QStringLiteral("AUTH_REALM_SLUG"), QStringLiteral("staging"));
    variables.insert(QStringLiteral("AUTH_CLIENT_ID"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    variables.insert(QStringLiteral("ACCOUNT_PORTAL_URL"), QStringLiteral("https://portal.test"));
    const ClientConfig chosen =
        resolveCloudConfiguration(variables, QStringLiteral("https://cloud.example.org"), {}).client;
    QCOMPARE(chosen.realmSlug, QStringLiteral("staging"));
    QCOMPARE(chosen.clientId, QStringLiteral("0123456789abcdef0123456789abcdef"));
    QCOMPARE(chosen.portalUrl, QStringLiteral("https://portal.test"));
}

void TestCloudConfiguration::serverOrigin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("origin"); // empty: refused

    QTest::newRow("https host") << "https://cloud.example.org"
                                << "https://cloud.example.org";
    QTest::newRow("http with port") << "http://127.0.0.1:8080"
                                    << "http://127.0.0.1:8080";
    QTest::newRow("trailing slash dropped") << "https://cloud.example.org/"
                                            << "https://cloud.example.org";
    QTest::newRow("upper-case host lowered") << "HTTPS://Cloud.Example.ORG"
                                             << "https://cloud.example.org";
    QTest::newRow("ipv6 loopback") << "http://[::1]:9000"
                                   << "http://[::1]:9000";
    QTest::newRow("path would be lost") << "https://cloud.example.org/zimbrel" << QString();
    QTest::newRow("query") << "https://cloud.example.org?x=1" << QString();
    QTest::newRow("fragment") << "https://cloud.example.org#top" << QString();
    QTest::newRow("user name would leak") << "https://me:secret@cloud.example.org" << QString();
    QTest::newRow("other scheme") << "ftp://cloud.example.org" << QString();
    QTest::newRow("no scheme") << "cloud.example.org" << QString();
    QTest::newRow("no host") << "https://" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("blank inside") << "https://cloud example.org" << QString();
}

void TestCloudConfiguration::serverOrigin()
{
    QFETCH(QString, text);
    QFETCH(QString, origin);
    const std::optional<QString> normalized = normalizedServerOrigin(text);
    QCOMPARE(normalized.value_or(QString()), origin);
}

void TestCloudConfiguration::tokensOfAnotherServerAreKeptApart()
{
    const QProcessEnvironment none;
    const ClientConfig builtIn = resolveCloudConfiguration(none, {}, {}).client;
    const ClientConfig selfHosted =
        resolveCloudConfiguration(none, QStringLiteral("https://cloud.example.org"), {}).client;
    QCOMPARE(tokenStoreScope(builtIn), builtIn.appId);
    QVERIFY(tokenStoreScope(selfHosted) != tokenStoreScope(builtIn));
    QVERIFY(tokenStoreScope(selfHosted).contains(QLatin1String("cloud.example.org")));
}

QTEST_GUILESS_MAIN(TestCloudConfiguration)
#include "tst_cloudconfiguration.moc"
