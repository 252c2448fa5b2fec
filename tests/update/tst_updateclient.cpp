#include "downloadfolder.h"
#include "loopbackhttpserver.h"
#include "manifestjson.h"
#include "update/client.h"
#include "update/zimbrelupdateconfig.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

using namespace CorvantisUpdate;

namespace {

const QString shippedKey = QStringLiteral("linux-x64");

// What one check ended in: "available" (detail = the version), "up-to-date" or "failed" (detail =
// the message); "none" when nothing arrived in time, "several" when more than one signal came.
struct Outcome
{
    QString kind;
    QString detail;
    Artifact artifact;
};

Outcome runCheck(Client &client)
{
    QSignalSpy available(&client, &Client::updateAvailable);
    QSignalSpy upToDate(&client, &Client::upToDate);
    QSignalSpy failed(&client, &Client::checkFailed);
    client.check();
    const auto total = [&] {
        return available.size() + upToDate.size() + failed.size();
    };
    if (!QTest::qWaitFor([&] { return total() > 0; }, 20000))
        return {QStringLiteral("none"), {}, {}};
    if (total() > 1)
        return {QStringLiteral("several"), {}, {}};
    if (!available.isEmpty()) {
        const Artifact artifact = available.first().first().value<Artifact>();
        return {QStringLiteral("available"), artifact.version, artifact};
    }
    if (!upToDate.isEmpty())
        return {QStringLiteral("up-to-date"), {}, {}};
    return {QStringLiteral("failed"), failed.first().first().toString(), {}};
}

UpdateConfig configFor(const QUrl &base, const QString &currentVersion = QStringLiteral("1.0.5"))
{
    return {QStringLiteral("zimbrel"), QStringLiteral("stable"), base, currentVersion};
}

QByteArray oneArtifact(const QJsonObject &artifact, const QString &key = shippedKey)
{
    return ManifestJson::manifest(QJsonObject{{key, artifact}});
}

} // namespace

class TestUpdateClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void parseVersion_data();
    void parseVersion();
    void versionOrder_data();
    void versionOrder();
    void platformKey_data();
    void platformKey();
    void runningPlatformKey();
    void parseManifest_data();
    void parseManifest();
    void artifactFields();
    void releaseNotesAddress_data();
    void releaseNotesAddress();
    void manifestBaseUrl_data();
    void manifestBaseUrl();
    void updateUrlEnvironmentVariable();

    void checkServedFolder_data();
    void checkServedFolder();
    void configurationFailures_data();
    void configurationFailures();
    void twoQuickChecksSendOneRequest();
    void oversizedManifestIsRefused();
    void redirects_data();
    void redirects();

private:
    DownloadFolder m_folder;
    QString m_certificate;
    QString m_key;
};

void TestUpdateClient::initTestCase()
{
    QString error;
    QVERIFY2(m_folder.start(&error), qPrintable(error));
    m_certificate = QFINDTESTDATA("../fixtures/server/tls-cert.pem");
    m_key = QFINDTESTDATA("../fixtures/server/tls-key.pem");
    QVERIFY(!m_certificate.isEmpty() && !m_key.isEmpty());
    // The loopback HTTPS server's self-signed certificate is trusted in this process only.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(m_certificate));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TestUpdateClient::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Version>("expected");
    QTest::newRow("three parts") << QStringLiteral("1.0.10") << Version{1, 0, 10};
    QTest::newRow("one part") << QStringLiteral("2") << Version{2, 0, 0};
    QTest::newRow("two parts") << QStringLiteral("1.2") << Version{1, 2, 0};
    QTest::newRow("leading zeros") << QStringLiteral("01.002.3") << Version{1, 2, 3};
    QTest::newRow("pre-release suffix") << QStringLiteral("1.0.6-rc1") << Version{};
    QTest::newRow("four parts") << QStringLiteral("1.2.3.4") << Version{};
    QTest::newRow("empty") << QString() << Version{};
    QTest::newRow("empty part") << QStringLiteral("1..2") << Version{};
    QTest::newRow("trailing dot") << QStringLiteral("1.2.") << Version{};
    QTest::newRow("sign") << QStringLiteral("+1.0.0") << Version{};
    QTest::newRow("negative") << QStringLiteral("1.-1.0") << Version{};
    QTest::newRow("blank around") << QStringLiteral(" 1.0.0") << Version{};
    QTest::newRow("beyond 32 bits") << QStringLiteral("4294967297.0.0") << Version{};
}

