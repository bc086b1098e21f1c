// Settling selected due dates: the distribution as a table, then "Salda" on an archive with its
// refusals, questions, advance row, hand-typed amounts and a failure part-way.
#include "accounts/collections/FSaldaPartiteLogic.h"

#include "accounts/duedates/DueDatesFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>


namespace ordivo::accounts {
namespace {

using ordivo::test::ScriptedPrompter;

// "C1" closes due date 1, "P2:20" settles due date 2 in part with 20, "A3" is the collection
// of due date 3's hand-typed amount.
QString piano(const QList<PassoSaldo>& passi) {
    // Flattens the steps into one line, so that a single string comparison checks their kind,
    // order and amounts together.
    QStringList out;
    for (const PassoSaldo& p : passi) {
        // Tested before `chiude`, so an automatic step prints as "A" whatever its other fields
        // say. Amounts go through QString::arg with its default six significant digits: 99.99
        // prints in full, while floating-point noise further down does not show.
        if (p.tipo == PassoSaldo::Automatico)
            out << QStringLiteral("A%1").arg(p.idPag);
        else if (p.chiude)
            out << QStringLiteral("C%1").arg(p.idPag);
        else
            out << QStringLiteral("P%1:%2").arg(p.idPag).arg(p.importo);
    }
    return out.join(u' ');
}

ScadenzaElencata aperta(int id, double importo, double pagato = 0) {
    // The fourth value is the part still open, so aperta(1, 100, 25) has 75 to settle. The last
    // two repeat the amount and the paid part, which keeps the two pairs equal.
    return {id, importo, pagato, importo - pagato, importo, pagato};
}

// One row of the distribution table. The order of `elenco` matters, because the amount is spent in
// that order, and `atteso` uses the notation of piano().
struct DistribuzioneCase {
    const char* id;
    QList<ScadenzaElencata> elenco;
    double importo;
    bool abbuono;
    const char* atteso;
    QList<int> automatici = {};  // due dates with a hand-typed amount and no link
};
const DistribuzioneCase kDistribuzione[] = {
    {"second_in_part", {aperta(1, 100), aperta(2, 50)}, 120, false, "C1 P2:20"},
    {"allowance_closes_all", {aperta(1, 100), aperta(2, 50)}, 120, true, "C1 C2"},
    {"excess_applied_to_nothing", {aperta(1, 100)}, 130, false, "C1"},
    {"advance_row_closed", {aperta(1, 100), aperta(2, -30)}, 70, false, "C1 C2"},
    {"credit_consumed_whole", {aperta(1, 100), aperta(2, -30)}, 50, false, "P1:80 C2"},
    {"credit_consumed_in_part", {aperta(1, 10), aperta(2, -30)}, 0, false, "C1 P2:-10"},
    {"allowance_closes_credits", {aperta(1, 100), aperta(2, -30)}, 10, true, "C1 C2"},
    {"short_under_a_cent_closes", {aperta(1, 100)}, 99.995, false, "C1"},
    {"a_cent_short_in_part", {aperta(1, 100)}, 99.99, false, "P1:99.99"},
    {"spent_amount_ends_the_pass", {aperta(1, 100), aperta(2, 50), aperta(3, 30)}, 100, false,
     "C1"},
    {"hand_typed_first", {aperta(1, 100, 25), aperta(3, 50)}, 75, false, "A1 C1", {1, 3}},
    // A credit's hand-typed amount gets its collection in the first pass, its link in the second.
    {"hand_typed_credit", {aperta(1, 100), aperta(2, -30, -5)}, 80, false, "C1 A2 P2:-20", {2}},
    {"no_noise_link", {aperta(1, 0.1), aperta(2, 0.2), aperta(3, 0.5)}, 0.3, false, "C1 C2"},
};

class Distribuzione : public ::testing::TestWithParam<DistribuzioneCase> {};
TEST_P(Distribuzione, SpreadsTheAmountInListOrder) {
    const DistribuzioneCase& c = GetParam();
    // The callback answers whether a due date has a hand-typed amount without a link. Passing it
    // in lets the distribution run here on plain lists, with no archive.
    const QList<PassoSaldo> passi = DistribuisciIncasso(
        c.elenco, c.importo, c.abbuono, [&](int id) { return c.automatici.contains(id); });
    EXPECT_EQ(piano(passi), QString::fromLatin1(c.atteso));
}
// The case id becomes part of the test name, so ids must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Salda, Distribuzione, ::testing::ValuesIn(kDistribuzione),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(SaldaTesti, DifferenceOnCentsAndAmountKeys) {
    EXPECT_EQ(TestoDifferenza(150, "120"), "30,00");
    EXPECT_EQ(TestoDifferenza(100, "130,00"), "-30,00");
    // Text that is not a number counts as 0, so the whole amount remains as the difference,
    // written with a point for thousands and a comma for decimals.
    EXPECT_EQ(TestoDifferenza(1234.5, "abc"), "1.234,50");
    EXPECT_DOUBLE_EQ(Differenza(0.3, "0,1"), 0.2);
    // The first argument is the text already in the field, the second the key pressed. The result
    // is the character to insert, or nullopt when the key is refused. A point turns into a comma,
    // but once a comma is present either separator is refused.
    EXPECT_EQ(TastoImporto("12", u'.'), QChar(u','));
    EXPECT_EQ(TastoImporto("12,5", u','), std::nullopt);
    EXPECT_EQ(TastoImporto("12,5", u'.'), std::nullopt);
    EXPECT_EQ(TastoImporto("", u'-'), QChar(u'-'));
    EXPECT_EQ(TastoImporto("1", u'7'), QChar(u'7'));
    EXPECT_EQ(TastoImporto("1", u'a'), std::nullopt);
}

// Fixture for running Salda on an archive that holds a single collection type. Its helpers build
// valid input, read back single columns and check that paid amounts agree with the links.
class SaldaTest : public test::DueDatesTest {
protected:
    void SetUp() override {
        test::DueDatesTest::SetUp();
        m_db.execute("DELETE * FROM TIPRISOL");
        riga("TIPRISOL", {{"COD", "ASS"}, {"DESCR", "Assegno"}});
    }
    // Input that passes the checks as long as `importo` is a number; tests then change just the
    // fields they are about. Bank and number are left unset together, since one without the other
    // is refused.
    DatiSaldo dati(const QString& importo) {
        DatiSaldo d;
        d.importo = importo;
        d.data = "15/03/2030";
        d.tipo = TipoRisoluzione{"ASS", "Assegno"};
        return d;
    }
    QVariant link(int idPag, const char* c) {
        // The column name is spliced into the text because a placeholder can bind only a value;
        // the due date's id is bound.
        return valore(QStringLiteral("SELECT %1 FROM PAGAM_RISOLTI WHERE IDPAG=?")
                          .arg(QString::fromLatin1(c)),
                      {idPag});
    }
    QVariant ris(const char* c) {
        // Descending order puts the highest IDRIS first, so this reads the latest collection even
        // when earlier ones remain in the table.
        return valore(QStringLiteral("SELECT %1 FROM RISOLTI ORDER BY IDRIS DESC")
                          .arg(QString::fromLatin1(c)));
    }
    // The defaults use a conversion factor of 1, so amounts in the two currencies coincide unless
    // a test passes its own.
    EsitoSaldo salda(const QList<int>& id, const DatiSaldo& d, ScriptedPrompter& p,
                     const QString& valuta = "EUR", double fattore = 1) {
        return Salda(m_db, id, valuta, fattore, d, p);
    }
    // Every due date's paid amount is what its links add up to.
    void pagatoDaiLink() {
        db::Recordset rs = m_db.openRecordset(
            "SELECT PAGAM.IDPAG, PAGAM.PAGATO_VAL, (SELECT Sum(IMPORTO_VAL) FROM PAGAM_RISOLTI "
            "WHERE PAGAM_RISOLTI.IDPAG = PAGAM.IDPAG) AS LINK FROM PAGAM",
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            EXPECT_NEAR(rs.value(1).toDouble(), rs.value(2).toDouble(), 1e-9) << rs.value(0).toInt();
    }
};

TEST_F(SaldaTest, TwoDueDatesWithAndWithoutAllowance) {
    for (const bool abbuono : {false, true}) {
        SCOPED_TRACE(abbuono);
        // SetUp runs once for the whole loop, so each pass has to clear what the previous one
        // wrote.
        for (const char* t : {"PAGAM", "PAGAM_RISOLTI", "RISOLTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + t);
        // The first due date keeps the fixture's amount of 100 and the second is 50, so 150 is
        // owed against the 120 collected.
        const int a = scadenza({}), b = scadenza({{"IMPORTO", 50.0}, {"IMPORTO_VAL", 50.0}});
        DatiSaldo d = dati("120,00");
        d.abbuono = abbuono;
        // The blanks around bank and number are deliberate input: both the returned bank and the
        // stored columns are expected trimmed.
        d.banca = "  Banca Uno ";
        d.numero = " 123";
        d.contanti = true;
        d.note = "Nota";
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbYes, "Confermi il saldo con le specifiche indicate ?");
        const EsitoSaldo e = salda({a, b}, d, p);
        ASSERT_TRUE(e.fatto);
        EXPECT_EQ(e.banca, "Banca Uno");
        EXPECT_DOUBLE_EQ(link(a, "IMPORTO_VAL").toDouble(), 100);
        EXPECT_EQ(link(a, "TIPO").toString(), "Saldo");
        // Without allowance, 120 - 100 leaves 20 for the second due date, which stays open for 30.
        // With it, the link takes the full 50 and closes the due date.
        EXPECT_DOUBLE_EQ(link(b, "IMPORTO_VAL").toDouble(), abbuono ? 50 : 20);
        EXPECT_EQ(link(b, "TIPO").toString(), abbuono ? "Saldo" : "Acconto");
        EXPECT_EQ(campo(b, "SALDATA").toString(), abbuono ? "S" : "P");
        EXPECT_DOUBLE_EQ(campo(b, "PARTEAPERTA_VAL").toDouble(), abbuono ? 0 : 30);
        EXPECT_EQ(campo(b, "DATPAG").toDate(), QDate(2030, 3, 15));
        // The collection records the 120 received in either case; the allowance of 150 - 120 = 30
        // goes in its own column, which stays null, not 0, when none is granted.
        EXPECT_DOUBLE_EQ(ris("IMPORTO_VAL").toDouble(), 120);
        if (abbuono)
            EXPECT_DOUBLE_EQ(ris("ABBUONO_VAL").toDouble(), 30);
        else
            EXPECT_TRUE(ris("ABBUONO_VAL").isNull());
        EXPECT_EQ(ris("CODICE").toString(), "ASS");
        EXPECT_EQ(ris("DESCRTIPO").toString(), "Assegno");
        EXPECT_EQ(ris("BANCA").toString(), "Banca Uno");
        EXPECT_EQ(ris("NUMERO").toString(), "123");
        EXPECT_EQ(ris("CONTANTI").toString(), "S");
        // The note is stored with a blank after it, so the comparison includes that trailing
        // space.
        EXPECT_EQ(ris("ANNOT").toString(), "Nota ");
        EXPECT_EQ(ris("FLAG").toString(), "N");
        // "S" because two due dates were passed; the test of a single one below expects "N".
        EXPECT_EQ(ris("MULTIPLA").toString(), "S");
        EXPECT_EQ(ris("DATAASS").toDate(), QDate(2030, 3, 15));
        EXPECT_EQ(ris("DITTA").toString(), "F1");
        EXPECT_EQ(ris("CODCLI").toString(), "C1");
        pagatoDaiLink();
    }
}

TEST_F(SaldaTest, AnExcessAsksForAnAdvanceRow) {
    for (const int risposta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(risposta);
        // Clearing the due dates between passes means that an ACCONTO row found later can only
        // come from the current answer.
        m_db.execute("DELETE * FROM PAGAM");
        // The factor of 2 makes the two currencies differ (100 and 200), so a column filled with
        // the wrong one would show. The agent, place, zone and agency are there to be found again
        // on the advance row.
        const int a = scadenza({{"AGENTE", "A1"}, {"LOC", "Roma"}, {"ZONA", "Z"},
                                {"AGENZIA", "AG"}, {"VALUTA", "USD"}, {"FATTCONV", 2.0},
                                {"IMPORTO", 200.0}});
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbYes, "Confermi il saldo")
            .expectMsgBox(risposta, "Generare una scadenza negativa di [-30] per tener traccia "
                                    "dell'importo eccedente ?");
        ASSERT_TRUE(salda({a}, dati("130"), p, "USD", 2).fatto);
        EXPECT_DOUBLE_EQ(link(a, "IMPORTO_VAL").toDouble(), 100);
        EXPECT_EQ(ris("MULTIPLA").toString(), "N");
        // The whole 130 received times the factor of 2, excess included, whether or not an advance
        // row is generated.
        EXPECT_DOUBLE_EQ(ris("IMPORTO").toDouble(), 260);
        const QVariant anticipo = valore("SELECT IDPAG FROM PAGAM WHERE TIPO='ACCONTO'");
        if (risposta == ui::vbNo) {
            // With no matching row the lookup yields a null value, which is how the absence of an
            // advance is recognised.
            EXPECT_TRUE(anticipo.isNull());
            continue;
        }
        ASSERT_FALSE(anticipo.isNull());
        const int id = anticipo.toInt();
        // The advance is a negative due date for the excess, 100 - 130 = -30, or -60 after
        // conversion. It is entirely open and unpaid, carries no commission, falls due on a fixed
        // far date and takes its client, agent and currency data from the settled due date.
        struct Atteso { const char* campo; QVariant valore; } attesi[] = {
            {"IMPORTO_VAL", -30.0}, {"PARTEAPERTA_VAL", -30.0}, {"IMPORTO", -60.0},
            {"PARTEAPERTA", -60.0}, {"PAGATO_VAL", 0.0}, {"TOTPROV_VAL", 0.0},
            {"SCADENZA", QDate(2100, 12, 31)}, {"ANNOT", "Acconto generato automaticamente"},
            {"NUMFAT", "---"}, {"SALDATA", "N"}, {"VALUTA", "USD"}, {"FATTCONV", 2.0},
            {"CODCLI", "C1"}, {"DITTA", "F1"}, {"AGENTE", "A1"}, {"LOC", "Roma"},
            {"ZONA", "Z"}, {"AGENZIA", "AG"}, {"NETTO_FATTURA", 0.0}};
        for (const Atteso& x : attesi) {
            const QVariant v = campo(id, x.campo);
            // The expected value's own type selects the comparison: doubles with tolerance, dates
            // as dates, and the rest as text. An expected number must therefore be written as a
            // double, such as 0.0, to be compared as one.
            if (x.valore.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(v.toDouble(), x.valore.toDouble()) << x.campo;
            else if (x.valore.typeId() == QMetaType::QDate)
                EXPECT_EQ(v.toDate(), x.valore.toDate()) << x.campo;
            else
                EXPECT_EQ(v.toString(), x.valore.toString()) << x.campo;
        }
        // The advance is only a new open item; nothing has been settled against it, so it has no
        // link.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG=%1").arg(id)), 0);
    }
}

TEST_F(SaldaTest, AHandTypedAmountGetsItsCollectionBeforeTheLink) {
    // 25 is already marked as paid with no link to account for it, which leaves 75 open.
    const int a = scadenza({{"PAGATO", 25.0}, {"PAGATO_VAL", 25.0}, {"SALDATA", "P"}});
    const int b = scadenza({});
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Confermi il saldo");
    // The 0 in the list matches no due date and must be passed over without stopping the
    // settlement. The 75 collected closes the first due date exactly.
    ASSERT_TRUE(salda({a, 0, b}, dati("75"), p).fatto);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 2);
    // The automatic collection is recognised by the start of its note; `*` is the wildcard in this
    // SQL dialect.
    const int automatico = valore("SELECT IDRIS FROM RISOLTI WHERE ANNOT LIKE 'Documento generato*'").toInt();
    EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO_VAL FROM PAGAM_RISOLTI WHERE IDRIS=?", {automatico}).toDouble(), 25);
    // The automatic collection takes its type and date from the data entered for the settlement,
    // but its amount, 25, from the due date.
    EXPECT_EQ(valore("SELECT CODICE FROM RISOLTI WHERE IDRIS=?", {automatico}).toString(), "ASS");
    EXPECT_EQ(valore("SELECT DATAASS FROM RISOLTI WHERE IDRIS=?", {automatico}).toDate(), QDate(2030, 3, 15));
    EXPECT_EQ(campo(a, "SALDATA").toString(), "S");
    EXPECT_DOUBLE_EQ(campo(b, "PAGATO_VAL").toDouble(), 0);  // nothing left for it
    // A due date that gets nothing must have no link at all, not one with an amount of 0.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG=%1").arg(b)), 0);
    // Three entries, one of them 0.
    EXPECT_EQ(valore("SELECT MULTIPLA FROM RISOLTI WHERE IDRIS<>?", {automatico}).toString(), "S");
    pagatoDaiLink();
}

// One invalid input with the message it has to raise. `tipo` set to false removes the collection
// type, and `campo` is the field the result must point to.
struct RifiutoCase {
    const char* id;
    const char* importo;
    const char* data;
    const char* banca;
    const char* numero;
    bool tipo;
    const char* messaggio;
    CampoSaldo campo;
};
// Each row breaks one rule and is otherwise valid. Bank and number are required together, and a
// number made only of a blank counts as missing.
const RifiutoCase kRifiuti[] = {
    {"amount", "12a", "15/03/2030", "", "", true, "Importo non numerico.", CampoSaldo::Importo},
    {"date", "10", "31/02/2030", "", "", true, "Data non valida.", CampoSaldo::Data},
    {"bank_alone", "10", "15/03/2030", "Banca", " ", true, "Manca il numero dell'assegno.",
     CampoSaldo::Numero},
    {"number_alone", "10", "15/03/2030", "", "12", true, "Manca il nome della banca.",
     CampoSaldo::Banca},
    {"no_type", "10", "15/03/2030", "", "", false, "File > Tabelle > \"Tipi di risoluzione\"",
     CampoSaldo::Nessuno},
};
// Inheriting from SaldaTest as well gives the parameterised cases the same archive and helpers.
class SaldaRifiuti : public SaldaTest, public ::testing::WithParamInterface<RifiutoCase> {};
TEST_P(SaldaRifiuti, WriteNothing) {
    const RifiutoCase& c = GetParam();
    const int a = scadenza({});
    DatiSaldo d = dati(c.importo);
    d.data = c.data;
    d.banca = c.banca;
    d.numero = c.numero;
    if (!c.tipo) d.tipo.reset();
    ScriptedPrompter p;
    // Only the refusal is scripted, not the confirmation, because the input is checked before the
    // user is asked to confirm.
    p.expectMsgBox(ui::vbOK, c.messaggio);
    const EsitoSaldo e = salda({a}, d, p);
    EXPECT_FALSE(e.fatto);
    EXPECT_EQ(e.campo, c.campo);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 0);
}
INSTANTIATE_TEST_SUITE_P(Salda, SaldaRifiuti, ::testing::ValuesIn(kRifiuti),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(SaldaTest, NoToTheConfirmationWritesNothing) {
    // Created without SALDATA, so the empty value read at the end shows that the due date was not
    // touched.
    const int a = scadenza({});
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbNo, "Confermi il saldo");
    EXPECT_FALSE(salda({a}, dati("100"), p).fatto);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 0);
    EXPECT_EQ(campo(a, "SALDATA").toString(), "");
}

