#include "cloudoptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QUrl>

namespace {

const char helpText[] = R"(Usage: zimbrel-cloud [options]

The Zimbrel cloud service: sign-in, account, sharing, sync and download APIs on one origin.

  --listen HOST:PORT       address to listen on (default 127.0.0.1:8080); port 0 picks a free
                           port. The first line printed is "listening on http://HOST:PORT".
  --database ADDRESS       sqlite:FILE (default sqlite:zimbrel-cloud.db) or
                           postgresql://USER:PASSWORD@HOST:PORT/DATABASE
  --files DIR              serve DIR at /downloads/ (update manifests and release notes)
  --public-url URL         the address clients use, e.g. https://cloud.example.org; an https
                           address marks the sign-in cookie Secure (behind a TLS proxy)
  --realm SLUG             the sign-in realm (default corvantis)
  --tls-cert FILE          PEM certificate (chain); with --tls-key, serve HTTPS
  --tls-key FILE           PEM private key
  --trusted-proxy ADDRESS  take the client address from X-Forwarded-For on requests from ADDRESS
  --faults SPEC            misbehave on a seeded schedule, for testing clients; SPEC is a comma
                           list such as seed=7,push500=0.1,dropafter=0.1,delay=0.05:2000,
                           auth401=0.05,duplicate=0.1
                             push500=P    roll a push back and answer 500
                             dropafter=P  commit a push, then drop the connection unanswered
                             delay=P:MS   hold an API answer back MS milliseconds
                             auth401=P    answer an authenticated request 401
                             duplicate=P  answer a pull page without moving its cursor
  -h, --help               show this text

Point the app at it (HOST:PORT as printed, or the public URL):
  AUTH_BASE_URL=http://HOST:PORT
  ACCOUNT_API_URL=http://HOST:PORT/account/v1
  SYNC_API_URL=http://HOST:PORT/zimbrel/v1
)";

} // namespace

CloudOptionsResult parseCloudOptions(const QStringList &arguments)
{
    CloudOptionsResult result;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption listen(QStringLiteral("listen"), {}, QStringLiteral("HOST:PORT"));
    const QCommandLineOption database(QStringLiteral("database"), {}, QStringLiteral("ADDRESS"));
    const QCommandLineOption files(QStringLiteral("files"), {}, QStringLiteral("DIR"));
    const QCommandLineOption publicUrl(QStringLiteral("public-url"), {}, QStringLiteral("URL"));
    const QCommandLineOption realm(QStringLiteral("realm"), {}, QStringLiteral("SLUG"));
    const QCommandLineOption tlsCert(QStringLiteral("tls-cert"), {}, QStringLiteral("FILE"));
    const QCommandLineOption tlsKey(QStringLiteral("tls-key"), {}, QStringLiteral("FILE"));
    const QCommandLineOption trustedProxy(QStringLiteral("trusted-proxy"), {}, QStringLiteral("ADDRESS"));
    const QCommandLineOption faults(QStringLiteral("faults"), {}, QStringLiteral("SPEC"));
    parser.addOptions(
        {help, listen, database, files, publicUrl, realm, tlsCert, tlsKey, trustedProxy, faults});

    const auto fail = [&result](const QString &message) {
        result.message = message + QStringLiteral("\nTry zimbrel-cloud --help.");
        result.isError = true;
        return result;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        result.message = QString::fromUtf8(helpText);
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));

    CloudOptions &options = result.options;
    if (parser.isSet(listen)) {
        static const QRegularExpression pattern(
            QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[^:\[\]]+):(\d{1,5})$)"));
        const QRegularExpressionMatch match = pattern.match(parser.value(listen));
        const int port = match.hasMatch() ? match.captured(2).toInt() : -1;
        if (!match.hasMatch() || port > 65535)
            return fail(QStringLiteral("--listen needs HOST:PORT, e.g. 127.0.0.1:8080 or [::1]:0"));
        options.listenHost = match.captured(1);
        options.listenPort = quint16(port);
    }
    if (parser.isSet(database))
        options.database = parser.value(database);
    if (parser.isSet(files))
        options.filesDirectory = parser.value(files);
    if (parser.isSet(publicUrl)) {
        const QUrl url(parser.value(publicUrl), QUrl::StrictMode);
        if (!url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
            url.host().isEmpty())
            return fail(QStringLiteral("--public-url needs an http:// or https:// address"));
        options.publicUrl = parser.value(publicUrl);
    }
    if (parser.isSet(realm)) {
        static const QRegularExpression slug(QStringLiteral("^[a-z0-9][a-z0-9-]{0,62}$"));
        if (!slug.match(parser.value(realm)).hasMatch())
            return fail(QStringLiteral("--realm needs lower-case letters, digits and dashes"));
        options.realm = parser.value(realm);
    }
    options.tlsCertificate = parser.value(tlsCert);
    options.tlsKey = parser.value(tlsKey);
    if (options.tlsCertificate.isEmpty() != options.tlsKey.isEmpty())
        return fail(QStringLiteral("--tls-cert and --tls-key go together"));
    if (parser.isSet(trustedProxy)) {
        if (!options.trustedProxy.setAddress(parser.value(trustedProxy)))
            return fail(QStringLiteral("--trusted-proxy needs an IP address"));
    }
    options.faults = parser.value(faults);
    return result;
}