void TestUpdateClient::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(Version, expected);
    QCOMPARE(Client::parseVersion(text), expected);
}

void TestUpdateClient::versionOrder_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");
    QTest::newRow("numeric, not text, patch") << QStringLiteral("1.0.5") << QStringLiteral("1.0.10");
    QTest::newRow("minor beats patch") << QStringLiteral("1.0.99") << QStringLiteral("1.1.0");
    QTest::newRow("major beats minor") << QStringLiteral("1.99.99") << QStringLiteral("2");
    QTest::newRow("unreadable is lowest") << QStringLiteral("1.0.6-rc1") << QStringLiteral("0.0.1");
}

void TestUpdateClient::versionOrder()
{
    QFETCH(QString, lower);
    QFETCH(QString, higher);
    QVERIFY(Client::parseVersion(lower) < Client::parseVersion(higher));
    QVERIFY(!(Client::parseVersion(higher) < Client::parseVersion(lower)));
    QVERIFY(Client::parseVersion(lower) != Client::parseVersion(higher));
}

void TestUpdateClient::platformKey_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows x86-64") << "winnt"
                                    << "x86_64"
                                    << "windows-x64";
    QTest::newRow("linux x86-64 is not offered the windows installer") << "linux"
                                                                       << "x86_64"
                                                                       << "linux-x64";
    QTest::newRow("linux arm64") << "linux"
                                 << "arm64"
                                 << "linux-arm64";
    QTest::newRow("macos apple silicon") << "darwin"
                                         << "arm64"
                                         << "macos-arm64";
    QTest::newRow("macos intel") << "darwin"
                                 << "x86_64"
                                 << "macos-x64";
    QTest::newRow("32-bit windows") << "winnt"
                                    << "i386"
                                    << "";
    QTest::newRow("windows on arm") << "winnt"
                                    << "arm64"
                                    << "";
    QTest::newRow("other system") << "freebsd"
                                  << "x86_64"
                                  << "";
    QTest::newRow("other architecture") << "linux"
                                        << "riscv64"
                                        << "";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << "";
}

void TestUpdateClient::platformKey()
{
    QFETCH(QString, system);
    QFETCH(QString, architecture);
    QFETCH(QString, expected);
    QCOMPARE(Client::platformKey(system, architecture), expected);
}

void TestUpdateClient::runningPlatformKey()
{
#if defined(Q_OS_LINUX) && defined(Q_PROCESSOR_X86_64)
    QCOMPARE(Client::platformKey(), QStringLiteral("linux-x64"));
    QCOMPARE(Client(configFor(m_folder.channelUrl())).effectivePlatformKey(), QStringLiteral("linux-x64"));
#else
    QSKIP("the running system's key is pinned on Linux x86-64 builds");
#endif
}

