// An old Jet archive in the data folder imported into ordivo.db at its own version, then
// upgraded as any archive: on the sample files (refused), a damaged copy, and archives the
// stand-in tools describe as mdbtools would. The .mdb is never changed.
#include "OldArchive.h"

#include "platform/db/Database.h"
#include "schema/ImportaArchivioJet.h"

#include "support/FakeJetTools.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace ordivo::schema {
namespace {

using Stato = EsitoImportazioneJet::Stato;

QString sample(const char* name) {
    return QStringLiteral(ORDIVO_LEGACY_MDB "/") + QLatin1String(name);
}

QByteArray checksum(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A table's fields (order aside) and indexes, one line each.
QStringList shapeOf(db::Database& db, const QString& table) {
    QStringList items;
    const db::TableDef def = db.tableDef(table);
    for (const db::Field& f : def.fields)
        items << QString("%1 %2 %3 empty%4 req%5 auto%6")
                     .arg(f.name.toUpper()).arg(int(f.type))
                     .arg(f.type == db::FieldType::Text ? f.size : 0)
                     .arg(f.allowZeroLength).arg(f.required).arg(f.autoIncrement);
    for (const db::Index& ix : def.indexes) {
        QStringList keys;
        for (const db::IndexField& k : ix.fields) keys << k.name.toUpper();
        items << QString("index %1 (%2) %3%4").arg(ix.name.toUpper(), keys.join(','))
                     .arg(ix.primary).arg(ix.unique);
    }
    items.sort();
    return items;
}

// The indexes and triggers the file holds, one statement each, in order.
QStringList indexesAndTriggers(const QString& path) {
    QStringList out;
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT type || ' ' || tbl_name || ' ' || sql FROM sqlite_schema "
                            "WHERE type IN ('index', 'trigger') AND sql IS NOT NULL", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    out.sort();
    return out;
}

class ImportaJetTest : public OldArchiveTest {
protected:
    // The data folder left with no ordivo.db.
    void dropArchive() {
        m_db.close();
        ASSERT_TRUE(QFile::remove(mainPath()));
    }
    QStringList folder() const {
        return QDir(dataFolder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }
    QString jetPath(const char* name = "ordivo.mdb") const {
        return QDir(dataFolder()).filePath(QLatin1String(name));
    }
    ImportaJetHooks recordingHooks() {
        ImportaJetHooks h;
        h.mostraNotificaAgg = [this](bool show) { m_events << QString("notice %1").arg(show); };
        h.hourglass = [this](bool busy) { m_events << QString("hourglass %1").arg(busy); };
        h.inizializzaWait = [this](const QString& caption, long max) {
            m_events << QString("wait %1 %2").arg(caption).arg(max);
        };
        h.descrizioneWait = [this](const QString& text) { m_events << "text " + text; };
        h.valoreWait = [this](long value) { m_steps << value; };
        h.chiudiWait = [this] { m_events << "close"; };
        return h;
    }
    // The import refused with its message, the folder and the .mdb as they were.
    void expectRefused(const QString& mdb, const QString& says) {
        const QStringList before = folder();
        const QByteArray sum = checksum(mdb);
        m_prompter.expectMsgBox(ui::vbOK, says);
        const EsitoImportazioneJet esito =
            ImportaArchivioJetSeServe(dataFolder(), m_prompter, recordingHooks());
        EXPECT_EQ(esito.stato, Stato::Rifiutato) << esito.rapporto.join('\n').toStdString();
        EXPECT_TRUE(esito.messaggio.contains(mdb)) << esito.messaggio.toStdString();
        EXPECT_EQ(folder(), before);
        EXPECT_EQ(checksum(mdb), sum);
        EXPECT_EQ(m_prompter.pending(), 0);
        EXPECT_TRUE(m_events.contains("notice 0"));
    }

    QStringList m_events;
    QList<long> m_steps;
};

struct SampleCase {
    const char* id;
    const char* file;
    const char* as;  // its name in the data folder, any case
};
const SampleCase kSamples[] = {
    {"jet3_sample", "nwind.mdb", "ordivo.mdb"},
    {"jet4_sample", "DateTestDatabase.mdb", "ORDIVO.MDB"},
};

class ImportaSampleTest : public ImportaJetTest,
                          public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ImportaSampleTest, ForeignJetFileRefusedAndLeftAsItWas) {
    if (!QFile::exists(sample(GetParam().file))) GTEST_SKIP() << "no sample Jet files";
    dropArchive();
    const QString mdb = jetPath(GetParam().as);
    ASSERT_TRUE(QFile::copy(sample(GetParam().file), mdb));
    expectRefused(mdb, "non è un archivio del programma");
    EXPECT_EQ(checksum(mdb), checksum(sample(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(, ImportaSampleTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.id); });

// Cut to its first eighth: nwind lists blank names, DateTestDatabase none at all with an
// error text and an exit code of 0. Either is damage, never a foreign file.
class ImportaCutSampleTest : public ImportaJetTest,
                             public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ImportaCutSampleTest, DamagedFileToldAndNothingLeft) {
    if (!QFile::exists(sample(GetParam().file))) GTEST_SKIP() << "no sample Jet files";
    dropArchive();
    QFile whole(sample(GetParam().file));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(jetPath(GetParam().as));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 8));
    cut.close();
    expectRefused(jetPath(GetParam().as), "il file è danneggiato o non leggibile");
    EXPECT_FALSE(QFile::exists(jetPath("NEWDATA.db")));
    EXPECT_FALSE(QFile::exists(mainPath()));
}

INSTANTIATE_TEST_SUITE_P(, ImportaCutSampleTest, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.id); });

