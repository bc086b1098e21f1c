// The reading steps of the iPad import on a real archive and a real app file: master data,
// the copy through the map, orders.
#include "exchange/ipad/CopiaCampiIPad.h"
#include "exchange/ipad/ImportaOrdiniIPad.h"
#include "exchange/ipad/ImportaTabelleIPad.h"

#include "FileIPadProva.h"

#include "documents/engine/RicalcolaDocumento.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QDate>

#include <memory>

namespace ordivo::exchange::ipad {
namespace {

using db::RecordsetType;

// Pairs the test archive, m_db, with an app file of its own. Tests put rows into either side, run
// one import step through leggi, then look at the archive with uno, conta and colonna.
class ImportaIPadTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        // The base comes first: the archive and the folder m_dir belong to it, and the app's file
        // is created in that folder.
        ArchiveTest::SetUp();
        m_app = std::make_unique<test::FileIPadProva>(m_dir.file("ipadA1.sqlite"));
    }
    // Runs a step over the app's file as it stands now.
    template <class Passo>
    auto leggi(Passo passo) {
        // Opened anew for each step, after riga has closed its own connection, so rows added up to
        // this point are seen. It is read-only and lives until the step returns, or until its
        // exception passes through.
        db::Database archivio = m_app->apri();
        const LetturaIPad l{m_db, archivio, m_app->struttura(), {}};
        return passo(l);
    }
    // First column of the first row. No row gives an invalid QVariant, which toInt and toString
    // turn into 0 and an empty string, so a test that must tell a missing row from a zero needs
    // another check.
    QVariant uno(const QString& sql, const QVariantList& p = {}) {
        db::Recordset rs = m_db.openRecordset(sql, RecordsetType::Snapshot, p);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return uno(sql, p).toInt(); }
    // Reads just the first column, which is why the tests join several fields into one text with &
    // in the SQL.
    QStringList colonna(const QString& sql, const QVariantList& p = {}) {
        QStringList out;
        db::Recordset rs = m_db.openRecordset(sql, RecordsetType::Snapshot, p);
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }
    std::unique_ptr<test::FileIPadProva> m_app;
};

// --- master data ---

struct TabellaCodiciCase {
    // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores.
    const char* id;
    // ipad and colonna say where the row is written in the app's file; principale and campo say
    // where it must arrive in the archive.
    const char* ipad;
    const char* colonna;
    const char* principale;
    const char* campo;
};
// Three tables of the same shape, a single name that is also the key, so one test body serves them
// all.
const TabellaCodiciCase kCodici[] = {
    {"categories", "CATEGORIE", "categorie", "CATEG", "CATEGORIA"},
    {"zones", "ZONA", "zona", "ZONE", "DESCR"},
    {"outcomes", "ESITI", "esiti", "ESITI", "DESCR"},
};

class TabellaCodiciTest : public ImportaIPadTest,
                          public ::testing::WithParamInterface<TabellaCodiciCase> {};