void TestUpdateClient::parseManifest_data()
{
    using namespace ManifestJson;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("keys");

    const QJsonObject good = artifact(QStringLiteral("1.0.6"));
    const auto document = [](const QJsonObject &root) {
        return QJsonDocument(root).toJson(QJsonDocument::Compact);
    };
    const QJsonObject root = QJsonDocument::fromJson(manifest(QJsonObject{{shippedKey, good}})).object();

    QJsonParseError jsonError;
    QJsonDocument::fromJson("{\"schema\": 1,", &jsonError);
    QTest::newRow("not JSON") << QByteArray("{\"schema\": 1,") << false
                              << QStringLiteral("JSON parse error: %1").arg(jsonError.errorString())
                              << QStringList();
    QTest::newRow("root is an array")
        << QByteArray("[1]") << false << "manifest root is not a JSON object" << QStringList();
    QTest::newRow("schema missing") << document(with(root, "schema", QJsonValue::Undefined)) << false
                                    << "missing or non-integer field: schema" << QStringList{shippedKey};
    QTest::newRow("schema as text") << document(with(root, "schema", "1")) << false
                                    << "missing or non-integer field: schema" << QStringList{shippedKey};
    QTest::newRow("schema fractional") << document(with(root, "schema", 1.5)) << false
                                       << "missing or non-integer field: schema" << QStringList{shippedKey};
    QTest::newRow("schema 2") << document(with(root, "schema", 2)) << false
                              << "unsupported manifest schema: 2 (expected 1)" << QStringList{shippedKey};
    QTest::newRow("first error stays")
        << document(with(with(root, "schema", 2), "app", QJsonValue::Undefined)) << false
        << "unsupported manifest schema: 2 (expected 1)" << QStringList{shippedKey};
    QTest::newRow("app missing") << document(with(root, "app", QJsonValue::Undefined)) << false
                                 << "missing or non-string field: app" << QStringList{shippedKey};
    QTest::newRow("channel not text") << document(with(root, "channel", 7)) << false
                                      << "missing or non-string field: channel" << QStringList{shippedKey};
    QTest::newRow("app empty") << document(with(root, "app", "")) << false << "manifest failed validation"
                               << QStringList{shippedKey};
    QTest::newRow("artifacts a list") << document(with(root, "artifacts", QJsonArray{good})) << false
                                      << "missing or non-object field: artifacts" << QStringList();
    QTest::newRow("no artifacts") << manifest(QJsonObject()) << false << "manifest failed validation"
                                  << QStringList();
    QTest::newRow("artifact not an object") << manifest(QJsonObject{{shippedKey, 5}}) << false
                                            << "artifact linux-x64 is not an object" << QStringList();
    QTest::newRow("artifact without url") << oneArtifact(with(good, "url", QJsonValue::Undefined)) << false
                                          << "missing or non-string field: url" << QStringList();
    QTest::newRow("artifact version a number") << oneArtifact(with(good, "version", 106)) << false
                                               << "missing or non-string field: version" << QStringList();

    const QString failedValidation = QStringLiteral("artifact linux-x64 failed validation");
    QTest::newRow("size zero") << oneArtifact(with(good, "size", 0)) << false << failedValidation
                               << QStringList();
    QTest::newRow("size absent") << oneArtifact(with(good, "size", QJsonValue::Undefined)) << false
                                 << failedValidation << QStringList();
    QTest::newRow("sha256 of 63 characters")
        << oneArtifact(with(good, "sha256", QString(63, QLatin1Char('a')))) << false << failedValidation
        << QStringList();
    QTest::newRow("release time unreadable")
        << oneArtifact(with(good, "released_at", "yesterday")) << false << failedValidation << QStringList();
    QTest::newRow("version empty") << oneArtifact(with(good, "version", "")) << false << failedValidation
                                   << QStringList();
    QTest::newRow("relative download address")
        << oneArtifact(with(good, "url", "zimbrel-setup.exe")) << false << failedValidation << QStringList();
    QTest::newRow("file address would open a local program")
        << oneArtifact(with(good, "url", "file:///tmp/setup.exe")) << false << failedValidation
        << QStringList();

    const QJsonObject broken = with(good, "size", 0);
    QTest::newRow("broken artifact after a valid one")
        << manifest(QJsonObject{{shippedKey, good}, {"windows-x64", broken}}) << true
        << "artifact windows-x64 failed validation" << QStringList{shippedKey};
    QTest::newRow("broken artifact before a valid one")
        << manifest(QJsonObject{{"linux-arm64", broken}, {shippedKey, good}}) << false
        << "artifact linux-arm64 failed validation" << QStringList();
    QTest::newRow("two valid artifacts")
        << manifest(QJsonObject{{shippedKey, good}, {"windows-x64", good}}) << true << QString()
        << QStringList{shippedKey, QStringLiteral("windows-x64")};
}