// An import cut short leaves its file, lock and journal: the next start takes them away, even
// when it has nothing to import.
TEST_F(ImportaJetTest, LeftoversOfAnImportCutShortGoAtTheNextStart) {
    m_db.close();
    for (const char* name : {"NEWDATA.db", "NEWDATA.db-journal"}) {
        QFile f(jetPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
    }
    QFile lock(db::Database::lockFilePath(jetPath("NEWDATA.db")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_EQ(ImportaArchivioJetSeServe(dataFolder(), m_prompter).stato,
              Stato::NienteDaImportare);
    EXPECT_EQ(folder(), QStringList{"ordivo.db"});
}

TEST_F(ImportaJetTest, ArchiveThereMeansTheJetFileIsNeverRead) {
    test::FakeJetTools tools;
    test::FakeJetTools::writeJetFile(jetPath("Ordivo.MDB"));
    m_db.close();
    const QByteArray before = checksum(mainPath());
    EXPECT_EQ(ImportaArchivioJetSeServe(dataFolder(), m_prompter, recordingHooks()).stato,
              Stato::NienteDaImportare);
    EXPECT_EQ(tools.calls(), QStringList());
    EXPECT_EQ(m_events, QStringList());
    EXPECT_EQ(checksum(mainPath()), before);
    // Nor is a folder without a Jet file touched.
    QFile::remove(jetPath("Ordivo.MDB"));
    dropArchive();
    EXPECT_EQ(ImportaArchivioJetSeServe(dataFolder(), m_prompter).stato, Stato::NienteDaImportare);
    EXPECT_EQ(folder(), QStringList());
}

// An archive of an old version as the stand-in tools tell it, its rows with what the shape of
// its version could not hold: a client's name wider than the old width (the file's field is
// wider), an apostrophe, a Null date, order keys 1 to 5 after two orders deleted (the file's
// counter at 7).
class ImportaOldArchiveTest : public ImportaJetTest {
protected:
    void SetUp() override {
        ImportaJetTest::SetUp();
        startAt("A.52");
        exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', ?)", {kApostrophe});
        for (int i = 1; i <= 7; ++i)
            exec(m_db, "INSERT INTO VENDITE (CODCLI, DATA) VALUES ('C1', ?)",
                 {i == 3 ? QVariant() : QVariant(QDateTime(QDate(2020, 1, i), QTime(9, 30)))});
        exec(m_db, "DELETE FROM VENDITE WHERE ID_KEY > 5");
        fakeJetFrom(m_db, m_tools);
        db::TableDef clients = m_db.tableDef("CLIENTI");
        clients.field("RAGSOC")->size = 100;
        std::vector<QVariantList> rows;
        for (const QVariant& name : {QVariant(kApostrophe), QVariant(kWide)}) {
            QVariantList row;
            for (const db::Field& f : clients.fields)
                row << (f.name == "CODICE" ? QVariant(name == kWide ? "C2" : "C1")
                        : f.name == "RAGSOC" ? name : QVariant());
            rows.push_back(row);
        }
        m_tools.setTable(clients, rows);
        m_vendite = m_db.tableDef("VENDITE");
        m_clienti = m_db.tableDef("CLIENTI");
        m_tipoint = m_db.tableDef("TIPOINT");
        m_indexesAndTriggers = indexesAndTriggers(mainPath());
        dropArchive();
        test::FakeJetTools::writeJetFile(jetPath());
        m_tools.setCounter(jetPath(), "VENDITE", 7);
        m_sum = checksum(jetPath());
    }

    const QString kApostrophe = QStringLiteral("L'Oca Bianca");
    const QString kWide = QString(70, QChar('W'));
    test::FakeJetTools m_tools;
    QByteArray m_sum;
    db::TableDef m_vendite;
    db::TableDef m_clienti;
    db::TableDef m_tipoint;  // its code refuses an empty text
    QStringList m_indexesAndTriggers;  // of the archive the file was made from
};

// Each table's rows come in before the indexes that refuse none and the keep triggers are
// made: the file ends with every index and trigger an archive of its version has.
TEST_F(ImportaOldArchiveTest, TheImportedFileHasEveryIndexAndTriggerOfItsVersion) {
    ASSERT_GT(m_indexesAndTriggers.size(), 50);
    ASSERT_EQ(ImportaArchivioJetSeServe(dataFolder(), m_prompter).stato, Stato::Importato);
    EXPECT_EQ(indexesAndTriggers(mainPath()), m_indexesAndTriggers);
    m_db = db::Database::open(mainPath());
    // the order rows' keep trigger and unique key stand
    exec(m_db, "UPDATE VENDITE SET CALC_OMAGGI = 5 WHERE ID_KEY = 1");
    EXPECT_EQ(column(m_db, "SELECT CALC_OMAGGI FROM VENDITE WHERE ID_KEY = 1"),
              QStringList{"-1"});
}

TEST_F(ImportaOldArchiveTest, ImportedAtItsVersionThenUpgradedWithEveryRow) {
    const EsitoImportazioneJet esito =
        ImportaArchivioJetSeServe(dataFolder(), m_prompter, recordingHooks());
    ASSERT_EQ(esito.stato, Stato::Importato) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.rapporto, QStringList());
    // The wait shows before the file is read, then tells each table it reads and copies.
    const QString adeguamento = QStringLiteral("Adeguamento Data Base per compatibilità con "
                                               "Microsoft Office 2000");
    EXPECT_EQ(m_events.mid(0, 4),
              QStringList({"notice 1", "hourglass 1", "wait JET 4.0 0",
                           "text Lettura dell'elenco delle tabelle di '" + jetPath() + "'"}));
    EXPECT_TRUE(m_events.contains("text Lettura della struttura della tabella 'CLIENTI'"));
    const qsizetype counted = m_events.indexOf(QString("wait JET 4.0 %1").arg(m_steps.size()));
    ASSERT_GT(counted, 3) << m_events.join('\n').toStdString();
    EXPECT_EQ(m_events.value(counted + 1), "text " + adeguamento);
    EXPECT_TRUE(m_events.contains("text " + adeguamento + ": tabella 'CLIENTI'"));
    EXPECT_EQ(m_events.mid(m_events.size() - 2), QStringList({"close", "hourglass 0"}));
    ASSERT_FALSE(m_steps.isEmpty());
    EXPECT_EQ(m_steps.back(), long(m_steps.size()));
    EXPECT_EQ(folder(), QStringList({"ordivo.db", "ordivo.mdb"}));
    EXPECT_EQ(checksum(jetPath()), m_sum);

    m_db = db::Database::open(mainPath());
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.52");
    EXPECT_EQ(m_db.tableDef("CLIENTI").field("RAGSOC")->size, 100);  // the file's, not cut
    m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
    m_prompter.expectMsgBox(ui::vbOK, "aggiornamento valute");  // an archive with no currency
    AggiornaArchivi(m_db, m_prompter);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");

    // Every table as a new archive's, but for the client's further contact slots of old,
    // which an upgraded archive keeps with their data.
    db::Database made = db::Database::open(test::buildTemplateArchive());
    EXPECT_EQ(m_db.tableNames().size(), made.tableNames().size());
    for (const QString& table : made.tableNames()) {
        QStringList have = shapeOf(m_db, table);
        if (table == "CLIENTI")
            for (const char* slot : {"CONTATTO2", "CONTATTO3", "CONTATTO4", "TELCONT2",
                                     "TELCONT3", "TELCONT4"})
                have.removeAll(QString("%1 10 50 empty1 req0 auto0").arg(slot));
        EXPECT_EQ(have, shapeOf(made, table)) << table.toStdString();
    }
    QString upgradedName = kApostrophe;
    upgradedName.replace('\'', QChar(0x00B4));  // as every upgraded archive writes it
    EXPECT_EQ(column(m_db, "SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1|" + upgradedName, "C2|" + kWide}));
    EXPECT_EQ(column(m_db, "SELECT ID_KEY, Format(DATA, 'yyyy-mm-dd hh:nn') FROM VENDITE "
                           "WHERE NOT IsNull(DATA) ORDER BY ID_KEY"),
              QStringList({"1|2020-01-01 09:30", "2|2020-01-02 09:30", "4|2020-01-04 09:30",
                           "5|2020-01-05 09:30"}));
    EXPECT_EQ(column(m_db, "SELECT ID_KEY FROM VENDITE WHERE IsNull(DATA)"), QStringList{"3"});
    // The file's counter stood at 7: the numbers of the orders deleted are not given again.
    exec(m_db, "INSERT INTO VENDITE (CODCLI) VALUES ('C2')");
    EXPECT_EQ(scalar("SELECT MAX(ID_KEY) FROM VENDITE").toInt(), 8);
    EXPECT_EQ(checksum(jetPath()), m_sum);
}

TEST_F(ImportaOldArchiveTest, UnrenderedDateStaysNullAndIsListed) {
    // Order 2's date is one mdbtools prints as day 0 of January 1900 (here one before 1899).
    std::vector<QVariantList> rows;
    for (int key : {1, 2}) {
        QVariantList row;
        for (const db::Field& f : m_vendite.fields)
            row << (f.name == "ID_KEY"   ? QVariant(key)
                    : f.name == "CODCLI" ? QVariant("C1")
                    : f.name == "DATA"   ? QVariant(key == 1 ? QDateTime(QDate(2020, 5, 6),
                                                                         QTime(0, 0))
                                                             : QDateTime(QDate(1850, 1, 1),
                                                                         QTime(0, 0)))
                                         : QVariant());
        rows.push_back(row);
    }
    m_tools.setTable(m_vendite, rows);
    m_prompter.expectMsgBox(ui::vbOK, "VENDITE, ID_KEY=2, DATA");
    const EsitoImportazioneJet esito = ImportaArchivioJetSeServe(dataFolder(), m_prompter);
    ASSERT_EQ(esito.stato, Stato::Importato) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.dateNonLeggibili, 1);
    EXPECT_EQ(esito.rapporto.value(0), "VENDITE, ID_KEY=2, DATA");
    EXPECT_TRUE(m_prompter.messages().value(0).contains("lasciate vuote"));
    m_db = db::Database::open(mainPath());
    EXPECT_EQ(column(m_db, "SELECT ID_KEY, IsNull(DATA) FROM VENDITE ORDER BY 1"),
              QStringList({"1|0", "2|-1"}));
    EXPECT_EQ(checksum(jetPath()), m_sum);
}

