// What adding and removing links does to a due date, and the collection for a hand-typed amount.
#include "accounts/collections/RegistraRisoluzione.h"

#include "accounts/duedates/DueDatesFixture.h"

#include "common/StornaRisoluzionePagamento.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Checks how links between due dates and collections move the amounts of a due date, and that
// taking links off brings them back. A test creates a due date and one or more collections, adds a
// link, compares the paid, settled and open parts, the state and the commission, then removes the
// link and compares again. The links live in PAGAM_RISOLTI and the collections in RISOLTI, and the
// two are counted apart. The last test starts from an amount already marked as paid and has the
// collection made from it.
class RegistraRisoluzioneTest : public test::DueDatesTest {
protected:
    double n(int id, const char* c) { return campo(id, c).toDouble(); }
    // The column name is put into the text because a parameter can only stand for a value; the two
    // ids are bound.
    QVariant link(int idPag, int idRis, const char* c) {
        return valore(QStringLiteral("SELECT %1 FROM PAGAM_RISOLTI WHERE IDPAG=? AND IDRIS=?")
                          .arg(QString::fromLatin1(c)),
                      {idPag, idRis});
    }
    // The collection starts at zero: these tests look at the due date, and the amount comes with
    // the link. The id returned is what links refer to.
    int nuovo(const QDate& data) {
        Incasso i;
        i.ditta = "F1";
        i.codcli = "C1";
        i.data = data;
        i.importoVal = 0;
        return RegistraIncasso(m_db, i);
    }
    // The state that goes with the amounts is "N" with nothing settled, "P" in part and "S" in
    // full. In these cases the settled and open parts add up to the amount of the due date.
    struct Stato {
        double pagato, saldato, aperto;
        const char* saldata;
        double valprov;
    };
    void atteso(int id, const Stato& s) {
        EXPECT_DOUBLE_EQ(n(id, "PAGATO_VAL"), s.pagato);
        EXPECT_DOUBLE_EQ(n(id, "PARTESALDATA_VAL"), s.saldato);
        EXPECT_DOUBLE_EQ(n(id, "PARTEAPERTA_VAL"), s.aperto);
        EXPECT_EQ(campo(id, "SALDATA").toString(), s.saldata);
        EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), s.valprov);
    }
};

TEST_F(RegistraRisoluzioneTest, LinksInPartThenClosingThenTakenOffAgain) {
    const int id = scadenza({{"TOTPROV_VAL", 10.0}, {"TOTPROVSUB_VAL", 3.0}});
    // r3 is linked last but dated between the other two, so the checks on DATPAG can tell the
    // closing link from the latest date.
    const int r1 = nuovo(QDate(2030, 2, 1)), r2 = nuovo(QDate(2030, 2, 10)),
              r3 = nuovo(QDate(2030, 2, 5));
    AggiungiCollegamento(m_db, id, r1, false, 40, QDate(2030, 2, 1));
    // 40 of 100 settled earns the same share of the commissions: 10 x 0.4 = 4, and 3 x 0.4 = 1.2
    // for the second one.
    atteso(id, {40, 40, 60, "P", 4});
    EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), 1.2);
    EXPECT_EQ(link(id, r1, "TIPO").toString(), "Acconto");
    EXPECT_DOUBLE_EQ(link(id, r1, "IMPORTO_VAL").toDouble(), 40);
    AggiungiCollegamento(m_db, id, r2, false, 30, QDate(2030, 2, 10));
    atteso(id, {70, 70, 30, "P", 7});
    // Closing carries the open part whatever amount is handed.
    AggiungiCollegamento(m_db, id, r3, true, 29.995, QDate(2030, 2, 5));
    // 100 - 70 = 30 is what the link stores, not the 29.995 handed in, so no fraction of a cent
    // stays open. DATPAG takes the closing link's date, 5 February, although r2 is later.
    atteso(id, {100, 100, 0, "S", 10});
    EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), 3);
    EXPECT_EQ(link(id, r3, "TIPO").toString(), "Saldo");
    EXPECT_DOUBLE_EQ(link(id, r3, "IMPORTO_VAL").toDouble(), 30);
    EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 2, 5));

    common::StornaRisoluzionePagamento(m_db, id, r1);
    // Taking off the 40 of r1 leaves 30 + 30 = 60, so the due date goes back from settled to
    // part-settled and the commission to 10 x 0.6 = 6.
    atteso(id, {60, 60, 40, "P", 6});
    EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 2, 10));  // the later of the others
    common::StornaRisoluzionePagamento(m_db, id, r2);
    common::StornaRisoluzionePagamento(m_db, id, r3);
    // With the last link gone the due date is as it was at the start, the payment date null again.
    atteso(id, {0, 0, 100, "N", 0});
    EXPECT_TRUE(campo(id, "DATPAG").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 3);  // the window decides about the rows
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM_RISOLTI"), 0);
}

TEST_F(RegistraRisoluzioneTest, AZeroDueDateKeepsItsCommissionsWhenALinkGoes) {
    // With an amount of zero there is no settled share to work the commission from, so removing
    // the link has to leave both the 5 and the settled state alone.
    const int id = scadenza({{"IMPORTO", 0.0}, {"IMPORTO_VAL", 0.0}, {"TOTPROV_VAL", 5.0},
                             {"VALPROV_VAL", 5.0}, {"SALDATA", "S"}});
    const int r = nuovo(QDate(2030, 2, 1));
    collega(id, r, 0);
    common::StornaRisoluzionePagamento(m_db, id, r);
    EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), 5);
    EXPECT_EQ(campo(id, "SALDATA").toString(), "S");
}