void TestUpdateClient::parseManifest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, error);
    QFETCH(QStringList, keys);

    QString parseError = QStringLiteral("untouched");
    const Manifest manifest = Client::parseManifest(bytes, &parseError);
    QCOMPARE(Client::isValid(manifest), valid);
    QCOMPARE(parseError, error);
    QCOMPARE(manifest.artifacts.keys(), keys);
}

void TestUpdateClient::artifactFields()
{
    const QJsonObject full{
        {"version", "1.0.6"},
        {"released_at", "2024-06-01T10:00:00Z"},
        {"url", "https://downloads.corvantis.com/zimbrel/1.0.6/Zimbrel-1.0.6-linux-x64.tar.gz"},
        {"size", 52428800},
        {"sha256", QString(64, QLatin1Char('f'))},
        {"mandatory", true},
        {"min_upgradable_from", "1.0.0"},
        {"release_notes_url", "https://downloads.corvantis.com/zimbrel/1.0.6/release-notes.md"}};
    QString error;
    const Manifest manifest = Client::parseManifest(oneArtifact(full), &error);
    QVERIFY2(Client::isValid(manifest), qPrintable(error));
    QCOMPARE(manifest.schema, 1);
    QCOMPARE(manifest.app, QStringLiteral("zimbrel"));
    QCOMPARE(manifest.channel, QStringLiteral("stable"));

    Artifact expected;
    expected.version = QStringLiteral("1.0.6");
    expected.releasedAt = QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC);
    expected.url =
        QUrl(QStringLiteral("https://downloads.corvantis.com/zimbrel/1.0.6/Zimbrel-1.0.6-linux-x64.tar.gz"));
    expected.size = 52428800;
    expected.sha256 = QString(64, QLatin1Char('f'));
    expected.mandatory = true;
    expected.minUpgradableFrom = QStringLiteral("1.0.0");
    expected.releaseNotesUrl =
        QUrl(QStringLiteral("https://downloads.corvantis.com/zimbrel/1.0.6/release-notes.md"));
    QCOMPARE(manifest.artifacts.value(shippedKey), expected);

    const Artifact plain =
        Client::parseManifest(oneArtifact(ManifestJson::artifact(QStringLiteral("1.0.6"))), &error)
            .artifacts.value(shippedKey);
    QCOMPARE(plain.mandatory, false);
    QVERIFY(plain.minUpgradableFrom.isEmpty());
    QVERIFY(plain.releaseNotesUrl.isEmpty());
}

void TestUpdateClient::releaseNotesAddress_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("web address kept") << QJsonValue("https://example.com/1.0.6/release-notes.md")
                                      << QUrl(QStringLiteral("https://example.com/1.0.6/release-notes.md"));
    QTest::newRow("empty text is no notes") << QJsonValue("") << QUrl();
    QTest::newRow("local file is never read") << QJsonValue("file:///etc/passwd") << QUrl();
    QTest::newRow("relative address dropped") << QJsonValue("release-notes.md") << QUrl();
    QTest::newRow("not text dropped") << QJsonValue(3) << QUrl();
}

void TestUpdateClient::releaseNotesAddress()
{
    QFETCH(QJsonValue, value);
    QFETCH(QUrl, expected);
    QString error;
    const Manifest manifest =
        Client::parseManifest(oneArtifact(ManifestJson::with(ManifestJson::artifact(QStringLiteral("1.0.6")),
                                                             "release_notes_url", value)),
                              &error);
    QVERIFY2(Client::isValid(manifest), qPrintable(error));
    QCOMPARE(manifest.artifacts.value(shippedKey).releaseNotesUrl, expected);
}

