// The merge of each returned table into the main archive, one case per rule.
#include "exchange/device/ImportaTabellaDispositivo.h"

#include "RientroFixture.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::device {
namespace {

// Runs a table of cases through ImportaTabellaDispositivo and compares one column of the main
// archive with the expected texts. Each case seeds the main archive with SQL, loads its file into
// a return database, merges one named table inside a transaction and reads the archive after the
// commit. One more test stands outside the table, because its file has to hold a key that the
// archive gives out only at run time.
struct MergeCase {
    const char* id;
    const char* table;
    std::vector<const char*> main;  // rows of the main archive before the merge
    const char* file;               // the device's return file
    const char* check;              // one column, read from the main archive afterwards
    // One text a row, in the order of the check's ORDER BY. Several fields are joined into one
    // text, with Nz turning Null into ~, so a single column shows a whole row.
    QStringList expected;
};

// Some rules show only in what is not taken from the file. C1 keeps its state X though the file
// says N, and the new C2 gets none. The firm's counter stays 41 against the file's 7. In the
// activities, ID_ATTIV < 900 gives -1 for true, so the device's 900 and 902 were not stored. In
// the surveys P1 is deleted although its local time is 08:00 and the file has only the day, P3
// without a state stays 3, and P5 with state X is not added.
const MergeCase kMerge[] = {
    {"client_existing_and_new",
     "CLIENTI",
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, STATO_ESPORTAZIONE) "
      "VALUES ('C1', 'Vecchio', 'Roma', 'X')"},
     "[CLIENTI]\r\n(CODICE;RAGSOC;LOC;STATO_ESPORTAZIONE)\r\nC1;Nuovo;NULL;N;\r\nC2;Altro;Pisa;N;"
     "\r\n",
     "SELECT CODICE & '=' & RAGSOC & '/' & Nz(LOC,'~') & '/' & Nz(STATO_ESPORTAZIONE,'~') "
     "FROM CLIENTI ORDER BY CODICE",
     {"C1=Nuovo/~/X", "C2=Altro/Pisa/~"}},
    {"firm_counter_kept",
     "FORNIT",
     {"INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F1', 'Ditta', '41')"},
     "[FORNIT]\r\n(COD;RAGSOC;ULTNUM)\r\nF1;Ditta Nuova;7;\r\n",
     "SELECT RAGSOC & '/' & ULTNUM FROM FORNIT",
     {"Ditta Nuova/41"}},
    // Client and day are the key: the second row updates what the first wrote.
    {"activities_of_one_day",
     "NOTECLI",
     {"INSERT INTO NOTECLI (CODCLI, DATA, TESTO, TIPOATT) "
      "VALUES ('C1', #01/15/2025 10:00:00#, 'vecchia', 'D')"},
     "[NOTECLI]\r\n(CODCLI;DATA;TESTO;TIPOATT;ID_ATTIV)\r\n"
     "C1;15/01/2025 09:00:00;prima;X;900;\r\nC1;15/01/2025 18:30:00;seconda;X;901;\r\n"
     "NULL;16/01/2025;senza cliente;D;902;\r\n",
     "SELECT Nz(CODCLI,'~') & '/' & TESTO & '/' & TIPOATT & '/' & (ID_ATTIV < 900) FROM NOTECLI "
     "ORDER BY DATA",
     {"C1/seconda/C/-1", "~/senza cliente/C/-1"}},
    {"interest_deleted_or_nothing",
     "PRODINT",
     {"INSERT INTO PRODINT (CODCLI, CODPRO, NOTE) VALUES ('C1', 'P1', 'a')",
      "INSERT INTO PRODINT (CODCLI, CODPRO, NOTE) VALUES ('C1', 'P2', 'b')"},
     "[PRODINT]\r\n(CODCLI;CODPRO;NOTE;STATO_ESPORTAZIONE)\r\nC1;P1;;C;\r\nC1;P9;;C;\r\n"
     "C1;P2;nuova;M;\r\nNULL;P3;saltata;N;\r\n",
     "SELECT CODPRO & '/' & NOTE FROM PRODINT ORDER BY CODPRO",
     {"P2/nuova"}},
    {"surveys_by_state",
     "RILPREZZI",
     {"INSERT INTO RILPREZZI (CODDITTA, CODCLI, CODPROD, DATARIL, PREZZOPUB) "
      "VALUES ('F1', 'C1', 'P1', #03/01/2025 08:00:00#, 1)",
      "INSERT INTO RILPREZZI (CODDITTA, CODCLI, CODPROD, DATARIL, PREZZOPUB) "
      "VALUES ('F1', 'C1', 'P2', #03/01/2025#, 2)",
      "INSERT INTO RILPREZZI (CODDITTA, CODCLI, CODPROD, DATARIL, PREZZOPUB) "
      "VALUES ('F1', 'C1', 'P3', #03/01/2025#, 3)"},
     "[RILPREZZI]\r\n(CODDITTA;CODCLI;CODPROD;DATARIL;PREZZOPUB;STATO_ESPORTAZIONE)\r\n"
     "F1;C1;P1;01/03/2025;10;C;\r\nF1;C1;P2;01/03/2025;20;M;\r\nF1;C1;P3;01/03/2025;30;;\r\n"
     "F1;C1;P4;01/03/2025;40;N;\r\nF1;C1;P5;01/03/2025;50;X;\r\n",
     "SELECT CODPROD & '=' & PREZZOPUB FROM RILPREZZI ORDER BY CODPROD",
     {"P2=20", "P3=3", "P4=40"}},
    {"contact_without_key_added",
     "CONTATTI_DITTE",
     {"INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C1', 'C', 'Anna')"},
     "[CONTATTI_DITTE]\r\n(ID_CONTATTO;COD_DITTA;TIPO;NOMINATIVO)\r\n"
     "NULL;C1;C;Bruno;\r\n",
     "SELECT NOMINATIVO FROM CONTATTI_DITTE ORDER BY ID_CONTATTO",
     {"Anna", "Bruno"}},
    {"surname_with_apostrophe_found",
     "RUBRICA",
     {"INSERT INTO RUBRICA (COGNOME, CITTA) VALUES ('D''Amico', 'Bari')"},
     "[RUBRICA]\r\n(COGNOME;CITTA)\r\nD'Amico;Lecce;\r\n",
     "SELECT COGNOME & '/' & CITTA FROM RUBRICA",
     {"D'Amico/Lecce"}},
};