TEST_P(TabellaCodiciTest, EmptyNamesAreSkippedKnownOnesUpdatedNewOnesAdded) {
    const TabellaCodiciCase& c = GetParam();
    const QString t = QLatin1String(c.principale), f = QLatin1String(c.campo);
    // Emptied first, because the expected list names all the rows of the table and anything
    // already in the archive would upset it.
    m_db.execute(QStringLiteral("DELETE FROM %1").arg(t));
    m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('Nord')").arg(t, f));
    // Four rows: empty text and Null have no name to store, "nord" meets the existing 'Nord' and
    // "Sud" is new.
    for (const QVariant& v : {QVariant(QString("")), QVariant(), QVariant("nord"), QVariant("Sud")})
        m_app->riga(c.ipad, {{c.colonna, v}});
    leggi([](const LetturaIPad& l) { ImportaTabelleIPad(l); });
    // "nord" in place of 'Nord' proves two things: the match ignores case, and the row found is
    // rewritten with the file's spelling. A second row beside it would mean a duplicate. The order
    // also relies on a sort that ignores case, as a bytewise one would put "Sud" first.
    EXPECT_EQ(colonna(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(t, f)),
              QStringList({"nord", "Sud"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TabellaCodiciTest, ::testing::ValuesIn(kCodici),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImportaIPadTest, AProductIsKnownByCodeAndFirmAndItsPriceNeverComesFromTheFile) {
    // The archive knows P1 under firm F2 alone, so the file's P1 of F1 must become a second
    // product and not overwrite this one.
    m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO) VALUES "
                 "('P1', 'F2', 'Vecchia', 10)");
    m_app->riga("PRODOTTI", {{"codice", "P1"}, {"dittamandante", "F1"}, {"descrizione", "Nuovo"},
                             {"prezzo", "99"}});
    m_app->riga("PRODOTTI", {{"codice", "P1"}, {"dittamandante", "F2"},
                             {"descrizione", "Aggiornata"}, {"prezzo", "50"}});
    leggi([](const LetturaIPad& l) { ImportaTabelleIPad(l); });
    // The prices 99 and 50 in the file leave no trace: the new product has none, which Nz shows as
    // 0, and the known one keeps 10 while its description changes.
    EXPECT_EQ(colonna("SELECT FORNITORE & '=' & DESCR & '=' & Nz(PREZZO, 0) FROM PRODOTTI "
                      "WHERE CODICE = 'P1' ORDER BY FORNITORE"),
              QStringList({"F1=Nuovo=0", "F2=Aggiornata=10"}));
}

TEST_F(ImportaIPadTest, AFirmRowUpdatesTheFirmButNeverItsOrderCounter) {
    // ULTNUM is the counter from which imported orders get their numbers. Taking 999 from the file
    // would make the firm's next order jump ahead, so 012 must survive while the name changes.
    m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F1', 'Vecchia', '012')");
    m_app->riga("MANDANTI", {{"codice", "F1"}, {"ragionesociale", "Nuova"},
                             {"ultimonumero", "999"}});
    leggi([](const LetturaIPad& l) { ImportaTabelleIPad(l); });
    EXPECT_EQ(colonna("SELECT RAGSOC & '/' & ULTNUM FROM FORNIT WHERE COD = 'F1'"),
              QStringList({"Nuova/012"}));
}

TEST_F(ImportaIPadTest, AContactIsAClientsContactWhateverKindTheFileGivesIt) {
    // C2 gets two contacts with the same code but a different TIPO, to see which of them the
    // file's row reaches.
    m_db.execute("DELETE FROM CONTATTI_DITTE");
    m_db.execute("INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA, NOMINATIVO) VALUES "
                 "('F', 'C2', 'Della ditta')");
    m_db.execute("INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA, NOMINATIVO) VALUES "
                 "('C', 'C2', 'Vecchio')");
    m_app->riga("CONTATTI", {{"codice", "C1"}, {"nominativo", "Rossi"}});  // no kind
    m_app->riga("CONTATTI", {{"codice", "C2"}, {"tipo", "F"}, {"nominativo", "Bianchi"}});
    leggi([](const LetturaIPad& l) { ImportaTabelleIPad(l); });
    // Both rows from the file end up as TIPO C, the one without a kind and the one marked F.
    // Bianchi therefore replaces Vecchio, and the F contact of C2 stays as it was.
    EXPECT_EQ(colonna("SELECT TIPO & COD_DITTA & '=' & NOMINATIVO FROM CONTATTI_DITTE "
                      "ORDER BY TIPO, COD_DITTA"),
              QStringList({"CC1=Rossi", "CC2=Bianchi", "FC2=Della ditta"}));
}

TEST_F(ImportaIPadTest, DestinationsWithoutANumberAreSkippedOthersUpdatedOrAdded) {
    m_db.execute("DELETE FROM DESTINAZ");
    m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C001', 2, 'Vecchia')");
    // Number 0 counts as no number, just like the Null of the next row. Number 3 is given as text
    // further down and must still be read as a number.
    m_app->riga("DESTINAZIONI", {{"codice", "C001"}, {"numero", 0}, {"ragionesociale", "Zero"}});
    m_app->riga("DESTINAZIONI", {{"codice", "C001"}, {"ragionesociale", "Senza"}});
    m_app->riga("DESTINAZIONI", {{"codice", "C001"}, {"numero", 2}, {"ragionesociale", "Magazzino"},
                                 {"predefinita", "X"}});
    m_app->riga("DESTINAZIONI", {{"codice", "C001"}, {"numero", "3"}, {"ragionesociale", "Nuova"}});
    leggi([](const LetturaIPad& l) { ImportaClientiIPad(l); });
    // The "X" in predefinita is stored as True, which reads back as -1; the row that leaves it out
    // gets 0. DEFAULT is a reserved word in SQL, hence the brackets.
    EXPECT_EQ(colonna("SELECT NUM & '=' & RAG & '=' & [DEFAULT] FROM DESTINAZ ORDER BY NUM"),
              QStringList({"2=Magazzino=-1", "3=Nuova=0"}));
}

TEST_F(ImportaIPadTest, AClientCodeWithAnApostropheFindsItsClient) {
    // The code travels as a parameter here and in the queries below, so the test's own SQL does
    // not depend on quoting the apostrophe.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, 'Vecchia')",
                 db::ExecuteMode::FailOnError, {"D'ANGELO"});
    // The file holds text: "True" must become a Yes/No value and "1500,5" a number with a decimal
    // comma.
    m_app->riga("CLIENTE", {{"codice", "D'ANGELO"}, {"ragionesociale", "Nuova"},
                            {"esenteiva", "True"}, {"fido", "1500,5"}});
    m_app->riga("RELAZIONI", {{"codicecliente", "D'ANGELO"}, {"codiceditta", "F1"},
                              {"pagamento", "RB"}});
    m_app->riga("RELAZIONI", {{"codicecliente", "D'ANGELO"}, {"pagamento", "XX"}});  // no firm
    leggi([](const LetturaIPad& l) { ImportaClientiIPad(l); });
    // The result is -1 for True and 1500,5 for the credit; 'Nuova' shows that the existing client
    // was found and updated.
    EXPECT_EQ(colonna("SELECT RAGSOC & '=' & ESEIVA & '=' & FIDO FROM CLIENTI WHERE CODICE = ?",
                      {"D'ANGELO"}),
              QStringList({"Nuova=-1=1500,5"}));
    // One row: the relation without codiceditta lacks half of its key and is left out, so its
    // payment XX does not appear.
    EXPECT_EQ(colonna("SELECT CODDIT & '=' & PAGAM FROM CLIDITT WHERE CODCLI = ?", {"D'ANGELO"}),
              QStringList({"F1=RB"}));
}