TEST_F(RegistraRisoluzioneTest, ACreditConsumedInPartAndGivenBack) {
    const int id = scadenza({{"IMPORTO", -30.0}, {"IMPORTO_VAL", -30.0}, {"PARTEAPERTA_VAL", -30.0}});
    const int r = nuovo(QDate(2030, 2, 1));
    // On a credit the amounts keep their negative sign: -10 of -30 leaves -20 open, and the state
    // is still "P".
    AggiungiCollegamento(m_db, id, r, false, -10, QDate(2030, 2, 1));
    atteso(id, {-10, -10, -20, "P", 0});
    EXPECT_DOUBLE_EQ(link(id, r, "IMPORTO_VAL").toDouble(), -10);
    common::StornaRisoluzionePagamento(m_db, id, r);
    atteso(id, {0, 0, -30, "N", 0});
}

TEST_F(RegistraRisoluzioneTest, TwinsFollowTheFactorOfTheRow) {
    // The columns without _VAL are the _VAL ones times FATTCONV, here 100 x 1.5 = 150.
    const int id = scadenza({{"FATTCONV", 1.5}, {"IMPORTO", 150.0}, {"TOTPROV_VAL", 10.0},
                             {"VALUTA", "USD"}});
    const int r = nuovo(QDate(2030, 2, 1));
    AggiungiCollegamento(m_db, id, r, false, 10, QDate(2030, 2, 1));
    EXPECT_DOUBLE_EQ(link(id, r, "IMPORTO").toDouble(), 15);
    EXPECT_EQ(link(id, r, "VALUTA").toString(), "USD");
    EXPECT_DOUBLE_EQ(link(id, r, "FATTCONV").toDouble(), 1.5);
    // From the 10 linked: paid and settled 10 x 1.5 = 15, open 90 x 1.5 = 135, commission 10 x 0.1
    // x 1.5 = 1.5.
    for (const auto& [c, v] : {std::pair{"PAGATO", 15.0}, {"PARTESALDATA", 15.0},
                               {"PARTEAPERTA", 135.0}, {"VALPROV", 1.5}})
        EXPECT_DOUBLE_EQ(n(id, c), v) << c;
    common::StornaRisoluzionePagamento(m_db, id, r);
    EXPECT_DOUBLE_EQ(n(id, "PAGATO"), 0);
    EXPECT_DOUBLE_EQ(n(id, "PARTEAPERTA"), 150);
}

TEST_F(RegistraRisoluzioneTest, AHandTypedAmountBecomesACollectionOfItsOwn) {
    // Paid 25, or 50 once multiplied by the factor 2, with no link to account for it: this is the
    // case that calls for an automatic collection.
    const int id = scadenza({{"PAGATO", 50.0}, {"PAGATO_VAL", 25.0}, {"FATTCONV", 2.0},
                             {"DITTA", "F2"}, {"SALDATA", "P"}});
    EXPECT_TRUE(RichiedeIncassoAutomatico(m_db, id, 50));
    const int r = IncassoAutomatico(m_db, id, "BON", "Bonifico", QDate(2030, 3, 1));
    const QString sql = QStringLiteral("SELECT %1 FROM RISOLTI WHERE IDRIS=?");
    // Reads one column of the new collection. Its amounts and firm come from the due date, the
    // type and the date from the call.
    auto ris = [&](const char* c) { return valore(sql.arg(QString::fromLatin1(c)), {r}); };
    EXPECT_DOUBLE_EQ(ris("IMPORTO_VAL").toDouble(), 25);
    EXPECT_DOUBLE_EQ(ris("IMPORTO").toDouble(), 50);
    EXPECT_EQ(ris("DITTA").toString(), "F2");
    EXPECT_EQ(ris("CODICE").toString(), "BON");
    EXPECT_EQ(ris("DESCRTIPO").toString(), "Bonifico");
    EXPECT_EQ(ris("DATAASS").toDate(), QDate(2030, 3, 1));
    EXPECT_EQ(ris("DATA").toDate(), QDate(2030, 3, 1));
    EXPECT_EQ(ris("CONTANTI").toString(), "N");
    EXPECT_EQ(ris("FLAG").toString(), "N");
    EXPECT_EQ(ris("MULTIPLA").toString(), "N");
    EXPECT_EQ(ris("ANNOT").toString(),
              "Documento generato automaticamente su importo inserito manualmente.");
    EXPECT_DOUBLE_EQ(link(id, r, "IMPORTO_VAL").toDouble(), 25);
    EXPECT_DOUBLE_EQ(link(id, r, "IMPORTO").toDouble(), 50);
    // The type stays empty, unlike the "Acconto" and "Saldo" written by AggiungiCollegamento.
    EXPECT_TRUE(link(id, r, "TIPO").toString().isEmpty());
    EXPECT_EQ(campo(id, "SALDATA").toString(), "P");  // the due date itself stays
    // The new link now accounts for the 50, so asking again does not lead to a second collection.
    // A due date with nothing paid does not need one either.
    EXPECT_FALSE(RichiedeIncassoAutomatico(m_db, id, 50));
    EXPECT_FALSE(RichiedeIncassoAutomatico(m_db, scadenza({}), 0));
}

}  // namespace
}  // namespace ordivo::accounts