// A code its version's rule refuses as empty, which the old file took: the table is made again
// with the file's looser rule, told, and ends with both rows and, as any other table, every
// index and trigger of its version.
TEST_F(ImportaOldArchiveTest, AnEmptyTextTheRuleRefusesLoosensItAndTheTableStandsWhole) {
    const db::TableDef& tipi = m_tipoint;
    ASSERT_FALSE(tipi.field("COD")->allowZeroLength);
    std::vector<QVariantList> rows;
    for (const QString& code : {QString("A"), QString("")}) {
        QVariantList row;
        for (const db::Field& f : tipi.fields)
            row << (f.name == "COD" ? QVariant(code) : QVariant());
        rows.push_back(row);
    }
    m_tools.setTable(tipi, rows);
    const QString note = "TIPOINT.COD: valori vuoti ammessi come nel file";
    m_prompter.expectMsgBox(ui::vbOK, note);
    const EsitoImportazioneJet esito = ImportaArchivioJetSeServe(dataFolder(), m_prompter);
    ASSERT_EQ(esito.stato, Stato::Importato) << esito.messaggio.toStdString();
    EXPECT_EQ(esito.rapporto, QStringList{note});
    EXPECT_EQ(indexesAndTriggers(mainPath()), m_indexesAndTriggers);
    m_db = db::Database::open(mainPath());
    EXPECT_TRUE(m_db.tableDef("TIPOINT").field("COD")->allowZeroLength);
    EXPECT_EQ(column(m_db, "SELECT COD, Len(COD) FROM TIPOINT ORDER BY COD"),
              QStringList({"|0", "A|1"}));
    EXPECT_EQ(checksum(jetPath()), m_sum);
}