void TestUpdateClient::manifestBaseUrl_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QUrl>("expected");
    const QUrl defaultUrl(QStringLiteral("https://downloads.corvantis.com/zimbrel/stable/"));
    const QUrl selfHosted(QStringLiteral("https://cloud.example.org/downloads/zimbrel/stable/"));
    QTest::newRow("nothing set") << ""
                                 << "" << defaultUrl;
    QTest::newRow("blank values count as unset") << "  "
                                                 << " " << defaultUrl;
    QTest::newRow("folder from the environment as given")
        << "http://127.0.0.1:8080/downloads/zimbrel/stable"
        << "" << QUrl(QStringLiteral("http://127.0.0.1:8080/downloads/zimbrel/stable"));
    QTest::newRow("environment wins over the server")
        << "https://mirror.example.net/zimbrel/stable/"
        << "https://cloud.example.org" << QUrl(QStringLiteral("https://mirror.example.net/zimbrel/stable/"));
    QTest::newRow("server origin") << ""
                                   << "https://cloud.example.org" << selfHosted;
    QTest::newRow("server origin with slash") << ""
                                              << "https://cloud.example.org/" << selfHosted;
    QTest::newRow("server origin with port")
        << ""
        << "http://127.0.0.1:8080" << QUrl(QStringLiteral("http://127.0.0.1:8080/downloads/zimbrel/stable/"));
    QTest::newRow("server below a path")
        << ""
        << "https://example.org/cloud/"
        << QUrl(QStringLiteral("https://example.org/cloud/downloads/zimbrel/stable/"));
    QTest::newRow("server without scheme fails, not the default") << ""
                                                                  << "cloud.example.org" << QUrl();
    QTest::newRow("server with credentials refused") << ""
                                                     << "https://user:secret@cloud.example.org" << QUrl();
    QTest::newRow("server with query refused") << ""
                                               << "https://cloud.example.org/?a=1" << QUrl();
    QTest::newRow("local folder refused") << "file:///srv/zimbrel/stable/"
                                          << "" << QUrl();
    QTest::newRow("other scheme refused") << "ftp://downloads.example.org/zimbrel/stable/"
                                          << "" << QUrl();
    QTest::newRow("address without host refused") << "https://"
                                                  << "" << QUrl();
    QTest::newRow("overlong address refused")
        << "https://example.org/" + QString(3000, QLatin1Char('a')) << "" << QUrl();
}

void TestUpdateClient::manifestBaseUrl()
{
    QFETCH(QString, environment);
    QFETCH(QString, origin);
    QFETCH(QUrl, expected);
    QCOMPARE(manifestBaseUrlFor(environment, origin), expected);
}

void TestUpdateClient::updateUrlEnvironmentVariable()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));
    qputenv("ZIMBREL_UPDATE_URL", "http://127.0.0.1:9/downloads/zimbrel/stable/");
    const UpdateConfig config = zimbrelUpdateConfig(QStringLiteral("https://cloud.example.org"));
    qunsetenv("ZIMBREL_UPDATE_URL");
    QCOMPARE(config, configFor(QUrl(QStringLiteral("http://127.0.0.1:9/downloads/zimbrel/stable/"))));
    QCOMPARE(zimbrelUpdateConfig(QString()).manifestBaseUrl, defaultManifestBaseUrl());
}