TEST_F(ImportaIPadTest, AClientsStepWithoutItsTablesIsSkipped) {
    // Both tables are dropped, not just emptied, so the step has to notice that they are missing
    // before it queries them.
    m_app->esegui("DROP TABLE DESTINAZIONI");
    m_app->esegui("DROP TABLE RELAZIONI");
    m_app->riga("CLIENTE", {{"codice", "C9"}, {"ragionesociale", "Nuovo"}});
    leggi([](const LetturaIPad& l) { ImportaClientiIPad(l); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'C9'"), 1);
}

TEST_F(ImportaIPadTest, ARowTheArchiveRefusesNamesItsTableRowAndKey) {
    // This code takes up the full eight characters, which is what makes the longer code below
    // collide with it.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C0000001', 'Esistente')");
    m_app->riga("CLIENTE", {{"codice", "C2"}, {"ragionesociale", "Buono"}});
    // Cut to the code's eight characters it becomes a code already taken.
    m_app->riga("CLIENTE", {{"codice", "C0000001X"}, {"ragionesociale", "Troppo lungo"}});
    try {
        leggi([](const LetturaIPad& l) { ImportaClientiIPad(l); });
        FAIL() << "the refused row went by";
    } catch (const Error& e) {
        const QString testo = QString::fromStdString(e.what());
        // The message has to lead back to the row in the app's file: both table names, row 2
        // because the good client is row 1, and the code as the file spells it, with its ninth
        // character.
        EXPECT_TRUE(testo.contains("CLIENTE") && testo.contains("CLIENTI") &&
                    testo.contains("riga 2") && testo.contains("C0000001X"))
            << testo.toStdString();
    }
}

// --- the copy through the map, on real fields ---

TEST_F(ImportaIPadTest, TheCopyLeavesFieldsItCannotStoreAsTheyWere) {
    // 70000 does not fit an Integer, which ends at 32767.
    m_app->riga("CLIENTE", {{"codice", "C5"}, {"inattivo", "70000"}, {"ragionesociale", "Rag"}});
    // A map written by hand, so that each line tries one case: a field that takes its value, one
    // whose value is out of range, and NONCE, a field the archive does not have.
    QList<RigaStruttura> righe = {{"CLIENTI", 1, "CODICE", "codice"},
                                  {"CLIENTI", 2, "INATTIVO", "inattivo"},  // an Integer
                                  {"CLIENTI", 3, "NONCE", "ragionesociale"}};
    const StrutturaIPad mappa = StrutturaIPad::daRighe(righe);
    db::Database archivio = m_app->apri();
    db::Recordset origine = archivio.openRecordset("SELECT * FROM CLIENTE", RecordsetType::Snapshot);
    // The condition matches no client; the recordset is opened for its fields and to add a row to
    // it.
    db::Recordset cliente = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'x'");
    cliente.addNew();
    // Set before the copy, so that "left as it was" can be told from a field that was cleared or
    // set to 0.
    cliente.setValue("INATTIVO", 1);
    CopiaCampiIPad(origine, cliente, "clienti", mappa);  // the map's name in any case
    EXPECT_EQ(cliente.value("CODICE").toString(), QStringLiteral("C5"));
    EXPECT_EQ(cliente.value("INATTIVO").toInt(), 1);
    // The text meant for NONCE is dropped without an error and does not land in another field.
    EXPECT_TRUE(cliente.value("RAGSOC").isNull());
    // Storing the row proves that what the copy skipped did not leave it unfit for saving.
    cliente.update();

    // An empty text where the field refuses one would fail the whole row.
    m_app->riga("CONTATTI", {{"codice", "C5"}});
    // COD_DITTA is mapped from nominativo, which the row above does not give, so the copy has
    // nothing to put into a field that already holds C5.
    const StrutturaIPad codice = StrutturaIPad::daRighe({{"CONTATTI_DITTE", 1, "COD_DITTA", "nominativo"}});
    db::Recordset contatti = archivio.openRecordset("SELECT * FROM CONTATTI", RecordsetType::Snapshot);
    db::Recordset contatto = m_db.openRecordset("SELECT * FROM CONTATTI_DITTE WHERE TIPO = 'x'");
    contatto.addNew();
    contatto.setValue("TIPO", "C");
    contatto.setValue("COD_DITTA", "C5");
    CopiaCampiIPad(contatti, contatto, "CONTATTI_DITTE", codice);
    EXPECT_EQ(contatto.value("COD_DITTA").toString(), QStringLiteral("C5"));
    contatto.update();
}

// --- orders ---

class OrdiniIPadTest : public ImportaIPadTest {
protected:
    // The starting point that the expected numbers rest on. F1 stands at 012, so its first
    // imported order is 013; F2 has no counter and starts at 001. C1 has commissions and a
    // discount of its own, C2 a commission of 0, C3 terms with F1 in CLIDITT. P1 has both
    // commissions, P2 has none for the sub-agent.
    void SetUp() override {
        ImportaIPadTest::SetUp();
        for (const char* t : {"VENDITE", "DETT_ORD", "FORNIT", "CLIENTI", "CLIDITT", "PRODOTTI"})
            m_db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F1', 'Uno', '012')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'Due')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, PROVAGE, PROVSUB, SCONTOTESTO) "
                     "VALUES ('C1', 'Bar', 5, 1.5, '10+5')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, PROVAGE) VALUES ('C2', 'Pub', 0)");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, SCONTOTESTO) VALUES ('C3', 'Hotel', '20')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, PROVAGE, PROVSUB, PAGAM) VALUES "
                     "('C3', 'F1', 7, 1, 'RB')");
        // Just the two codes added below are removed, so that the inserts cannot meet a code
        // already there.
        m_db.execute("DELETE FROM MODPAGAM WHERE COD IN ('RB', 'BB')");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('RB', 'Ricevuta bancaria')");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('BB', 'Bonifico')");
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, PROVV, PROVSUB) VALUES "
                     "('P1', 'F1', 8, 2)");
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, PROVV) VALUES ('P2', 'F1', 4)");
    }
    // One order header in the app's file. idKey ties it to the rows that riga adds, and numero is
    // the app's own number, which the archive keeps in COD_AGENTE.
    void ordine(int idKey, const char* numero, const char* cliente, const char* ditta,
                const char* data = "2021-03-25", const QVariantMap& altro = {}) {
        QVariantMap v = {{"IDKEY", idKey},          {"numeroordine", numero},
                         {"codicecliente", cliente}, {"codicemandanti", ditta},
                         {"dataordine", data},       {"Codiceagenzia", "AG"},
                         {"IMPORTNETTO", "0"},       {"IMPORTIVA", "0"}};
        // Entries in altro replace the defaults above, IDKEY included. The map's keys respect
        // case, so a key must be spelled as above to replace its value.
        for (auto it = altro.begin(); it != altro.end(); ++it) v[it.key()] = it.value();
        m_app->riga("ORDERS", v);
    }
    // No header is needed for idKey, which lets a test add rows that belong to no order. Quantity
    // and price may be numbers or text such as "10,5".
    void riga(int idKey, const char* prodotto, const QVariant& qta, const QVariant& prezzo) {
        m_app->riga("ORDERSPRODUCT", {{"IDKEY", idKey}, {"CODICEPRODOTTI", prodotto},
                                      {"quantita", qta}, {"prezzo", prezzo}});
    }
    EsitoOrdiniIPad importa() {
        // The "22" is the value that the new headers must show in IVABASE.
        return leggi([](const LetturaIPad& l) { return ImportaOrdiniIPad(l, "22"); });
    }
    // Finds the imported header by the app's number, since the archive's number is given during
    // the import. The field name goes into the SQL text because a column cannot be a parameter.
    QVariant testata(const QString& campo, const QString& codAgente) {
        return uno(QStringLiteral("SELECT %1 FROM VENDITE WHERE COD_AGENTE = ?").arg(campo),
                   {codAgente});
    }
};