// One due date of 100, with or without a credit of -50 beside it, settled answering Yes to every
// question: the client's open balance afterwards is always 100 - 50 - the amount.
struct EccedenzaCase {
    const char* id;
    bool credito;
    const char* importo;
    const char* anticipo;  // the advance offered, nullptr when none is
    // Negative when the client ends up in credit. Without the credit row the balance is simply 100
    // less the amount, as in 100 - 130 = -30.
    double aperto;
};
// GoogleTest finds this by argument-dependent lookup and prints the case id in place of the
// struct's raw bytes.
void PrintTo(const EccedenzaCase& c, std::ostream* os) { *os << c.id; }

// The credit is used only as far as the collection falls short: with 80, the debt of 100 takes 20
// of it and -30 stays open. At 100 it is untouched and nothing is in excess, so no advance is
// offered. With 130,50 the credit's -50 and an advance of -30,5 together give -80,5.
const EccedenzaCase kEccedenza[] = {
    {"no_credit_short", false, "80", nullptr, 20},
    {"no_credit_exact", false, "100", nullptr, 0},
    {"no_credit_over", false, "130", "-30", -30},
    {"credit_short", true, "30", nullptr, 20},
    {"credit_exact", true, "50", nullptr, 0},
    {"credit_partly_used", true, "80", nullptr, -30},  // the credit keeps -30 open
    {"credit_untouched", true, "100", nullptr, -50},
    {"credit_untouched_and_excess", true, "130,50", "-30,5", -80.5},
};