void TestUpdateClient::checkServedFolder_data()
{
    using namespace ManifestJson;
    QTest::addColumn<QByteArray>("manifest"); // empty: no latest.json at all
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("log"); // the one message logged, "info: ..." or "warning: ..."

    const QJsonObject newer = artifact(QStringLiteral("1.0.6"));
    QTest::newRow("newer release") << oneArtifact(newer) << true << shippedKey << "available"
                                   << "1.0.6"
                                   << "";
    QTest::newRow("folder without trailing slash") << oneArtifact(newer) << false << shippedKey << "available"
                                                   << "1.0.6"
                                                   << "";
    QTest::newRow("1.0.10 is newer than 1.0.5")
        << oneArtifact(artifact("1.0.10")) << true << shippedKey << "available"
        << "1.0.10"
        << "";
    QTest::newRow("same release") << oneArtifact(artifact("1.0.5")) << true << shippedKey << "up-to-date"
                                  << ""
                                  << "";
    QTest::newRow("older release") << oneArtifact(artifact("1.0.4")) << true << shippedKey << "up-to-date"
                                   << ""
                                   << "";
    QTest::newRow("unparsable version never newer")
        << oneArtifact(artifact("1.0.6-rc1")) << true << shippedKey << "up-to-date"
        << ""
        << "";
    QTest::newRow("schema 2") << manifest(QJsonObject{{shippedKey, newer}}, 2) << true << shippedKey
                              << "failed"
                              << "manifest invalid: unsupported manifest schema: 2 (expected 1)"
                              << "";
    const QJsonObject broken = with(newer, "size", 0);
    QTest::newRow("broken artifact beside a valid one")
        << manifest(QJsonObject{{shippedKey, newer}, {"windows-x64", broken}}) << true << shippedKey
        << "available"
        << "1.0.6"
        << "";
    QTest::newRow("only artifact broken")
        << oneArtifact(with(newer, "sha256", QString(63, QLatin1Char('a')))) << true << shippedKey << "failed"
        << "manifest invalid: artifact linux-x64 failed validation"
        << "";
    QTest::newRow("intermediate release needed")
        << oneArtifact(with(artifact("2.0.0"), "min_upgradable_from", "1.1.0")) << true << shippedKey
        << "failed"
        << "current version 1.0.5 is older than min_upgradable_from 1.1.0; "
           "please upgrade to an intermediate release first"
        << "";
    QTest::newRow("upgradable from the running release")
        << oneArtifact(with(artifact("2.0.0"), "min_upgradable_from", "1.0.5")) << true << shippedKey
        << "available"
        << "2.0.0"
        << "";
    QTest::newRow("platform not shipped")
        << oneArtifact(newer, "windows-x64") << true << shippedKey << "up-to-date"
        << ""
        << "info: platform \"linux-x64\" not shipped in current manifest";
    QTest::newRow("unknown platform") << oneArtifact(newer) << true << ""
                                      << "up-to-date"
                                      << ""
                                      << "warning: unknown platform, skipping update check";
    QTest::newRow("not JSON") << QByteArray("<html>maintenance</html>") << true << shippedKey << "failed"
                              << "manifest invalid: JSON parse error: *"
                              << "";
    QTest::newRow("no manifest on the server") << QByteArray() << true << shippedKey << "failed"
                                               << "network error: *"
                                               << "";
}

void TestUpdateClient::checkServedFolder()
{
    QFETCH(QByteArray, manifest);
    QFETCH(bool, trailingSlash);
    QFETCH(QString, platform);
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    QFETCH(QString, log);

    if (manifest.isEmpty())
        m_folder.remove(QStringLiteral("zimbrel/stable/latest.json"));
    else
        QVERIFY(m_folder.write(QStringLiteral("zimbrel/stable/latest.json"), manifest));
    const QUrl base = trailingSlash ? m_folder.channelUrl() : m_folder.url(QStringLiteral("zimbrel/stable"));

    Client client(configFor(base));
    client.setPlatformKey(platform);
    if (log.startsWith(QLatin1String("info: ")))
        QTest::ignoreMessage(QtInfoMsg, qPrintable(log.mid(6)));
    else if (log.startsWith(QLatin1String("warning: ")))
        QTest::ignoreMessage(QtWarningMsg, qPrintable(log.mid(9)));
    const Outcome outcome = runCheck(client);
    QCOMPARE(outcome.kind, kind);
    // A trailing "*" stands for the server's or the parser's own words.
    if (detail.endsWith(QLatin1Char('*')))
        QVERIFY2(outcome.detail.startsWith(detail.chopped(1)), qPrintable(outcome.detail));
    else
        QCOMPARE(outcome.detail, detail);
    QVERIFY(!client.isInFlight());
}

void TestUpdateClient::configurationFailures_data()
{
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QString>("currentVersion");
    QTest::addColumn<QString>("error");
    QTest::newRow("no folder") << QUrl() << "1.0.5"
                               << "manifestBaseUrl is not valid";
    QTest::newRow("no running version") << QUrl(QStringLiteral("http://127.0.0.1:9/zimbrel/stable/")) << ""
                                        << "currentVersion is empty";
}

void TestUpdateClient::configurationFailures()
{
    QFETCH(QUrl, base);
    QFETCH(QString, currentVersion);
    QFETCH(QString, error);
    Client client(configFor(base, currentVersion));
    const Outcome outcome = runCheck(client);
    QCOMPARE(outcome.kind, QStringLiteral("failed"));
    QCOMPARE(outcome.detail, error);
    QVERIFY(!client.isInFlight());
}