TEST_F(OrdiniIPadTest, OrdersTheArchiveHoldsAreSkippedUnderEitherNumber) {
    // An order already held under its archive number, with no COD_AGENTE; the next one is known to
    // the app as A-5. Dates between # signs are month first, so both are of 25 March.
    m_db.execute("INSERT INTO VENDITE (NUMORD, CODCLI, DITTA, DATA, TIPODEP) VALUES "
                 "('7', 'C1', 'F1', #03/25/2021#, 'Ordine')");
    m_db.execute("INSERT INTO VENDITE (NUMORD, COD_AGENTE, CODCLI, DITTA, DATA, TIPODEP) VALUES "
                 "('010', 'A-5', 'C1', 'F1', #03/25/2021#, 'Ordine')");
    // Order 1 meets NUMORD 7 and order 2 meets COD_AGENTE A-5, each with the same client, firm and
    // date. The two after them differ in one of these, so an equal number alone does not make an
    // order known.
    ordine(1, "7", "C1", "F1");
    ordine(2, "A-5", "C1", "F1");
    ordine(3, "7", "C2", "F1");                 // another client: new
    ordine(4, "A-5", "C1", "F1", "2021-03-26"); // another date: new
    const EsitoOrdiniIPad esito = importa();
    EXPECT_EQ(esito.presenti, 2);
    EXPECT_EQ(esito.importati, 2);
    EXPECT_TRUE(esito.esclusi.isEmpty()) << esito.esclusi.join('\n').toStdString();
    // The two new orders get 013 and 014, straight after F1's 012: the skipped ones used up no
    // number. The order held as 7 is filtered out because its COD_AGENTE is still Null, so
    // skipping did not write to it either.
    EXPECT_EQ(colonna("SELECT NUMORD & '/' & COD_AGENTE & '/' & CODCLI FROM VENDITE WHERE "
                      "COD_AGENTE IS NOT NULL ORDER BY NUMORD"),
              QStringList({"010/A-5/C1", "013/7/C2", "014/A-5/C1"}));
    EXPECT_EQ(uno("SELECT ULTNUM FROM FORNIT WHERE COD = 'F1'").toString(), QStringLiteral("014"));
}