// The user's own table and field come across as the file describes them; a field of a larger
// type than its version's keeps the file's type.
TEST_F(ImportaOldArchiveTest, UsersOwnTablesAndFieldsComeAcross) {
    db::TableDef own;
    own.name = QString::fromUtf8("Visite però");
    db::Field id, note;
    id.name = "ID";
    id.type = db::FieldType::Long;
    id.autoIncrement = true;
    note.name = "Nota libera";
    note.type = db::FieldType::Memo;
    own.fields = {id, note};
    own.indexes = {db::Index{"PrimaryKey", {{"ID", false}}, true, true, false, true}};
    m_tools.setTable(own, {{QVariant(4), QVariant("riga\r\ndue")}, {QVariant(9), QVariant()}});
    db::TableDef clients = m_clienti;
    ASSERT_NE(clients.field("SC1"), nullptr);
    ASSERT_EQ(clients.field("SC1")->type, db::FieldType::Single);
    clients.field("SC1")->type = db::FieldType::Double;
    db::Field mine;
    mine.name = "MIO_CAMPO";
    mine.size = 12;
    clients.fields.push_back(mine);
    std::vector<QVariantList> rows(1);
    for (const db::Field& f : clients.fields)
        rows[0] << (f.name == "CODICE"      ? QVariant("C7")
                    : f.name == "SC1"       ? QVariant(1e40)  // beyond a Single
                    : f.name == "MIO_CAMPO" ? QVariant("mio")
                                            : QVariant());
    m_tools.setTable(clients, rows);
    ASSERT_EQ(ImportaArchivioJetSeServe(dataFolder(), m_prompter).stato, Stato::Importato);
    m_db = db::Database::open(mainPath());
    const db::TableDef made = m_db.tableDef(own.name);
    ASSERT_EQ(made.fields.size(), 2u);
    EXPECT_TRUE(made.fields[0].autoIncrement);
    EXPECT_EQ(made.fields[1].type, db::FieldType::Memo);
    ASSERT_NE(made.primaryIndex(), nullptr);
    EXPECT_EQ(column(m_db, "SELECT ID, [Nota libera] FROM [" + own.name + "] ORDER BY ID"),
              QStringList({"4|riga\r\ndue", "9|(null)"}));
    exec(m_db, "INSERT INTO [" + own.name + "] ([Nota libera]) VALUES ('x')");
    EXPECT_EQ(scalar("SELECT MAX(ID) FROM [" + own.name + "]").toInt(), 10);
    EXPECT_EQ(m_db.tableDef("CLIENTI").field("SC1")->type, db::FieldType::Double);
    EXPECT_EQ(scalar("SELECT SC1 FROM CLIENTI WHERE CODICE = 'C7'").toDouble(), 1e40);
    EXPECT_EQ(column(m_db, "SELECT CODICE, MIO_CAMPO FROM CLIENTI"), QStringList{"C7|mio"});
}

