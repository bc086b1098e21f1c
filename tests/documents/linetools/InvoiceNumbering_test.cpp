// The invoice's numbers: proposal, first storage with its counters, and a changed number and
// date carried to rows, due dates and settled order rows.
#include "documents/linetools/InvoiceNumbering.h"

#include "InvoiceTestArchive.h"

#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/settings/ProfileFile.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>

namespace ordivo::documents {
namespace {

class NumerazioneTest : public test::InvoiceArchiveTest {
protected:
    QString ultfat() { return scalar(m_db, "SELECT ULTFAT FROM FORNIT WHERE COD='F1'").toString(); }
    void setUltfat(const QVariant& v)
    {
        m_db.execute("UPDATE FORNIT SET ULTFAT=? WHERE COD='F1'", db::ExecuteMode::FailOnError,
                     {v});
    }
    int headers() { return scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(); }
    // Stores the staged header with a fresh state. Key 0 means a first storage, any other key an
    // invoice already stored; in both cases the returned key must also be left in the state.
    qint32 salva(qint32 idFattura)
    {
        FatturaState st;
        st.IdFattura = idFattura;
        const qint32 key = SalvaTestata(m_db, m_scratch, st, datiIni());
        EXPECT_EQ(st.IdFattura, key);
        return key;
    }
};

// The next number keeps the width of the last one, "0009" to "0010", and a firm with no counter
// starts at eight digits. For one firm a number already entered, "77", wins; with several firms
// the agency counter does, 41 giving "42". A pro-forma keeps its fixed text.
TEST_F(NumerazioneTest, ProposalFollowsTheFirmOrTheAgencyCounter)
{
    EXPECT_EQ(numeroFatturaProposto(m_db, false, Fattura, "F1", "", datiIni()), "00000001");
    setUltfat("0009");
    EXPECT_EQ(numeroFatturaProposto(m_db, false, Fattura, "F1", "", datiIni()), "0010");
    EXPECT_EQ(numeroFatturaProposto(m_db, false, Fattura, "F1", "77", datiIni()), "77");
    settings::ProfileFile(datiIni()).writeString("UltProgFatAgenzia", "Num", "41");
    EXPECT_EQ(numeroFatturaProposto(m_db, true, Fattura, "", "77", datiIni()), "42");
    EXPECT_EQ(numeroFatturaProposto(m_db, true, ProForma, "", "Pro Forma", datiIni()),
              "Pro Forma");
}

struct CounterCase {
    QVariant before;
    QString numero;
    int tipo;
    QString after;
};

class CounterTest : public NumerazioneTest, public ::testing::WithParamInterface<CounterCase> {};

// Besides the counter, checks that the new key is written back to the staged header, so that the
// scratch copy and the archive point to the same invoice.
TEST_P(CounterTest, FirstStorageAdvancesTheFirmCounter)
{
    const CounterCase& c = GetParam();
    setUltfat(c.before);
    stage(c.numero, c.tipo);
    const qint32 key = salva(0);
    EXPECT_GT(key, 0);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=?", {key}).toString(),
              c.numero);
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM FATTURE").toInt(), key);
    EXPECT_EQ(ultfat(), c.after);
}

// The counter only moves forward: 10 stays when 9 is stored. Credit notes and pro-formas leave it
// alone, though a debit note advances it.
const CounterCase kCounters[] = {
    {QVariant(), "1", Fattura, "1"},
    {"9", "10", Fattura, "10"},  // by value, not as text
    {"10", "9", Fattura, "10"},
    {"9", "10", NotaDiDebito, "10"},
    {"9", "10", NotaCredito, "9"},
    {"9", "Pro Forma", ProForma, "9"},
};
INSTANTIATE_TEST_SUITE_P(Invoices, CounterTest, ::testing::ValuesIn(kCounters));

// No comparison is made here, unlike for a firm: storing "7" takes the agency counter from 50 down
// to 7. The counter of F1 does not move, and the pro-forma that follows changes neither.
TEST_F(NumerazioneTest, SeveralFirmsWriteTheAgencyCounterAsItIs)
{
    settings::ProfileFile ini(datiIni());
    ini.writeString("UltProgFatAgenzia", "Num", "50");
    setUltfat("3");
    stage("7", Fattura, "VARIE", "S");
    salva(0);
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "7");
    EXPECT_EQ(ultfat(), "3");
    m_scratch.execute("DELETE * FROM FATTURE");
    stage("Pro Forma", ProForma, "VARIE", "S");
    salva(0);
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "7");
}

