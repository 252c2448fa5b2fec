#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <map>
#include <optional>

// The service's one connection, to an SQLite file or a PostgreSQL database, and the versioned
// schema it keeps there. Everything that matters lives in the database, so several service
// processes can share one PostgreSQL database behind a load balancer.
class CloudDatabase
{
public:
    enum class Kind { Sqlite, Postgres };

    CloudDatabase();
    ~CloudDatabase();

    CloudDatabase(const CloudDatabase &) = delete;
    CloudDatabase &operator=(const CloudDatabase &) = delete;

    // `address` is "sqlite:FILE" or a "postgresql://user:password@host:port/database" URL.
    bool open(const QString &address, QString *error);
    // Brings the schema to the newest version, each step in one transaction; several processes
    // starting at once take turns.
    bool migrate(QString *error);

    Kind kind() const { return m_kind; }
    QSqlDatabase connection() const;

    // Prepares, binds and runs one statement; on failure logs "<operation> failed: <driver text>"
    // and returns nothing.
    std::optional<QSqlQuery> exec(const char *operation, const QString &sql, const QVariantList &values = {});
    // The number of rows a data-changing statement touched, or -1 on failure.
    int execCount(const char *operation, const QString &sql, const QVariantList &values = {});
    // The same for a statement that runs once per pushed row: prepared once for the life of the
    // connection. The query stays valid until the next run of the same statement; a reader calls
    // finish() on it when done.
    QSqlQuery *execCached(const char *operation, const QString &sql, const QVariantList &values);
    int execCountCached(const char *operation, const QString &sql, const QVariantList &values);

    // Opens a write transaction: on SQLite it takes the write lock at once (BEGIN IMMEDIATE), so
    // two processes never deadlock upgrading read locks.
    bool begin();
    bool commit();
    void rollback();

    // The per-installation secret that signs access tokens, created by whichever process asks first.
    QByteArray signingSecret();
    // Takes the next number of the change sequence. Called inside a write transaction, it also
    // serialises every writer that changes what devices pull until that transaction ends, so a
    // reader never sees number N+1 committed while N is still open.
    std::optional<qint64> nextChangeSequence();

    // The typed null a nullable text column needs on both drivers.
    static QVariant nullText();

private:
    bool applyMigration(int version, const QStringList &statements, QString *error);

    static void bindAll(QSqlQuery &query, const QVariantList &values);

    QString m_connectionName;
    std::map<QString, QSqlQuery> m_statements;
    Kind m_kind = Kind::Sqlite;
    QByteArray m_secret;
};