// Used by TEST_P and TEST_F alike. A TEST_F on this class must not call GetParam, which has a
// value only in the parameterised runs.
class MergeTest : public ordivo::test::ArchiveTest,
                  public ::testing::WithParamInterface<MergeCase> {
protected:
    // The test:: is needed: a plain colonna would find this one-argument member instead of the
    // fixture's function.
    QStringList colonna(const char* sql) { return test::colonna(m_db, sql); }
};

TEST_P(MergeTest, ReturnedRowsFollowTheirTablesRules)
{
    const MergeCase& c = GetParam();
    // FailOnError makes a wrong seed row stop the case, which could otherwise pass or fail for a
    // reason other than the merge.
    for (const char* sql : c.main)
        m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    db::Database rientro = test::caricaRientro(m_dir.path(), c.file);
    db::Transaction tx(m_db);
    ImportaTabellaDispositivo(m_db, rientro, QString::fromLatin1(c.table));
    tx.commit();
    EXPECT_EQ(colonna(c.check), c.expected);
}

// With an empty prefix the cases are named like
// MergeTest.ReturnedRowsFollowTheirTablesRules/firm_counter_kept. The id is part of that name, so
// it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, MergeTest, ::testing::ValuesIn(kMerge),
                         [](const auto& info) { return std::string(info.param.id); });

// An existing contact keeps its own key; the device's key only finds it.
TEST_F(MergeTest, ContactFoundByKeyKeepsIt)
{
    m_db.execute(QStringLiteral("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) "
                                "VALUES ('C1', 'C', 'Anna')"),
                 db::ExecuteMode::FailOnError);
    // The INSERT gives no key, so the one the archive assigned is read back for use in the file.
    const QString id = colonna("SELECT ID_CONTATTO FROM CONTATTI_DITTE").value(0);
    db::Database rientro = test::caricaRientro(
        m_dir.path(), ("[CONTATTI_DITTE]\r\n(ID_CONTATTO;COD_DITTA;TIPO;NOMINATIVO)\r\n" + id +
                       ";C1;C;Anna Maria;\r\n").toUtf8());
    ImportaTabellaDispositivo(m_db, rientro, QStringLiteral("CONTATTI_DITTE"));
    // One text proves two things: the row was found, as the name changed and no second row came,
    // and its key is still the one read before.
    EXPECT_EQ(colonna("SELECT ID_CONTATTO & '=' & NOMINATIVO FROM CONTATTI_DITTE"),
              QStringList({id + "=Anna Maria"}));
}

}  // namespace
}  // namespace ordivo::exchange::device