// A number stored by another workstation after the header's check: the first storage refuses
// it for an invoice of the same firm (or of several firms) and year, and stores nothing.
struct TakenCase {
    const char* id;
    const char* dittaPresa;  // firm of the invoice stored meanwhile
    int anno;
    int tipo;                // of the invoice being stored, numbered "0042"
    const char* ditta;
    bool refused;
};
// A credit note clashes with an ordinary invoice of the same number, since the type does not
// separate them. Another year or another firm does.
const TakenCase kTaken[] = {
    {"same_firm_year", "F1", 2025, Fattura, "F1", true},
    {"credit_note_shares_the_numbers", "F1", 2025, NotaCredito, "F1", true},
    {"several_firms", "VARIE", 2025, Fattura, "VARIE", true},
    {"other_year", "F1", 2024, Fattura, "F1", false},
    {"other_firm", "F2", 2025, Fattura, "F1", false},
};
class TakenNumberTest : public NumerazioneTest, public ::testing::WithParamInterface<TakenCase> {
};
TEST_P(TakenNumberTest, FirstStorageRefusesANumberTakenMeanwhile)
{
    const TakenCase& c = GetParam();
    const bool multi = QString(c.ditta) == "VARIE";
    settings::ProfileFile ini(datiIni());
    // Both counters start at "0041", so the checks at the end can show that a refusal moves
    // neither of them, whichever one the case would use.
    ini.writeString("UltProgFatAgenzia", "Num", "0041");
    setUltfat("0041");
    insertInto(m_db, "FATTURE", {{"ID_KEY", 30}, {"NUMFAT", "0042"}, {"CODDITTA", c.dittaPresa},
                                 {"DATA", QDate(c.anno, 1, 1)}, {"TIPOFAT", Fattura}});
    stage("0042", c.tipo, c.ditta, multi ? "S" : "N");
    FatturaState st;
    if (!c.refused) {
        // The stored invoice has key 30, so a greater one shows that a new header was added and
        // the old one was not replaced.
        EXPECT_GT(SalvaTestata(m_db, m_scratch, st, datiIni()), 30);
        EXPECT_EQ(headers(), 2);
        return;
    }
    try {
        SalvaTestata(m_db, m_scratch, st, datiIni());
        // Reached only if no exception came; without it a storage that wrongly succeeds would pass
        // this block unnoticed.
        ADD_FAILURE() << "stored a number already taken";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
        EXPECT_EQ(QString::fromUtf8(e.what()), "Riferimento al documento già esistente.");
    }
    // The refusal must leave no trace: one header in the archive, no key in the state. A key left
    // there would make the next attempt look like an invoice already stored.
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(st.IdFattura, 0);
    EXPECT_EQ(ultfat(), "0041");
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "0041");
}
INSTANTIATE_TEST_SUITE_P(Invoices, TakenNumberTest, ::testing::ValuesIn(kTaken),
                         [](const auto& i) { return std::string(i.param.id); });

// Same text, firm and year as a stored one, and still accepted: the rule on taken numbers does not
// hold for pro-formas, which all carry the same text.
TEST_F(NumerazioneTest, ProFormaInvoicesShareTheirNumber)
{
    insertInto(m_db, "FATTURE", {{"ID_KEY", 30}, {"NUMFAT", "Pro Forma"}, {"CODDITTA", "F1"},
                                 {"DATA", QDate(2025, 1, 1)}, {"TIPOFAT", ProForma}});
    stage("Pro Forma", ProForma);
    EXPECT_GT(salva(0), 30);
    EXPECT_EQ(headers(), 2);
}

// An agency counter that cannot be written fails the storage as a whole: the window reports the
// failure, so no header may stay behind for a second attempt to store again.
TEST_F(NumerazioneTest, AnUnwritableAgencyCounterStoresNothing)
{
    // With a folder at that path the file cannot be opened for writing, which makes the counter
    // fail without touching permissions.
    QDir().mkpath(datiIni());  // a folder where the counters file should be
    stage("7", Fattura, "VARIE", "S");
    FatturaState st;
    EXPECT_THROW(SalvaTestata(m_db, m_scratch, st, datiIni()), ordivo::Error);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(st.IdFattura, 0);
}