TEST_F(OrdiniIPadTest, NumbersFollowEachFirmsCounterAndAnUnknownFirmMovesNone) {
    ordine(1, "a1", "C1", "F1");
    ordine(2, "a2", "C1", "F2");  // no counter yet
    ordine(3, "a3", "C1", "F9");  // not in the archive
    ordine(4, "a4", "C2", "F1");
    const EsitoOrdiniIPad esito = importa();
    EXPECT_EQ(esito.importati, 3);
    ASSERT_EQ(esito.esclusi.size(), 1);
    // The refusal has to identify the order for the user: the app's number, the firm, the date as
    // day/month/year and the client.
    EXPECT_TRUE(esito.esclusi.at(0).contains("a3") && esito.esclusi.at(0).contains("F9") &&
                esito.esclusi.at(0).contains("25/03/2021") && esito.esclusi.at(0).contains("C1"))
        << esito.esclusi.at(0).toStdString();
    EXPECT_EQ(testata("NUMORD", "a1").toString(), QStringLiteral("013"));
    EXPECT_EQ(testata("NUMORD", "a2").toString(), QStringLiteral("001"));
    // a4 follows a1 directly in F1's sequence; neither F2's order nor the refused one in between
    // moved this counter.
    EXPECT_EQ(testata("NUMORD", "a4").toString(), QStringLiteral("014"));
    // F9 is not in the list: the import does not create a firm to make room for an order.
    EXPECT_EQ(colonna("SELECT COD & '=' & Nz(ULTNUM, '-') FROM FORNIT ORDER BY COD"),
              QStringList({"F1=014", "F2=001"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE WHERE DITTA = 'F9'"), 0);
}

TEST_F(OrdiniIPadTest, ANewHeaderTakesTheFixedValuesAndTheReferenceCurrency) {
    // Makes Franco the one reference currency, so the expected value cannot come from whatever the
    // test archive marks as such.
    m_db.execute("UPDATE VALUTE SET RIF = False");
    m_db.execute("DELETE FROM VALUTE WHERE VALUTA = 'Franco'");
    m_db.execute("INSERT INTO VALUTE (VALUTA, RIF, CONV) VALUES ('Franco', True, 1)");
    ordine(1, "a1", "C1", "F1", "2021-03-25",
           {{"stato", "Z"}, {"listino", "ALTRO"}, {"valuta", "Lira"}, {"IDKEY", 999999}});
    riga(999999, "P1", 1, 1);
    // SetUp has emptied VENDITE, so this is Null and reads as 0 in the comparison below.
    const QVariant idMax = uno("SELECT Max(ID_KEY) FROM VENDITE");
    ASSERT_EQ(importa().importati, 1);
    // The file's Z, ALTRO and Lira are all replaced: state A, price list PRINCIPALE and the
    // reference currency with its rate of 1.
    EXPECT_EQ(colonna("SELECT VALUTA & '|' & FATTCONV & '|' & PIUDITTE & '|' & IVABASE & '|' & "
                      "STATO & '|' & TIPODEP & '|' & LISTINO & '|' & Format(DATA, 'dd/mm/yyyy') "
                      "FROM VENDITE WHERE COD_AGENTE = 'a1'"),
              QStringList({"Franco|1|N|22|A|Ordine|PRINCIPALE|25/03/2021"}));
    // The archive's own counter, not the file's key.
    const QVariant chiave = testata("ID_KEY", "a1");
    EXPECT_GT(chiave.toLongLong(), idMax.toLongLong());
    EXPECT_LT(chiave.toLongLong(), 999999);
    // The row was written under key 999999 in the file, so finding it under the new key shows that
    // rows are moved to the key of the stored header.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY = ?", {chiave}), 1);
}

TEST_F(OrdiniIPadTest, TermsComeFromTheClientsFirmTermsElseFromTheClient) {
    ordine(1, "d1", "C3", "F1");                              // CLIDITT, no method of its own
    ordine(2, "d2", "C3", "F1", "2021-03-25", {{"modpag", "BB"}});  // keeps its own
    ordine(3, "c5", "C1", "F1");                              // client PROVAGE 5
    ordine(4, "c0", "C2", "F1");                              // client PROVAGE 0
    ASSERT_EQ(importa().importati, 4);
    // Joins the terms of one order into a single text. Nz gives -1 for a missing commission, which
    // keeps Null apart from a real 0, and value(0) gives an empty text if the order is not there.
    const auto riga = [&](const char* n) {
        return colonna("SELECT Nz(PROVPERC, -1) & '|' & Nz(PROVSUBP, -1) & '|' & "
                       "Nz(TIPO_COND_EC, '') & '|' & Nz(TIPO_CALCOLO_PROVV, '') & '|' & "
                       "Nz(MODPAG, '') & '|' & Nz(TIPO, '') & '|' & Nz(SCONTOTESTO, '') "
                       "FROM VENDITE WHERE COD_AGENTE = ?", {n}).value(0);
    };
    // 7 and 1 come from CLIDITT, and RB fills the empty payment method, with its description
    // looked up in MODPAGAM. The last part is empty: the discount '20' of client C3 is not taken
    // when the terms are those agreed with the firm.
    EXPECT_EQ(riga("d1"), QStringLiteral("7|1|D|CD|RB|Ricevuta bancaria|"));
    EXPECT_EQ(riga("d2"), QStringLiteral("7|1|D|CD|BB|Bonifico|"));
    // C1 has no CLIDITT row, so its own 5 and 1,5 and its discount apply, marked C; no payment
    // method is given anywhere, so both payment fields stay empty.
    EXPECT_EQ(riga("c5"), QStringLiteral("5|1,5|C|C|||10+5"));
    // A client commission of 0 is stored as 0, but it does not count as client terms, so the C
    // mark must not appear in either of the two type fields.
    EXPECT_TRUE(riga("c0").startsWith("0|")) << riga("c0").toStdString();
    EXPECT_FALSE(riga("c0").contains("|C|")) << riga("c0").toStdString();
}

TEST_F(OrdiniIPadTest, RowsAreNumberedUnderTheHeaderWithTheProductsCommissions) {
    ordine(1, "r1", "C1", "F1");
    riga(1, "P1", 2, "10,5");
    riga(1, "P2", 1, 4);
    riga(1, "PX", 3, 1);   // a product the archive lacks
    riga(2, "P1", 9, 9);   // another order's
    ASSERT_EQ(importa().importati, 1);
    const QVariant chiave = testata("ID_KEY", "r1");
    // The rows carry the archive's number 013 and the header's client, firm, agency and date. The
    // commissions are the products' own, 8 and 2 for P1, and not the 5 and 1,5 of client C1. Three
    // rows come back, so the one written for order 2 was not picked up.
    EXPECT_EQ(colonna("SELECT RIGA & '|' & CODPRO & '|' & NUMORD & '|' & LIB3 & '|' & CODCLI & "
                      "'|' & DITTA & '|' & CODAGENZIA & '|' & Format(DATA, 'dd/mm/yyyy') & '|' & "
                      "Nz(PROVV, -1) & '|' & Nz(PROVSUBP, -1) FROM DETT_ORD WHERE ID_KEY = ? "
                      "ORDER BY RIGA", {chiave}),
              QStringList({"1|P1|013|Ordine|C1|F1|AG|25/03/2021|8|2",
                           // no sub-agent commission, no product: as the defaults left them
                           "2|P2|013|Ordine|C1|F1|AG|25/03/2021|4|0",
                           "3|PX|013|Ordine|C1|F1|AG|25/03/2021|0|0"}));
}

TEST_F(OrdiniIPadTest, TheTotalsAreTheEnginesOnTheStoredRows) {
    ordine(1, "t1", "C1", "F1", "2021-03-25", {{"IMPORTNETTO", "999"}});
    riga(1, "P1", 2, "10,5");
    riga(1, "P2", 3, 4);
    ASSERT_EQ(importa().importati, 1);
    const QVariant chiave = testata("ID_KEY", "t1");
    const QStringList campi = {"IMPORTO_VAL", "IVA_VAL", "IMPORTO", "IVA"};
    // Reads the database at each call, so the second call sees what the recalculation has stored.
    const auto totali = [&] {
        QStringList t;
        for (const QString& c : campi)
            t << uno(QStringLiteral("SELECT %1 FROM VENDITE WHERE ID_KEY = ?").arg(c), {chiave})
                     .toString();
        return t;
    };
    const QStringList importati = totali();
    EXPECT_EQ(importati.at(0).toDouble(), 33);  // 2 x 10.5 + 3 x 4, not the file's 999
    // A Dynaset on the one header, which is handed to the engine as the document to recalculate.
    db::Recordset h = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY = ?",
                                         RecordsetType::Dynaset, {chiave});
    double s = 0, sp = 0, p = 0;
    documents::RicalcolaDocumento(m_db, "O", &h, nullptr, s, sp, p);
    // Recalculating an imported order must change none of the four amounts; otherwise the order
    // would show other totals as soon as it went through the engine again.
    EXPECT_EQ(totali(), importati);
}

TEST_F(OrdiniIPadTest, AFailingOrderLeavesNothingAndTheNextOneIsImported) {
    ordine(1, "ok1", "C1", "F1");
    riga(1, "P1", 1, 1);
    // The agency code is wider than the rows' field takes: the second row is refused.
    ordine(2, "ko", "C1", "F1", "2021-03-25", {{"Codiceagenzia", "AGENZIA-TROPPO-LUNGA-PER-IL-CAMPO"}});
    riga(2, "P1", 1, 1);
    ordine(3, "bad-date", "C1", "F1", "31-31-2021");
    ordine(4, "ok2", "C1", "F1");
    // The import runs inside a transaction of the caller's, so undoing one failed order must not
    // undo the orders before it or end the outer transaction.
    db::Transaction corsa(m_db);
    const EsitoOrdiniIPad esito = importa();
    corsa.commit();
    EXPECT_EQ(esito.importati, 2);
    ASSERT_EQ(esito.esclusi.size(), 2);
    // Refusals are listed in the order of the file: ko first, then the one with the unreadable
    // date.
    EXPECT_TRUE(esito.esclusi.at(0).startsWith("Ordine ko del 25/03/2021, cliente C1, ditta F1"))
        << esito.esclusi.at(0).toStdString();
    // There is no month 31, so the date cannot be rewritten as day/month/year and the message
    // gives the file's own text.
    EXPECT_TRUE(esito.esclusi.at(1).contains("bad-date") && esito.esclusi.at(1).contains("31-31-2021"))
        << esito.esclusi.at(1).toStdString();
    // ok2 gets 014: an order that fails gives back its number, leaving no gap after 013.
    EXPECT_EQ(colonna("SELECT COD_AGENTE & '=' & NUMORD FROM VENDITE ORDER BY NUMORD"),
              QStringList({"ok1=013", "ok2=014"}));
    // Rows numbered otherwise would be remains of a refused order.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE NUMORD NOT IN ('013', '014')"), 0);
    EXPECT_EQ(uno("SELECT ULTNUM FROM FORNIT WHERE COD = 'F1'").toString(), QStringLiteral("014"));
}

// One order row with a figure too large for its field, and the name of the field that the refusal
// must give.
struct FuoriCase {
    const char* id;
    const char* prodotto;
    double qta;
    double prezzo;
    const char* campo;  // named in the refusal
};

// 1e308 is still a finite double, so it reaches the import as a number; a Single ends near 3.4e38.
// The second case uses PX, a product the archive lacks, with a price of 1, so that the quantity
// alone is out of range.
const FuoriCase kFuori[] = {
    {"price_beyond_a_single", "P1", 2, 1e308, "PREZZO_VAL"},
    {"quantity_beyond_any_amount", "PX", 1e308, 1, "QTA"},
};

class FuoriLimitiTest : public OrdiniIPadTest, public ::testing::WithParamInterface<FuoriCase> {};

// A figure the archive cannot hold is refused with its order, as the import's other checks
// are, never stored as some other figure.
TEST_P(FuoriLimitiTest, AValueOutsideItsFieldRefusesItsOrderNamingIt) {
    const FuoriCase& c = GetParam();
    ordine(1, "grande", "C1", "F1");
    riga(1, c.prodotto, c.qta, c.prezzo);
    // An ordinary order after the refused one, to show that the run goes on.
    ordine(2, "giusto", "C1", "F1");
    riga(2, "P1", 2, 1);
    const EsitoOrdiniIPad esito = importa();
    EXPECT_EQ(esito.importati, 1);
    ASSERT_EQ(esito.esclusi.size(), 1);
    EXPECT_TRUE(esito.esclusi.at(0).startsWith("Ordine grande del 25/03/2021, cliente C1, ditta F1"))
        << esito.esclusi.at(0).toStdString();
    // The field's name tells which of the row's figures was too large.
    EXPECT_TRUE(esito.esclusi.at(0).contains(QLatin1String(c.campo)))
        << esito.esclusi.at(0).toStdString();
    EXPECT_EQ(colonna("SELECT COD_AGENTE FROM VENDITE"), QStringList({"giusto"}));
    // The one quantity left is that of the good order, so the oversized row was neither stored nor
    // cut down to a figure that fits.
    EXPECT_EQ(colonna("SELECT QTA FROM DETT_ORD"), QStringList({"2"}));
}

// The generator gives each case its id as test name in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, FuoriLimitiTest, ::testing::ValuesIn(kFuori),
                         [](const auto& info) { return std::string(info.param.id); });

// VENDITE is empty after SetUp, so there is no earlier order to compare with or to take a key
// from. The order has no product rows either, and its header is stored all the same.
TEST_F(OrdiniIPadTest, TheFirstOrderOfAnEmptyArchiveIsStored) {
    ordine(1, "primo", "C1", "F1");
    EXPECT_EQ(importa().importati, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE"), 1);
}

}  // namespace
}  // namespace ordivo::exchange::ipad
