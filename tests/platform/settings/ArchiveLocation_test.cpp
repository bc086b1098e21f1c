// The archive server's keys in ordivo.ini and the connection location built from them, read
// back by libpq's own parser so an injected option would show.
#include "platform/settings/ArchiveLocation.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace ordivo::settings {
namespace {

// The options libpq reads from a location; "<error>" holds its complaint.
QMap<QString, QString> parsed(const QString& location)
{
    // libpq allocates the message itself, so it has to be released with PQfreemem.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), &error);
    QMap<QString, QString> result;
    // No options means the location could not be parsed. The message may be null too, when memory
    // ran out, hence the "?".
    if (!options) {
        result[QStringLiteral("<error>")] = QString::fromUtf8(error ? error : "?");
        PQfreemem(error);
        return result;
    }
    // The array ends at an entry with a null keyword. Options the location does not mention have a
    // null value and are skipped, so contains() on the result tells whether the location itself
    // set an option.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val)
            result[QString::fromUtf8(o->keyword)] = QString::fromUtf8(o->val);
    // Frees the strings as well as the array, which is fine here because the map holds its own
    // copies.
    PQconninfoFree(options);
    return result;
}

struct UriCase {
    const char* id;
    ServerConnection keys;
    const char* uri;
};

// A server that starts with a slash is a socket folder and moves to the host parameter, leaving
// the host part empty; its port is written only when it is not 5432, as in @:5433. Reserved
// characters in user and database are percent-encoded, so d@b/x?y z' becomes d%40b%2Fx%3Fy%20z%27.
const UriCase kUris[] = {
    {"host_default_port", {"dbserver", 5432, "ordivo", "ordivo"},
     "postgresql://ordivo@dbserver:5432/ordivo"},
    {"host_other_port", {"db.example.it", 6543, "dati", "agente"},
     "postgresql://agente@db.example.it:6543/dati"},
    {"no_user", {"dbserver", 5432, "ordivo", ""}, "postgresql://dbserver:5432/ordivo"},
    {"socket_folder", {"/tmp/x", 5432, "ordivo", "ordivo"},
     "postgresql://ordivo@/ordivo?host=/tmp/x"},
    {"socket_folder_other_port", {"/run/pg sock", 5433, "ordivo", "ordivo"},
     "postgresql://ordivo@:5433/ordivo?host=/run/pg%20sock"},
    {"user_and_database_escaped", {"dbserver", 5432, "d@b/x?y z'", "u@s/e?r 'x"},
     "postgresql://u%40s%2Fe%3Fr%20%27x@dbserver:5432/d%40b%2Fx%3Fy%20z%27"},
};

class UriTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(UriTest, LocationIsTheUriWithoutPassword)
{
    const UriCase& c = GetParam();
    EXPECT_EQ(serverLocation(c.keys), QString::fromUtf8(c.uri));
}

// The second check on the same cases: the text may look right and still be split differently by
// libpq. A port left out of a socket location counts as 5432, and a missing user compares equal to
// an empty one.
TEST_P(UriTest, LibpqReadsBackEveryValueWholeAndNothingElse)
{
    const UriCase& c = GetParam();
    const QMap<QString, QString> options = parsed(serverLocation(c.keys));
    // On failure the map holds the message as its single entry, so first() is that message.
    ASSERT_FALSE(options.contains(QStringLiteral("<error>"))) << options.first().toStdString();
    EXPECT_EQ(options.value(QStringLiteral("host")), c.keys.server);
    EXPECT_EQ(options.value(QStringLiteral("port"), QStringLiteral("5432")),
              QString::number(c.keys.porta));
    EXPECT_EQ(options.value(QStringLiteral("dbname")), c.keys.database);
    EXPECT_EQ(options.value(QStringLiteral("user")), c.keys.utente);
    EXPECT_FALSE(options.contains(QStringLiteral("password")));
}

INSTANTIATE_TEST_SUITE_P(Keys, UriTest, ::testing::ValuesIn(kUris),
                         [](const auto& info) { return std::string(info.param.id); });

// Values that would add or replace a connection option if joined into the text unescaped.
TEST(ServerLocation, ValuesCannotAddConnectionOptions)
{
    // Joined as plain text, the first database name would end at the "?" and set sslmode, and the
    // second user would make evil the host. Here each value must come back whole, as an odd name
    // and nothing more.
    const ServerConnection attempts[] = {
        {"dbserver", 5432, "ordivo?sslmode=disable", "ordivo"},
        {"dbserver", 5432, "ordivo", "x@evil:1/ordivo?host=evil&password=p"},
        {"/tmp/s&port=1&sslmode=disable", 5432, "ordivo", "ordivo"},
        {"dbserver/evil?options=-c", 5432, "ordivo", "ordivo"},
    };
    for (const ServerConnection& c : attempts) {
        const QMap<QString, QString> options = parsed(serverLocation(c));
        // Adds the location to the failures below, which would not otherwise tell which attempt
        // they belong to.
        SCOPED_TRACE(serverLocation(c).toStdString());
        EXPECT_EQ(options.value(QStringLiteral("host")), c.server);
        EXPECT_EQ(options.value(QStringLiteral("user")), c.utente);
        EXPECT_EQ(options.value(QStringLiteral("dbname")), c.database);
        for (const char* key : {"sslmode", "password", "options"})
            EXPECT_FALSE(options.contains(QLatin1String(key))) << key;
        EXPECT_EQ(options.value(QStringLiteral("port"), QStringLiteral("5432")),
                  QStringLiteral("5432"));
    }
}

TEST(ServerLocation, NoServerNoLocation)
{
    EXPECT_EQ(serverLocation({"", 5432, "ordivo", "ordivo"}), QString());
}

// The scheme must stand at the very start, in any case, and be followed by two slashes. A path
// with the same text further on, or with a single slash, is a file location.
TEST(ServerLocation, RecognisedByItsScheme)
{
    for (const char* yes : {"postgresql://u@h/d", "postgres://h/d", "PostgreSQL://h/d"})
        EXPECT_TRUE(isServerLocation(QLatin1String(yes))) << yes;
    for (const char* no : {"", "/home/dati/ordivo.db", "postgresql:/x", "C:\\postgresql://"})
        EXPECT_FALSE(isServerLocation(QLatin1String(no))) << no;
}

class ServerKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.file("config")));
        QDir().mkpath(m_dir.file("program"));
        setProgramFolder(m_dir.file("program"));
        // ServerArchive is a global, so it is cleared before and after each test to keep one
        // test's location out of the next.
        ServerArchive.clear();
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        ServerArchive.clear();
    }
    // Reads the file's raw bytes, past the settings functions, to show what is really on disk. A
    // file that cannot be opened gives an empty array.
    QByteArray iniBytes() const
    {
        QFile f(FileIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempFolder m_dir;
    QByteArray m_savedConfig;
};

TEST_F(ServerKeysTest, KeysAndPasswordRoundTripWithThePasswordProtectedOnDisk)
{
    writeServerConnection({"dbserver", 6543, "dati agenzia", "mario@ufficio"});
    setArchivioServerPassword(QStringLiteral("s3gr#|eto\tx"));

    const ServerConnection back = readServerConnection();
    EXPECT_EQ(back.server, QStringLiteral("dbserver"));
    EXPECT_EQ(back.porta, 6543);
    EXPECT_EQ(back.database, QStringLiteral("dati agenzia"));
    EXPECT_EQ(back.utente, QStringLiteral("mario@ufficio"));
    EXPECT_EQ(ArchivioServerPassword(), QStringLiteral("s3gr#|eto\tx"));

    const QByteArray ini = iniBytes();
    // Finding the section and the server first proves that the file was written and read; on an
    // empty array the password check would pass for no reason.
    EXPECT_TRUE(ini.contains("[Path]"));
    EXPECT_TRUE(ini.contains("Server=dbserver"));
    EXPECT_FALSE(ini.contains("s3gr"));
    EXPECT_EQ(configuredServerArchive(),
              QStringLiteral("postgresql://mario%40ufficio@dbserver:6543/dati%20agenzia"));
    EXPECT_FALSE(configuredServerArchive().contains(QStringLiteral("s3gr")));
}

// Reading has a side effect here: the first call returns the password and rewrites it in protected
// form, keeping the other keys. The second call shows that the new form reads back as the same
// password.
TEST_F(ServerKeysTest, APasswordTypedInClearIsProtectedAtItsFirstReading)
{
    QFile f(FileIni);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Path]\r\nServer=dbserver\r\nPassword=in-chiaro\r\n");
    f.close();
    EXPECT_EQ(ArchivioServerPassword(), QStringLiteral("in-chiaro"));
    EXPECT_FALSE(iniBytes().contains("in-chiaro"));
    EXPECT_TRUE(iniBytes().contains("Server=dbserver"));
    EXPECT_EQ(ArchivioServerPassword(), QStringLiteral("in-chiaro"));
}