class SaldaEccedenza : public SaldaTest, public ::testing::WithParamInterface<EccedenzaCase> {};
TEST_P(SaldaEccedenza, TheOpenBalanceCountsTheExcessOnce) {
    const EccedenzaCase& c = GetParam();
    // The open part is set explicitly because the test also sums that stored column, including for
    // a credit that the settlement leaves alone.
    QList<int> elenco{scadenza({{"PARTEAPERTA_VAL", 100.0}, {"PARTEAPERTA", 100.0}})};
    if (c.credito)
        elenco << scadenza({{"IMPORTO", -50.0}, {"IMPORTO_VAL", -50.0}, {"PARTEAPERTA", -50.0},
                            {"PARTEAPERTA_VAL", -50.0}, {"SCADENZA", QDate(2030, 2, 28)}});
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Confermi il saldo");
    // The second question is scripted only for the cases in which an excess remains once the debt
    // is covered.
    if (c.anticipo)
        p.expectMsgBox(ui::vbYes, QStringLiteral("Generare una scadenza negativa di [%1] per "
                                                 "tener traccia dell'importo eccedente ?")
                                      .arg(QString::fromLatin1(c.anticipo)));
    ASSERT_TRUE(salda(elenco, dati(QString::fromLatin1(c.importo)), p).fatto);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM WHERE TIPO='ACCONTO'"), c.anticipo ? 1 : 0);
    // The balance is checked twice, computed from amount less paid and then read from the stored
    // open part. Counting the excess both as an advance and as a paid amount would upset these
    // sums.
    EXPECT_NEAR(valore("SELECT Sum(IMPORTO_VAL - PAGATO_VAL) FROM PAGAM WHERE CODCLI='C1'")
                    .toDouble(), c.aperto, 1e-9);
    EXPECT_NEAR(valore("SELECT Sum(PARTEAPERTA_VAL) FROM PAGAM WHERE CODCLI='C1'").toDouble(),
                c.aperto, 1e-9);
    pagatoDaiLink();
}
INSTANTIATE_TEST_SUITE_P(Salda, SaldaEccedenza, ::testing::ValuesIn(kEccedenza),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(SaldaTest, AFailurePartWayLeavesEverythingAsBefore) {
    const int a = scadenza({});
    // Counted before the attempt, so the comparison at the end also reveals an advance row left
    // behind.
    const int prima = conta("SELECT COUNT(*) FROM PAGAM");
    // The links' table gone: the advance row and the collection are written before it fails.
    m_db.execute("DROP TABLE PAGAM_RISOLTI");
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Confermi il saldo").expectMsgBox(ui::vbYes, "Generare una scadenza");
    // 130 against 100 leaves an excess, and answering Yes to it makes Salda write an advance row
    // before it reaches the links. The error has to reach the caller, with the advance, the
    // collection and the paid amount all undone.
    EXPECT_THROW(salda({a}, dati("130"), p), db::Error);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM"), prima);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 0);
    EXPECT_DOUBLE_EQ(campo(a, "PAGATO_VAL").toDouble(), 0);
}

}  // namespace
}  // namespace ordivo::accounts