TEST_F(NumerazioneTest, AStoredInvoiceWithoutRowsGetsNoSecondHeader)
{
    stage("5", Fattura);
    const qint32 key = salva(0);
    m_scratch.execute("UPDATE FATTURE SET NUMFAT='6'");
    // Passing the key of the first storage makes this an update: the changed number "6" lands on
    // the same header and the count stays at 1.
    EXPECT_EQ(salva(key), key);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE").toString(), "6");
}

TEST_F(NumerazioneTest, NoStagedHeaderStoresNothing)
{
    setUltfat("3");
    // The scratch table is empty here. The error must come before the archive or the firm's
    // counter is touched.
    EXPECT_THROW(salva(0), db::Error);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(ultfat(), "3");
}

// The sign depends on whether exactly one of the two types is a credit note. Credit note to credit
// note therefore changes nothing, just like a move between two other types.
TEST(TipiFattura, OnlyCrossingTheCreditNoteChangesTheSign)
{
    EXPECT_EQ(tipiDocumentoFattura().at(ProForma), "Pro Forma");
    EXPECT_TRUE(cambiaSegnoRighe(Fattura, NotaCredito));
    EXPECT_TRUE(cambiaSegnoRighe(NotaCredito, NotaDiDebito));
    EXPECT_FALSE(cambiaSegnoRighe(Fattura, ProForma));
    EXPECT_FALSE(cambiaSegnoRighe(NotaDiDebito, Accompagnatoria));
    EXPECT_FALSE(cambiaSegnoRighe(NotaCredito, NotaCredito));
}

TEST_F(NumerazioneTest, ANewNumberAndDateReachRowsDueDatesAndOrderRows)
{
    // The apostrophe would end a text literal early if the number were pasted into the SQL, so it
    // shows that the value reaches every table intact.
    const QString numero = "12'A";
    const QDate data(2025, 4, 2);
    // Row 8 is the invoice being changed; row 9 belongs to another one and must keep its quantity
    // of 4.
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 8}, {"RIGA", 1}, {"NUMFAT", "1"}, {"QTA", 3},
                                       {"QOMAG", 1}});
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 9}, {"RIGA", 1}, {"NUMFAT", "1"}, {"QTA", 4}});
    insert("PAGAM", {{"ID_FAT", 8}, {"NUMFAT", "1"}});
    // The order row exists in both databases, and the number and date must reach each copy: the
    // archive's and the one staged in the scratch database.
    insert("DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"ID_FAT", 8}, {"NUMFAT", "1"}});
    insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"ID_FAT", 8}});
    // Going from Fattura to NotaCredito crosses the credit note, so quantity 3 becomes -3 and
    // QOMAG 1 becomes -1 along with the new number and date.
    RiportaNumeroData(m_db, m_scratch, 8, numero, data, Fattura, NotaCredito);
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM DETT_FAT WHERE ID_KEY=8").toString(), numero);
    EXPECT_EQ(scalar(m_scratch, "SELECT DATA FROM DETT_FAT WHERE ID_KEY=8").toDate(), data);
    EXPECT_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_FAT WHERE ID_KEY=8").toDouble(), -3);
    EXPECT_EQ(scalar(m_scratch, "SELECT QOMAG FROM DETT_FAT WHERE ID_KEY=8").toDouble(), -1);
    EXPECT_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_FAT WHERE ID_KEY=9").toDouble(), 4);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM WHERE ID_FAT=8").toString(), numero);
    EXPECT_EQ(scalar(m_db, "SELECT DATFAT FROM PAGAM WHERE ID_FAT=8").toDate(), data);
    EXPECT_EQ(scalar(m_db, "SELECT DATAFAT FROM DETT_ORD WHERE ID_FAT=8").toDate(), data);
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM DETT_ORD WHERE ID_FAT=8").toString(), numero);
}

