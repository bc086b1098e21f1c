// The collection detail without its window: opening, totals, saving, taking the collection off
// its due dates, and the detail sheet drawn from its layout.
#include "accounts/collections/FRisolPagLogic.h"

#include "accounts/collections/RegistraRisoluzione.h"

#include "accounts/duedates/DueDatesFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

using ordivo::test::ScriptedPrompter;

// Checks the detail of one collection on real tables: a RISOLTI row, the PAGAM due dates it
// settles and the PAGAM_RISOLTI links between them. The usual path is incassoSu to build it, apri
// to read it, come to copy it into the window's fields and salva to store it. A Risoluzione is a
// snapshot taken at opening, while links and totals are read again at each save. Tests may
// therefore remove due dates in between and go on with the same snapshot.
class RisolPagTest : public test::DueDatesTest {
protected:
    void SetUp() override {
        test::DueDatesTest::SetUp();
        m_db.execute("DELETE * FROM TIPRISOL");
        riga("TIPRISOL", {{"COD", "ASS"}, {"DESCR", "Assegno"}});
        riga("TIPRISOL", {{"COD", "BON"}, {"DESCR", "Bonifico"}});
    }
    // A collection of `importo` closing one due date of 100 per entry, at factor 2.
    int incassoSu(int scadenze, double importo, QVariantMap campi = {}) {
        QVariantMap base{{"IMPORTO_VAL", importo}, {"IMPORTO", importo * 2}, {"FATTCONV", 2.0},
                         {"VALUTA", "EUR"}, {"CODICE", "ASS"}, {"DESCRTIPO", "Assegno"},
                         {"DATAASS", QDate(2030, 2, 1)}, {"CONTANTI", "N"}, {"FLAG", "N"}};
        // QVariantMap::insert replaces the value of a key already there, so a test's own fields
        // win over the defaults.
        for (auto it = campi.begin(); it != campi.end(); ++it) base.insert(it.key(), it.value());
        const int r = incasso(base);
        for (int i = 0; i < scadenze; ++i) {
            // The due dates fall on successive days from 01/01/2030, which lets the printed sheet
            // tell them apart.
            const int id = scadenza({{"FATTCONV", 2.0}, {"IMPORTO", 200.0},
                                     {"SCADENZA", QDate(2030, 1, 1 + i)}});
            // The numbers pile up over several calls; a test that builds a second collection and
            // wants to index its due dates must clear the list first.
            m_scadenze.append(id);
            AggiungiCollegamento(m_db, id, r, true, 0, QDate(2030, 2, 1));
        }
        return r;
    }
    // A collection that has been deleted gives a null value, and the tests use a null IDRIS as the
    // sign that the row is gone. The column name is put into the text because a parameter can
    // stand for a value but not for a name.
    QVariant ris(int r, const char* c) {
        return valore(QStringLiteral("SELECT %1 FROM RISOLTI WHERE IDRIS=?").arg(QString::fromLatin1(c)),
                      {r});
    }
    Risoluzione apri(int r) {
        ScriptedPrompter p;
        const std::optional<Risoluzione> x = ApriRisoluzione(m_db, r, p);
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and this
        // helper has to give one back. After a failed opening the empty Risoluzione keeps the test
        // from reading an empty optional.
        EXPECT_TRUE(x.has_value());
        return x.value_or(Risoluzione{});
    }
    TotaliRisoluzione totali(const Risoluzione& r) {
        db::Recordset rs = ApriCollegamenti(m_db, r.idRis);
        return SommaImporti(rs, r.abbuonoVal);
    }
    // The fields as they stand right after opening, with nothing typed. The type is the exception:
    // it is set to "ASS" whatever the collection holds.
    DatiRisoluzione come(const Risoluzione& r) {
        DatiRisoluzione d;
        d.data = r.data;
        d.contanti = r.contantiSpuntato();
        d.banca = r.banca;
        d.numero = r.numero;
        d.note = r.note;
        d.tipo = TipoRisoluzione{"ASS", "Assegno"};
        return d;
    }
    int collegamenti(int r) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDRIS=%1").arg(r));
    }
    // Link count and totals are taken afresh here, so a save after a removal sees two links and
    // 200 even if r was read with three and 300.
    EsitoRisoluzione salva(const Risoluzione& r, const DatiRisoluzione& d, ScriptedPrompter& p) {
        return SalvaRisoluzione(m_db, r, d, collegamenti(r.idRis), totali(r), p);
    }
    QList<int> m_scadenze;
};