void TestUpdateClient::twoQuickChecksSendOneRequest()
{
    LoopbackHttpServer server([](const LoopbackRequest &) {
        return LoopbackResponse{200, oneArtifact(ManifestJson::artifact(QStringLiteral("1.0.6"))), {}};
    });
    QVERIFY(server.listen());
    Client client(configFor(server.url(QStringLiteral("/zimbrel/stable/"))));
    client.setPlatformKey(shippedKey);
    QSignalSpy available(&client, &Client::updateAvailable);

    // The contract: a check() while one is in flight is ignored, so one answer and one request.
    client.check();
    QVERIFY(client.isInFlight());
    QTest::ignoreMessage(QtDebugMsg, "check already in flight, ignoring");
    client.check();
    QTRY_COMPARE(available.size(), 1);
    QCOMPARE(server.requests().size(), 1);
    const LoopbackRequest request = server.requests().first();
    QCOMPARE(request.path, QByteArray("/zimbrel/stable/latest.json"));
    QCOMPARE(request.header("User-Agent"), QByteArray("CorvantisUpdateQt/0.1 (zimbrel)"));

    // After the answer the client checks again.
    client.check();
    QTRY_COMPARE(available.size(), 2);
    QCOMPARE(server.requests().size(), 2);
}

void TestUpdateClient::oversizedManifestIsRefused()
{
    QByteArray padded = oneArtifact(ManifestJson::artifact(QStringLiteral("1.0.6")));
    padded.append(QByteArray(Client::maximumManifestBytes, ' '));
    LoopbackHttpServer server([padded](const LoopbackRequest &) {
        return LoopbackResponse{200, padded, {}};
    });
    QVERIFY(server.listen());
    Client client(configFor(server.url(QStringLiteral("/zimbrel/stable/"))));
    client.setPlatformKey(shippedKey);
    const Outcome outcome = runCheck(client);
    QCOMPARE(outcome.kind, QStringLiteral("failed"));
    QCOMPARE(outcome.detail, QStringLiteral("network error: response larger than 1048576 bytes"));
}

void TestUpdateClient::redirects_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    QTest::newRow("https to https followed") << "/secure/"
                                             << "available";
    QTest::newRow("https to http refused") << "/insecure/"
                                           << "failed";
}

void TestUpdateClient::redirects()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);

    // The plain-HTTP download server holds a newer release too, so only the refusal can fail it.
    const QByteArray manifest = oneArtifact(ManifestJson::artifact(QStringLiteral("1.0.6")));
    QVERIFY(m_folder.write(QStringLiteral("zimbrel/stable/latest.json"), manifest));
    const QByteArray insecureTarget = m_folder.url(QStringLiteral("zimbrel/stable/latest.json")).toEncoded();

    LoopbackHttpServer *serverPointer = nullptr;
    LoopbackHttpServer server([&](const LoopbackRequest &request) {
        if (request.path == "/insecure/latest.json")
            return LoopbackResponse{302, {}, {{"Location", insecureTarget}}};
        if (request.path == "/secure/latest.json")
            return LoopbackResponse{
                302, {}, {{"Location", serverPointer->url("/final/latest.json").toEncoded()}}};
        if (request.path == "/final/latest.json")
            return LoopbackResponse{200, manifest, {}};
        return LoopbackResponse{404, {}, {}};
    });
    serverPointer = &server;
    QVERIFY(server.listenTls(m_certificate, m_key));

    Client client(configFor(server.url(path)));
    client.setPlatformKey(shippedKey);
    const Outcome outcome = runCheck(client);
    QCOMPARE(outcome.kind, kind);
    if (kind == QLatin1String("failed"))
        QVERIFY2(outcome.detail.startsWith(QLatin1String("network error: ")), qPrintable(outcome.detail));
}

QTEST_GUILESS_MAIN(TestUpdateClient)
#include "tst_updateclient.moc"