class ConversioneTest : public NumerazioneTest {
protected:
    // Invoice 8, a stored pro-forma of F1 with a due date, a settled order row and one row.
    void prepare()
    {
        insert("FATTURE", {{"ID_KEY", 8}, {"NUMFAT", "Pro Forma"}, {"CODDITTA", "F1"},
                           {"TIPOFAT", int(ProForma)}, {"DATA", QDate(2025, 3, 10)}});
        stageProForma();
        insert("PAGAM", {{"ID_FAT", 8}, {"NUMFAT", "Pro Forma"}});
        insert("DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"ID_FAT", 8}});
        insert("DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 2}, {"ID_FAT", 0}});  // 0: settles nothing
    }
    void stageProForma()
    {
        m_scratch.execute("DELETE * FROM FATTURE");
        insertInto(m_scratch, "FATTURE", {{"ID_KEY", 8}, {"NUMFAT", "Pro Forma"},
                                          {"TIPOFAT", int(ProForma)}, {"CODDITTA", "F1"}});
        insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 8}, {"RIGA", 1}, {"NUMFAT", "Pro Forma"}});
    }
    // A conversion for one firm. An empty optional means that no firm is shown, which is not the
    // same as a firm whose code is blank.
    ConversioneProForma single(const std::optional<QString>& ditta)
    {
        return {false, ditta, "Pro Forma", QDate(2025, 3, 12)};
    }
    QString staged(const char* sql) { return scalar(m_scratch, sql).toString(); }
};

// The counter at 9 gives "10", which must reach the staged header and row, the due date and the
// order row settled by invoice 8, and then the counter itself. The order row with ID_FAT 0 stays
// without a number.
TEST_F(ConversioneTest, AStoredProFormaTakesTheFirmsNextNumberAndMovesTheCounter)
{
    prepare();
    setUltfat("9");
    const EsitoConversione e = ConvertiInFattura(m_db, m_scratch, 8, single("F1"), datiIni());
    EXPECT_TRUE(e.ok) << e.messaggio.toStdString();
    EXPECT_EQ(e.numero, "10");
    EXPECT_EQ(ultfat(), "10");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM WHERE ID_FAT=8").toString(), "10");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM DETT_ORD WHERE RIGA=1").toString(), "10");
    EXPECT_TRUE(scalar(m_db, "SELECT NUMFAT FROM DETT_ORD WHERE RIGA=2").isNull());
    EXPECT_EQ(staged("SELECT NUMFAT FROM DETT_FAT"), "10");
    EXPECT_EQ(staged("SELECT NUMFAT FROM FATTURE"), "10");
    EXPECT_EQ(scalar(m_scratch, "SELECT TIPOFAT FROM FATTURE").toInt(), int(Fattura));
}

TEST_F(ConversioneTest, ATakenNumberIsRefusedAndNothingChanges)
{
    prepare();
    setUltfat("9");
    // Same firm and same year as the conversion date, so the "10" that follows from the counter is
    // already in use. The refusal comes before any write: counter, header and due date all keep
    // their values.
    insert("FATTURE", {{"ID_KEY", 3}, {"NUMFAT", "10"}, {"CODDITTA", "F1"},
                       {"DATA", QDate(2025, 1, 5)}});
    const EsitoConversione e = ConvertiInFattura(m_db, m_scratch, 8, single("F1"), datiIni());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio, "Riferimento al documento già esistente.");
    EXPECT_EQ(ultfat(), "9");
    EXPECT_EQ(staged("SELECT NUMFAT FROM FATTURE"), "Pro Forma");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM WHERE ID_FAT=8").toString(), "Pro Forma");
}

TEST_F(ConversioneTest, WithoutAFirmShownTheNumberStaysAndWithoutAFirmRowNothingHappens)
{
    prepare();
    // No firm shown stops the conversion with an empty message, so there is nothing to tell the
    // user, and the type stays pro-forma.
    EsitoConversione e = ConvertiInFattura(m_db, m_scratch, 8, single(std::nullopt), datiIni());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messaggio, "");
    EXPECT_EQ(scalar(m_scratch, "SELECT TIPOFAT FROM FATTURE").toInt(), int(ProForma));
    // A blank firm code has no counter to take a number from. The type still changes to Fattura,
    // but the text "Pro Forma" stays as the number.
    e = ConvertiInFattura(m_db, m_scratch, 8, single(" "), datiIni());
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.numero, "Pro Forma");
    EXPECT_EQ(scalar(m_scratch, "SELECT TIPOFAT FROM FATTURE").toInt(), int(Fattura));
}