TEST_F(RisolPagTest, OpeningWithoutLinksOffersToDeleteTheCollection) {
    // Both answers leave the collection unopened; they differ in whether its row is still there
    // afterwards.
    for (const int risposta : {ui::vbNo, ui::vbYes}) {
        const int r = incasso({{"IMPORTO_VAL", 10.0}});
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, "Problemi di sincronizzazione dei dati.")
            .expectMsgBox(risposta, "Eliminare il documento ?");
        EXPECT_FALSE(ApriRisoluzione(m_db, r, p));
        EXPECT_EQ(ris(r, "IDRIS").isNull(), risposta == ui::vbYes);
    }
    ScriptedPrompter p;
    // For a number that does not exist the message comes twice and there is no offer to delete, as
    // there is no row to remove.
    p.expectMsgBox(ui::vbOK, "Problemi di sincronizzazione dei dati.")
        .expectMsgBox(ui::vbOK, "Problemi di sincronizzazione dei dati.");
    EXPECT_FALSE(ApriRisoluzione(m_db, 999, p));
}

TEST_F(RisolPagTest, OneDueDateTakenOffThreeThenSavedWithoutQuestion) {
    const int r = incassoSu(3, 300);
    Risoluzione x = apri(r);
    EXPECT_EQ(x.data, "01/02/2030");
    // No allowance shows as a bare "0", whereas amounts have two decimals.
    EXPECT_EQ(TestoAbbuono(x.abbuonoVal), "0");
    TotaliRisoluzione t = totali(x);
    EXPECT_EQ(TestoImporto(t.scadenze), "300,00");
    EXPECT_EQ(TestoImporto(t.incassato), "300,00");

    // False means that the collection still exists. It gives up the share of the due date taken
    // off: 300 - 100 = 200, and 400 at factor 2.
    EXPECT_FALSE(EliminaScadenzaRisoluzione(m_db, m_scadenze[1], r));
    EXPECT_EQ(collegamenti(r), 2);
    EXPECT_DOUBLE_EQ(ris(r, "IMPORTO_VAL").toDouble(), 200);
    EXPECT_DOUBLE_EQ(ris(r, "IMPORTO").toDouble(), 400);
    EXPECT_EQ(campo(m_scadenze[1], "SALDATA").toString(), "N");
    EXPECT_EQ(TestoImporto(totali(x).scadenze), "200,00");

    // Nothing is queued, because the collection's 200 matches its two remaining links and the save
    // has nothing to ask.
    ScriptedPrompter senzaDomande;
    ASSERT_TRUE(salva(x, come(x), senzaDomande).salvata);
    // Set from the number of links: "S" with two, and "N" below once a single one is left.
    EXPECT_EQ(ris(r, "MULTIPLA").toString(), "S");
    EXPECT_DOUBLE_EQ(ris(r, "ABBUONO_VAL").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ris(r, "ABBUONO").toDouble(), 0);

    EXPECT_FALSE(EliminaScadenzaRisoluzione(m_db, m_scadenze[2], r));
    ASSERT_TRUE(salva(x, come(x), senzaDomande).salvata);
    EXPECT_EQ(ris(r, "MULTIPLA").toString(), "N");
    // The last link takes the collection with it.
    EXPECT_TRUE(EliminaScadenzaRisoluzione(m_db, m_scadenze[0], r));
    EXPECT_TRUE(ris(r, "IDRIS").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM WHERE SALDATA='N'"), 3);
}

TEST_F(RisolPagTest, AllowanceIsTakenOffTheReceivedAmount) {
    const int r = incassoSu(1, 100, {{"ABBUONO_VAL", 5.0}, {"ABBUONO", 10.0}});
    // Adds a link of 5 directly, without touching the collection, so the links come to 105 against
    // 100 received. The allowance of 5 accounts for the difference.
    riga("PAGAM_RISOLTI", {{"IDPAG", scadenza({})}, {"IDRIS", r}, {"IMPORTO_VAL", 5.0}});
    const Risoluzione x = apri(r);
    EXPECT_EQ(TestoAbbuono(x.abbuonoVal), "5,00");
    const TotaliRisoluzione t = totali(x);
    EXPECT_EQ(TestoImporto(t.scadenze), "105,00");
    // 105 from the links less the allowance of 5. This equals the collection's own amount, so the
    // save below asks nothing.
    EXPECT_EQ(TestoImporto(t.incassato), "100,00");
    ScriptedPrompter p;
    ASSERT_TRUE(salva(x, come(x), p).salvata);
    EXPECT_DOUBLE_EQ(ris(r, "ABBUONO_VAL").toDouble(), 5);
    EXPECT_DOUBLE_EQ(ris(r, "ABBUONO").toDouble(), 10);
}

TEST_F(RisolPagTest, AnExcessKeptOnTheCollectionAsksAtEverySave) {
    // The collection holds 120 but its one link is worth 100; the other 20 belong to no due date.
    const int r = incassoSu(1, 120);
    const Risoluzione x = apri(r);
    // No still saves but keeps the 120, so the mismatch remains and the next save asks again. Yes
    // brings the amount down to the 100 of the link, 200 at factor 2.
    for (const int risposta : {ui::vbNo, ui::vbNo, ui::vbYes}) {
        ScriptedPrompter p;
        p.expectMsgBox(risposta, "Modificare l'importo dell'incasso in base alle sole scadenze "
                                 "saldate ?\r\rNB. Rispondendo [Si]");
        ASSERT_TRUE(salva(x, come(x), p).salvata);
        // The second button, No, is the default, so Enter alone does not change the amount.
        EXPECT_EQ(p.shown().last().style, ui::vbYesNo | ui::vbDefaultButton2);
    }
    EXPECT_DOUBLE_EQ(ris(r, "IMPORTO_VAL").toDouble(), 100);
    EXPECT_DOUBLE_EQ(ris(r, "IMPORTO").toDouble(), 200);
}

struct ControlloCase {
    const char* id;
    const char* data;
    const char* banca;
    const char* numero;
    const char* messaggio;  // nullptr: saved
    CampoRisoluzione campo;
};
// Bank and number go together: both filled is a cheque, both empty is not, and one alone is
// refused with the missing field named. Blanks at the ends do not count, so "  " is empty and " 12
// " is a number. Day and month may have a single digit.
const ControlloCase kControlli[] = {
    {"bad_date", "32/01/2030", "", "", "Data non valida.", CampoRisoluzione::Data},
    {"bank_alone", "01/02/2030", "Banca", "  ", "Manca il numero dell'assegno.",
     CampoRisoluzione::Numero},
    {"number_alone", "01/02/2030", " ", "12", "Manca il nome della banca.",
     CampoRisoluzione::Banca},
    {"blanks_are_empty", "01/02/2030", "  ", "  ", nullptr, CampoRisoluzione::Nessuno},
    {"cheque", "3/2/2030", " Banca ", " 12 ", nullptr, CampoRisoluzione::Nessuno},
};
class ControlliRisoluzione : public RisolPagTest,
                             public ::testing::WithParamInterface<ControlloCase> {};
TEST_P(ControlliRisoluzione, RefuseOrSave) {
    const ControlloCase& c = GetParam();
    // Starts from a bank and number of its own, so a refused save can be seen to have left the old
    // values in place.
    const int r = incassoSu(1, 100, {{"BANCA", "Vecchia"}, {"NUMERO", "1"}});
    const Risoluzione x = apri(r);
    DatiRisoluzione d = come(x);
    d.data = c.data;
    d.banca = c.banca;
    d.numero = c.numero;
    ScriptedPrompter p;
    if (c.messaggio) p.expectMsgBox(ui::vbOK, c.messaggio);
    const EsitoRisoluzione e = salva(x, d, p);
    EXPECT_EQ(e.salvata, c.messaggio == nullptr);
    EXPECT_EQ(e.campo, c.campo);
    EXPECT_EQ(ris(r, "BANCA").toString(), c.messaggio ? "Vecchia" : QString(c.banca).trimmed());
    // The typed date goes into both date columns.
    if (!c.messaggio) { EXPECT_EQ(ris(r, "DATA").toDate(), ris(r, "DATAASS").toDate()); }
}
INSTANTIATE_TEST_SUITE_P(Salva, ControlliRisoluzione, ::testing::ValuesIn(kControlli),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(RisolPagTest, TypeNotesAndCashMarkAsSaved) {
    // "P" counts as ticked just as "S" does, though the box has no way to show the difference.
    const int r = incassoSu(1, 100, {{"CONTANTI", "P"}, {"ANNOT", "Nota"}});
    const Risoluzione x = apri(r);
    EXPECT_TRUE(x.contantiSpuntato());
    DatiRisoluzione d = come(x);
    d.note.clear();
    d.tipo = TipoRisoluzione{"BON", "Bonifico"};
    ScriptedPrompter p;
    ASSERT_TRUE(salva(x, d, p).salvata);
    // Notes that have been emptied are stored as null, not as an empty string.
    EXPECT_TRUE(ris(r, "ANNOT").isNull());
    EXPECT_EQ(ris(r, "CODICE").toString(), "BON");
    EXPECT_EQ(ris(r, "DESCRTIPO").toString(), "Bonifico");
    // A dispatch list's cheque over the cash survives while the box stays ticked.
    EXPECT_EQ(ris(r, "CONTANTI").toString(), "P");
    d.tipo.reset();  // no types at all: the collection keeps its own
    // Unticking replaces "P" with "N". Ticking a collection that was "N" gives "S", as the last
    // lines show.
    d.contanti = false;
    ASSERT_TRUE(salva(x, d, p).salvata);
    EXPECT_EQ(ris(r, "CODICE").toString(), "BON");
    EXPECT_EQ(ris(r, "CONTANTI").toString(), "N");
    const int s = incassoSu(1, 100, {{"CONTANTI", "N"}});
    const Risoluzione y = apri(s);
    DatiRisoluzione e = come(y);
    e.contanti = true;
    ASSERT_TRUE(salva(y, e, p).salvata);
    EXPECT_EQ(ris(s, "CONTANTI").toString(), "S");
}

TEST_F(RisolPagTest, TheWholeCollectionGoesOrNothingDoes) {
    const int r = incassoSu(4, 400);
    // Removes the links and the collection and opens the due dates again, each with its 100
    // outstanding.
    EliminaRisoluzione(m_db, r);
    EXPECT_TRUE(ris(r, "IDRIS").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM_RISOLTI"), 0);
    for (int id : m_scadenze) {
        EXPECT_EQ(campo(id, "SALDATA").toString(), "N");
        EXPECT_DOUBLE_EQ(campo(id, "PARTEAPERTA_VAL").toDouble(), 100);
    }

    // A link whose due date has gone fails part-way: the due dates restored before stay linked.
    m_scadenze.clear();
    const int s = incassoSu(2, 200);
    // Deletes the second due date behind the collection's back and leaves its link pointing at
    // nothing.
    m_db.execute("DELETE * FROM PAGAM WHERE IDPAG = ?", db::ExecuteMode::FailOnError,
                 {m_scadenze[1]});
    EXPECT_THROW(EliminaRisoluzione(m_db, s), db::Error);
    // Both links, the first due date's "S" and the amount of 200 are as before, so the steps
    // already done were undone together with the one that failed.
    EXPECT_EQ(collegamenti(s), 2);
    EXPECT_EQ(campo(m_scadenze[0], "SALDATA").toString(), "S");
    EXPECT_DOUBLE_EQ(ris(s, "IMPORTO_VAL").toDouble(), 200);
}

TEST_F(RisolPagTest, AFailedRemovalOfOneDueDateLeavesItLinked) {
    const int r = incassoSu(1, 100);
    // The collections' table gone: the due date is restored before the collection fails.
    m_db.execute("DROP TABLE RISOLTI");
    EXPECT_THROW(EliminaScadenzaRisoluzione(m_db, m_scadenze[0], r), db::Error);
    // The removal is undone as a whole: link, mark and paid amount are back although the due date
    // had already been reopened when the error came.
    EXPECT_EQ(collegamenti(r), 1);
    EXPECT_EQ(campo(m_scadenze[0], "SALDATA").toString(), "S");
    EXPECT_DOUBLE_EQ(campo(m_scadenze[0], "PAGATO_VAL").toDouble(), 100);
}

TEST_F(RisolPagTest, QuestionsAndPrintSelection) {
    // The carriage return at the end is there even without the warning; with it, a second one
    // leaves a blank line between question and warning.
    EXPECT_EQ(DomandaEliminazione("Eliminare ?", false), "Eliminare ?\r");
    EXPECT_EQ(DomandaEliminazione("Eliminare ?", true),
              "Eliminare ?\r\rAttenzione il documento e' gia' stato stampato");
    EXPECT_EQ(SelezioneStampa(42), "{RISOLTI.IDRIS}=42");
}

TEST_F(RisolPagTest, DetailSheetListsTheCollectionsDueDates) {
    const int r = incassoSu(2, 200, {{"BANCA", "Banca Uno"}, {"NUMERO", "77"}});
    // Its due date also falls on 01/01/2030, so if it slipped into the sheet the count of dated
    // lines below would be 3 and not 2.
    incassoSu(1, 100);  // another collection stays out
    auto rpt = report::ReportDocument::open(QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR "/dettincasso.rpt"));
    rpt->verifyDatabase(m_db.name());
    // Must be set before render, as it is what limits the sheet to this collection.
    rpt->layout().selectionFormula = SelezioneStampa(r);
    const QStringList righe = rpt->render(m_db).pageLines(0);
    // The cells of a printed line come joined by tabs, so a match covers label and value together.
    EXPECT_TRUE(righe.contains("Cliente\tRossi")) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.contains("Ditta\tAlfa")) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.contains("Banca\tBanca Uno\tAssegno n.\t77")) << righe.join('\n').toStdString();
    EXPECT_EQ(righe.filter("01/01/2030").size() + righe.filter("02/01/2030").size(), 2)
        << righe.join('\n').toStdString();
    // The total is in the collection's own currency: 200, not the 400 it converts to.
    EXPECT_TRUE(righe.contains("Totale\t200,00")) << righe.join('\n').toStdString();
}

}  // namespace
}  // namespace ordivo::accounts