TEST_F(ServerKeysTest, PortDefaultsWhenMissingOrNotAPort)
{
    // A null pointer stands for a key that is not written at all, unlike the empty string, which
    // is stored. 70000 is a number but lies above 65535, the highest port.
    const char* const stored_values[] = {nullptr, "", "abc", "0", "70000", "-1"};
    for (const char* stored : stored_values) {
        // Starts from no file, so the value of the previous round cannot stay behind and answer
        // for the missing key.
        QFile::remove(FileIni);
        ScriviParametro(QStringLiteral("Path"), QStringLiteral("Server"), QStringLiteral("h"));
        if (stored)
            ScriviParametro(QStringLiteral("Path"), QStringLiteral("Porta"),
                            QLatin1String(stored));
        EXPECT_EQ(readServerConnection().porta, kDefaultServerPort) << (stored ? stored : "-");
    }
}

// Loads twice: without a server the global stays empty, and after the keys are written the same
// call fills it.
TEST_F(ServerKeysTest, LoadingTheSettingsNamesTheServerArchiveOnlyWhenAServerIsSet)
{
    CaricaParametri();
    EXPECT_EQ(ServerArchive, QString());
    writeServerConnection({"/var/run/postgresql", 5432, "ordivo", "ordivo"});
    CaricaParametri();
    EXPECT_EQ(ServerArchive,
              QStringLiteral("postgresql://ordivo@/ordivo?host=/var/run/postgresql"));
}

}  // namespace
}  // namespace ordivo::settings