TEST_F(ConversioneTest, SeveralFirmsTakeTheAgencyNumberOnlyOnceStored)
{
    prepare();
    settings::ProfileFile ini(datiIni());
    ini.writeString("UltProgFatAgenzia", "Num", "41");
    ConversioneProForma c{true, std::nullopt, "Pro Forma", QDate(2025, 3, 12)};
    EsitoConversione e = ConvertiInFattura(m_db, m_scratch, 8, c, datiIni());
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.numero, "42");
    // An invoice already stored moves the counter at once, from 41 to 42, since it will have no
    // first storage to do it later.
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "42");
    // A new invoice gets its number now and moves the counter at its first storage.
    e = ConvertiInFattura(m_db, m_scratch, 0, c, datiIni());
    EXPECT_EQ(e.numero, "43");
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "42");
    // With key 0, an update of the order rows by ID_FAT would hit the rows that settle nothing, as
    // they also hold 0. They must stay without a number.
    EXPECT_TRUE(scalar(m_db, "SELECT NUMFAT FROM DETT_ORD WHERE RIGA=2").isNull());
}

TEST_F(NumerazioneTest, EndingAHeaderEditChecksSavesAndCarriesTheNumber)
{
    insert("FATTURE", {{"ID_KEY", 3}, {"NUMFAT", "5"}, {"CODDITTA", "F1"},
                       {"DATA", QDate(2025, 1, 2)}});
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 8}, {"NUMFAT", "1"}, {"TIPOFAT", int(Fattura)}});
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 8}, {"RIGA", 1}, {"QTA", 2}});
    insert("PAGAM", {{"ID_FAT", 8}, {"NUMFAT", "1"}});
    common::LoginState login;
    HeaderEntry e;
    e.TxtNum = "5";
    e.TxtData = QDate(2025, 4, 1);
    e.agenzia = e.ditta = e.agente = e.cliente = e.listino = e.valuta = "x";
    e.dittaTestata = "F1";
    FatturaState st;
    st.IdFattura = 8;
    st.ModificaTestata = true;
    int saved = 0;
    // The closing type is NotaCredito while the staged header is a Fattura, so a successful close
    // also turns the sign of the rows. The callback counts how often the fields are saved.
    ModificaTestataChiusa m{st, login, e, NotaCredito, [&] { ++saved; }};
    ordivo::test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbOK, "Riferimento al documento già esistente.");
    // Number "5" is taken by invoice 3 in the same year. The check comes first, so nothing is
    // saved or carried on, and the due date keeps "1".
    Verdict v = ChiudiModificaTestata(m_db, m_scratch, m, prompter);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.focus, HeaderFocus::TxtNum);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM").toString(), "1");

    // The second try goes through the same request with a free number. Now the fields are saved
    // once, and "6" reaches the due date and the row, whose quantity goes from 2 to -2.
    m.entry.TxtNum = "6";
    v = ChiudiModificaTestata(m_db, m_scratch, m, prompter);
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM").toString(), "6");
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM DETT_FAT").toString(), "6");
    EXPECT_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_FAT").toDouble(), -2);
}

TEST(PiccoliGestori, TypeNumberAndDate)
{
    EXPECT_EQ(numeroPerTipo(ProForma, "12"), "Pro Forma");
    // Leaving the pro-forma type does not invent a number: the text stays until a real number
    // replaces it.
    EXPECT_EQ(numeroPerTipo(Fattura, "Pro Forma"), "Pro Forma");
    ordivo::test::ScriptedPrompter prompter;
    // Six digits are read as day, month and two-digit year and come back with separators and the
    // full year. An empty date gives a message and no value.
    EXPECT_EQ(dataFattura("010325", prompter), std::optional<QString>("01/03/2025"));
    prompter.expectMsgBox(ui::vbOK, "Data fattura non valida.");
    EXPECT_EQ(dataFattura("", prompter), std::nullopt);
}

}  // namespace
}  // namespace ordivo::documents