struct FailCase {
    const char* id;
    const char* says;
    std::function<void(test::FakeJetTools&)> spoil;
};
const FailCase kFails[] = {
    {"newer_version", "più recente",
     [](test::FakeJetTools& t) {
         db::TableDef agency;
         agency.name = "AGENZIA";
         db::Field v;
         v.name = "VERSDB";
         v.size = 10;
         agency.fields = {v};
         t.setTable(agency, {{QVariant("A.A300")}});
     }},
    {"tool_fails_midway", "danneggiato",
     [](test::FakeJetTools& t) { t.fail("mdb-export", "VENDITE", "Couldn't read data page"); }},
    {"tool_error_text_exit_0", "error: reading page 17 failed.",
     [](test::FakeJetTools& t) { t.complain("mdb-tables", "error: reading page 17 failed."); }},
    {"rows_missing", "lette 5 righe delle 6",
     [](test::FakeJetTools& t) { t.setRowCount("VENDITE", 6); }},
    {"value_wider_than_file", "CODICE=C9",
     [](test::FakeJetTools& t) {
         db::TableDef clients;
         clients.name = "CLIENTI";
         db::Field code, name;
         code.name = "CODICE";
         code.size = 8;
         name.name = "RAGSOC";
         name.size = 10;
         clients.fields = {code, name};
         t.setTable(clients, {{QVariant("C9"), QVariant(QString(60, 'x'))}});
     }},
};

