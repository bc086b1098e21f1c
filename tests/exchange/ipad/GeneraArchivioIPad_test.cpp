// The data file as the app opens it: the template's tables, the script's rows, one row of
// connection parameters and nothing of the database layer's own.
#include "exchange/ipad/GeneraArchivioIPad.h"

#include "exchange/ipad/EsportaIPadLogic.h"
#include "exchange/ipad/ModelloIPad.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

namespace ordivo::exchange::ipad {
namespace {

// Every row of a query, its columns joined by "|", read with the engine itself.
QStringList leggi(const QString& file, const QByteArray& sql) {
    sqlite3* f = nullptr;
    QStringList righe;
    // Opened read-only, so a missing file is an error here and not a new empty database that would
    // make a wrong path look like a file without rows.
    if (sqlite3_open_v2(file.toUtf8().constData(), &f, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        // SQLite hands back a handle even when opening fails, so it is closed on this path too;
        // closing a null one does nothing.
        sqlite3_close(f);
        return righe;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(f, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(f);
    // A statement that did not prepare leaves st null: the failure is already recorded, the loop
    // is passed over and the caller gets an empty list.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList c;
        // A Null column comes back as a null pointer, which fromUtf8 turns into an empty string,
        // so Null and empty text look alike in the joined row.
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            c << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        righe << c.join('|');
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has a
    // statement; a null statement is accepted.
    sqlite3_finalize(st);
    sqlite3_close(f);
    return righe;
}

// Each test gets its own folder with two equal empty files: m_modello stays untouched for
// comparison, m_lavoro is the one handed to the build. m_archivio is just a path until the build
// makes the file.
class GeneraArchivioIPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_modello = m_dir.file("brivel.sqlite");
        CreaArchivioVuotoIPad(LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE), m_modello);
        m_lavoro = m_dir.file("lavoro.sqlite");
        QFile::copy(m_modello, m_lavoro);
        m_script = m_dir.file("PCutenteA1.sql");
        m_archivio = m_dir.file("PCutenteA1.sqlite");
    }
    // Written without the Text flag, so line ends and Windows-1252 bytes reach the disk exactly as
    // the test spells them on any platform. The file closes when f goes out of scope, before the
    // build reads it.
    void script(const QByteArray& testo) {
        QFile f(m_script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    test::TempFolder m_dir;
    QString m_modello, m_lavoro, m_script, m_archivio;
    // Two of the values hold an apostrophe, which would break the parameters row if it were put
    // into SQL unquoted. The order is that of the columns the first test reads back from
    // PARAMETRI.
    const ParametriIPad m_parametri{"ftp.agenzia.it", "agenzia", "pw'segreta", "InOutAgenti",
                                    "L'utente", "A1"};
};

TEST_F(GeneraArchivioIPadTest, BuildsTheTemplatesTablesTheScriptsRowsAndOneParametersRow) {
    // A lone line feed inside a value belongs to the statement; CR LF ends it.
    script("DELETE FROM ZONA;\r\nINSERT INTO ZONA VALUES('Nord');\r\n"
           "INSERT INTO CLIENTE (codice, note) VALUES('C1','riga uno\nriga due');\r\n" +
           vb::toWindows1252(QString::fromUtf8("INSERT INTO ZONA VALUES('Città');\r\n")));
    GeneraArchivioIPad(m_lavoro, m_script, m_parametri, m_archivio);

    // The last name went into the script as one Windows-1252 byte for the accented letter and must
    // come back as proper text, so the build has to decode the script before running it.
    EXPECT_EQ(leggi(m_archivio, "SELECT zona FROM ZONA ORDER BY rowid"),
              QStringList({"Nord", QString::fromUtf8("Città")}));
    // One row with the line feed still inside: splitting the script at a bare line feed would have
    // cut this statement in two.
    EXPECT_EQ(leggi(m_archivio, "SELECT note FROM CLIENTE"), QStringList({"riga uno\nriga due"}));
    EXPECT_EQ(leggi(m_archivio, "SELECT * FROM PARAMETRI"),
              QStringList({"ftp.agenzia.it|agenzia|pw'segreta|InOutAgenti|L'utente|A1"}));
    const QStringList tabelle =
        leggi(m_archivio, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    // Compared with the untouched template, so a table left behind by the database layer would
    // show up as an extra name.
    EXPECT_EQ(tabelle, leggi(m_modello,
                             "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"));
    // A fixed count as well, since two equally empty lists would pass the comparison above. It is
    // one more than the 13 tables that the map test finds with a principale.
    EXPECT_EQ(tabelle.size(), 14);
    EXPECT_TRUE(leggi(m_archivio, "PRAGMA integrity_check") == QStringList({"ok"}));
}

TEST_F(GeneraArchivioIPadTest, AFailingLineStopsTheBuildNamingItAndWritesNoDataFile) {
    script("INSERT INTO ZONA VALUES('Nord');\r\nINSERT INTO NESSUNA VALUES('x');\r\n"
           "INSERT INTO ZONA VALUES('Sud');\r\n");
    try {
        GeneraArchivioIPad(m_lavoro, m_script, m_parametri, m_archivio);
        FAIL() << "no error";
    } catch (const Error& e) {
        const QString m = QString::fromStdString(e.what());
        // Lines are counted from 1 in the message, and the name of the missing table has to be in
        // it.
        EXPECT_TRUE(m.contains("Riga 2") && m.contains("NESSUNA")) << e.what();
    }
    EXPECT_FALSE(QFile::exists(m_archivio));
    EXPECT_TRUE(leggi(m_lavoro, "SELECT * FROM ZONA").isEmpty());
}

TEST(ModelloIPad, TheListFailsOnALineItCannotRead) {
    // The three refused lists differ in one point each: a column before the first TABELLA line, a
    // column line one word short, and a "-" for the field in a table that does have a principale.
    EXPECT_THROW(LeggiModelloIPad("codice TEXT COD\n"), Error);             // outside a table
    EXPECT_THROW(LeggiModelloIPad("TABELLA ZONE ZONA\nzona TEXT\n"), Error);  // two words
    EXPECT_THROW(LeggiModelloIPad("TABELLA ZONE ZONA\nzona TEXT -\n"), Error);  // no field
    // The accepted form: a line starting with # is passed over, TABELLA gives the principale and
    // then the app's table, and a column line gives name, type and field.
    const QList<TabellaModello> t = LeggiModelloIPad("# x\nTABELLA ZONE ZONA\nzona TEXT DESCR\n");
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t.at(0).colonne.at(0).campo, QStringLiteral("DESCR"));
}

// Both shipped files from the one list: the map gives every column of the template in column
// order, one row each, under the column's own name.
TEST(ModelloIPad, TheMapFollowsTheTemplatesColumnsInOrder) {
    test::TempFolder dir;
    const QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
    CreaArchivioVuotoIPad(modello, dir.file("brivel.sqlite"));
    CreaStrutturaIPad(modello, dir.file("IPADSTRUCT"));
    int tabelle = 0;
    for (const TabellaModello& t : modello) {
        // A table without a principale has no counterpart in the archive, hence no map rows to
        // compare.
        if (t.principale.isEmpty()) continue;
        ++tabelle;
        // Column names are taken from the table as created, not from the list, so a mistake in
        // creating it is caught too; cid is the column's position.
        const QStringList colonne = leggi(
            dir.file("brivel.sqlite"),
            QString("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(t.ipad).toUtf8());
        const QStringList mappa = leggi(
            dir.file("IPADSTRUCT"),
            QString("SELECT CAMPOIPAD FROM STRUTTURA WHERE TABELLA = '%1' ORDER BY RIGA")
                .arg(t.principale).toUtf8());
        // Comparing whole lists catches a missing, an extra and a misplaced column alike.
        EXPECT_EQ(mappa, colonne) << t.principale.toStdString();
    }
    // Without this count a list with no mapped table would pass, the loop having compared nothing.
    EXPECT_EQ(tabelle, 13);
}

// The columns the app's return is read back by, each mapped onto its key field.
struct ChiaveCase { const char* ipad; const char* colonna; const char* principale; const char* campo; };
// A table appears once per key column, so DESTINAZIONI has both codice and numero. Names are
// compared with case, so a new entry must be spelled as in the shipped list, "Codiceagenzia" and
// "IDKEY" included.
const ChiaveCase kChiavi[] = {
    {"CATEGORIE", "categorie", "CATEG", "CATEGORIA"}, {"ZONA", "zona", "ZONE", "DESCR"},
    {"ESITI", "esiti", "ESITI", "DESCR"}, {"MODPAGAM", "codice", "MODPAGAM", "COD"},
    {"PRODOTTI", "codice", "PRODOTTI", "CODICE"},
    {"PRODOTTI", "dittamandante", "PRODOTTI", "FORNITORE"},
    {"CONTATTI", "codice", "CONTATTI_DITTE", "COD_DITTA"}, {"MANDANTI", "codice", "FORNIT", "COD"},
    {"CLIENTE", "codice", "CLIENTI", "CODICE"}, {"DESTINAZIONI", "codice", "DESTINAZ", "CODCLI"},
    {"DESTINAZIONI", "numero", "DESTINAZ", "NUM"},
    {"RELAZIONI", "codicecliente", "CLIDITT", "CODCLI"},
    {"RELAZIONI", "codiceditta", "CLIDITT", "CODDIT"},
    {"ORDERS", "codicecliente", "VENDITE", "CODCLI"}, {"ORDERS", "codicemandanti", "VENDITE", "DITTA"},
    {"ORDERS", "dataordine", "VENDITE", "DATA"}, {"ORDERS", "numeroordine", "VENDITE", "NUMORD"},
    {"ORDERS", "IMPORTNETTO", "VENDITE", "IMPORTO_VAL"}, {"ORDERS", "IMPORTIVA", "VENDITE", "IVA_VAL"},
    {"ORDERS", "modpag", "VENDITE", "MODPAG"}, {"ORDERS", "IDKEY", "VENDITE", "ID_KEY"},
    {"ORDERS", "Codiceagenzia", "VENDITE", "CODAGENZIA"},
    {"ORDERSPRODUCT", "IDKEY", "DETT_ORD", "ID_KEY"},
    {"ORDERSPRODUCT", "CODICEPRODOTTI", "DETT_ORD", "CODPRO"},
};

TEST(ModelloIPad, EveryKeyColumnOfTheReturnIsMappedOntoItsField) {
    const QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
    for (const ChiaveCase& c : kChiavi) {
        bool trovata = false;
        // All four names must meet in one column of one table; the or keeps an earlier match while
        // the scan goes on.
        for (const TabellaModello& t : modello)
            for (const ColonnaModello& col : t.colonne)
                trovata = trovata || (t.ipad == c.ipad && t.principale == c.principale &&
                                      col.nome == c.colonna && col.campo == c.campo);
        EXPECT_TRUE(trovata) << c.ipad << "." << c.colonna;
    }
}

TEST(ScriptIPad, SavedAsWindows1252WithCrLfLinesAndALoneLineFeedKept) {
    test::TempFolder dir;
    ScriptIPad script;
    script.aggiungi(QString::fromUtf8("INSERT INTO ZONA VALUES('Città');"));
    script.aggiungi("INSERT INTO CLIENTE (note) VALUES('a\nb');");
    script.salva(dir.file("s.sql"));
    QFile f(dir.file("s.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented letter is the single byte E0, the line feed inside the value gets no carriage
    // return, and the last statement ends with CR LF like the first.
    EXPECT_EQ(f.readAll(), QByteArray("INSERT INTO ZONA VALUES('Citt\xe0');\r\n"
                                      "INSERT INTO CLIENTE (note) VALUES('a\nb');\r\n"));
}

}  // namespace
}  // namespace ordivo::exchange::ipad