class ImportaFailTest : public ImportaOldArchiveTest,
                        public ::testing::WithParamInterface<FailCase> {};

TEST_P(ImportaFailTest, FailureLeavesTheFolderAsItWas) {
    GetParam().spoil(m_tools);
    expectRefused(jetPath(), QString::fromUtf8(GetParam().says));
    EXPECT_EQ(folder(), QStringList({"ordivo.mdb"}));
}

INSTANTIATE_TEST_SUITE_P(, ImportaFailTest, ::testing::ValuesIn(kFails),
                         [](const auto& info) { return std::string(info.param.id); });


// A reader that spins (flipped bits make mdbtools loop): the wait is on screen and the user's
// stop ends it, the folder as it was.
TEST_F(ImportaOldArchiveTest, TheUserStopsAReaderThatNeverAnswers) {
    m_tools.hang("mdb-export");
    ImportaJetHooks hooks = recordingHooks();
    int asked = 0;
    hooks.prosegui = [&] { return ++asked < 5; };
    m_prompter.expectMsgBox(ui::vbOK, "interrotta");
    const EsitoImportazioneJet esito = ImportaArchivioJetSeServe(dataFolder(), m_prompter, hooks);
    EXPECT_EQ(esito.stato, Stato::Rifiutato);
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(m_events.value(2), "wait JET 4.0 0");
    EXPECT_TRUE(m_events.value(3).startsWith("text Lettura dell'elenco delle tabelle di '" +
                                             jetPath() + "'"))
        << m_events.join('\n').toStdString();
    EXPECT_TRUE(m_events.contains("close"));
    EXPECT_EQ(folder(), QStringList({"ordivo.mdb"}));
    EXPECT_EQ(checksum(jetPath()), m_sum);
}

// The import run in a child of this test program, killed at random moments; the next start
// leaves only the archive and the old file, whatever the moment.
constexpr const char* kChildFolder = "ORDIVO_JET_IMPORT_CHILD";

class JetImportChild : public ::testing::Environment {
public:
    void SetUp() override {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        test::ScriptedPrompter prompter;
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        const auto esito = ImportaArchivioJetSeServe(folder, prompter);
        std::_Exit(esito.stato == Stato::Importato ? 0 : 2);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new JetImportChild);

TEST_F(ImportaOldArchiveTest, AnImportKilledAtRandomLeavesNothingAfterTheNextStart) {
    const QString self = QDir("/proc/self/exe").canonicalPath();
    const auto run = [&](const QString& folder, QProcess& child) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();  // the stand-ins
        env.insert(kChildFolder, folder);
        child.setProcessEnvironment(env);
        child.start(self, QStringList());
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(20000));
    };
    const auto freshFolder = [&](int n) {
        const QString folder = m_dir.file(QString("corsa%1").arg(n));
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::copy(jetPath(), QDir(folder).filePath("ordivo.mdb")));
        return folder;
    };
    // One whole run tells how long an import takes.
    QProcess whole;
    QElapsedTimer clock;
    clock.start();
    run(freshFolder(0), whole);
    ASSERT_TRUE(whole.waitForFinished(120000));
    ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    const qint64 spanUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<qint64> moment(0, spanUs);
    for (int n = 1; n <= 12 && !HasFailure(); ++n) {
        const QString folder = freshFolder(n);
        QProcess killed;
        run(folder, killed);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(10000));
        // A tool the killed import was starting holds its lock until it has started itself;
        // a program started again comes later than that.
        const QString left = QDir(folder).filePath(QString::fromLatin1(kArchivioImportato));
        QElapsedTimer held;
        held.start();
        while (db::Database::isInUse(left) && held.elapsed() < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Stato stato = ImportaArchivioJetSeServe(folder, m_prompter).stato;
        EXPECT_NE(stato, Stato::Rifiutato) << "run " << n;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({"ordivo.db", "ordivo.mdb"}))
            << "run " << n;
    }
}

}  // namespace
}  // namespace ordivo::schema
