// Commissions on due dates: recomputed from collections, carried up to the invoice, and the
// commissions matured on ticked collections.
#include "accounts/duedates/FScadPagLogicProvvigioni.h"

#include "accounts/duedates/FProvvSuIncassiLogic.h"

#include "DueDatesFixture.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// The tests follow an amount from the collections to the due date and from there to the invoice.
// campo() reads the due date and fattura() the invoice, so both levels can be checked after one
// call.
class ProvvigioniTest : public test::DueDatesTest {
protected:
    double n(int id, const char* c) { return campo(id, c).toDouble(); }
    // The query always looks at invoice 900, which a test must insert first. The column name is
    // joined into the SQL text, so it has to be a plain column name.
    QVariant fattura(const char* c) {
        return valore(QStringLiteral("SELECT ") + QString::fromLatin1(c) +
                      QStringLiteral(" FROM FATTURE WHERE ID_KEY=900"));
    }
};

// The matured commission is the total times the share collected up to and including the given day.
// At 10 March that is 300 / 1,000, giving 30 and 9; at 20 March 500 / 1,000, giving 50 and 15. At
// 21 March 1,400 / 1,000 would give 140 and 42, so both stop at their totals.
TEST_F(ProvvigioniTest, RecomputeCountsCollectionsUpToTheDateAndCapsAtTheTotals) {
    const int id = scadenza({{"IMPORTO_VAL", 1000.0}, {"FATTCONV", 2.0}, {"TOTPROV_VAL", 100.0},
                             {"TOTPROVSUB_VAL", 30.0}});
    collega(id, incasso({{"DATA", QDate(2030, 3, 10)}}), 300);
    collega(id, incasso({{"DATA", QDate(2030, 3, 20)}}), 200);
    collega(id, incasso({{"DATA", QDate(2030, 3, 21)}}), 900);
    struct Caso {
        QDate fino;
        double agenzia, agente;
    } casi[] = {
        {QDate(2030, 3, 9), 0, 0},
        {QDate(2030, 3, 10), 30, 9},
        {QDate(2030, 3, 20), 50, 15},
        {QDate(2030, 3, 21), 100, 30},  // 1,400 collected on 1,000: no more than the totals
    };
    // Every pass works on the same row, which shows that the result is recomputed and not added
    // up: the second collection leads to 50, not to 30 + 50.
    for (const Caso& c : casi) {
        RicalcolaProvvigioniMaturate(m_db, id, c.fino);
        EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), c.agenzia) << c.fino.toString().toStdString();
        EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), c.agente);
        // The plain column is the _VAL column times the FATTCONV of 2.
        EXPECT_DOUBLE_EQ(n(id, "VALPROV"), 2 * c.agenzia);
        EXPECT_TRUE(campo(id, "FLAG_PROVV_MANUALI").toBool());
    }
    // A third of the amount keeps its cents.
    const int terzi = scadenza({{"IMPORTO_VAL", 300.0}, {"TOTPROV_VAL", 10.0}});
    // 100 of 300 on a total of 10 is 3.333..., stored rounded to two decimals as 3.33.
    collega(terzi, incasso({{"DATA", QDate(2030, 1, 1)}}), 100);
    RicalcolaProvvigioniMaturate(m_db, terzi, QDate(2030, 1, 1));
    EXPECT_DOUBLE_EQ(n(terzi, "VALPROV_VAL"), 3.33);
    // With an amount of 0 there is no share to compute. The matured value is set to 0 instead of
    // leaving the earlier 5 in place.
    const int zero = scadenza({{"IMPORTO_VAL", 0.0}, {"TOTPROV_VAL", 10.0}, {"VALPROV_VAL", 5.0}});
    RicalcolaProvvigioniMaturate(m_db, zero, QDate(2030, 1, 1));
    EXPECT_DOUBLE_EQ(n(zero, "VALPROV_VAL"), 0);
}

// PROVPAG becomes true only once both due dates of the invoice have a number. The invoice then
// takes the number they share, or "?" when they differ, and the latest of their dates.
TEST_F(ProvvigioniTest, AssociationIsCarriedUpToTheInvoice) {
    riga("FATTURE", {{"ID_KEY", 900}, {"PROVPAG", false}});
    const int a = scadenza({{"ID_FAT", 900}});
    const int b = scadenza({{"ID_FAT", 900}});
    struct Passo {
        int id;
        const char* numero;
        QDate data;
        bool provpag;
        QVariant numeroFattura;
        QVariant dataFattura;
    } passi[] = {
        {a, "P1", QDate(2030, 4, 1), false, QVariant(), QVariant()},
        {b, "P1", QDate(2030, 4, 1), true, "P1", QDate(2030, 4, 1)},
        {b, "P2", QDate(2030, 5, 1), true, "?", QDate(2030, 5, 1)},
        {a, "?", QDate(), true, "?", QDate(2030, 5, 1)},
        {b, "?", QDate(), true, "?", QVariant()},
        {a, "", QDate(), false, QVariant(), QVariant()},
    };
    for (const Passo& p : passi) {
        AssociaFatturaProvv(m_db, p.id, p.numero, p.data);
        EXPECT_EQ(fattura("PROVPAG").toBool(), p.provpag) << p.numero;
        EXPECT_EQ(fattura("NUMFAT_PROVV"), p.numeroFattura) << p.numero;
        // Both sides go through toDate(), so a null column and an empty QVariant both become an
        // invalid date and compare equal.
        EXPECT_EQ(fattura("DATAFAT_PROVV").toDate(), p.dataFattura.toDate()) << p.numero;
    }
    EXPECT_EQ(campo(a, "NUMFAT_PROVV").toString(), "");
    EXPECT_TRUE(campo(a, "DATAFAT_PROVV").isNull());
    // A due date entered by hand changes alone.
    const int mano = scadenza({});
    AssociaFatturaProvv(m_db, mano, "P3", QDate(2030, 6, 1));
    EXPECT_EQ(campo(mano, "NUMFAT_PROVV").toString(), "P3");
}

// The invoice gets a date only when all its due dates have one, and then the latest: writing 1 May
// second still gives 1 June. Clearing one due date empties the invoice's date again, although the
// other still has its own.
TEST_F(ProvvigioniTest, AgentPaymentDateIsTheLatestOrNull) {
    riga("FATTURE", {{"ID_KEY", 900}});
    const int a = scadenza({{"ID_FAT", 900}});
    const int b = scadenza({{"ID_FAT", 900}});
    ImpostaDataPagProvvAge(m_db, a, QDate(2030, 6, 1));
    EXPECT_TRUE(fattura("DATAPAG_PROVV_AGE").isNull());
    ImpostaDataPagProvvAge(m_db, b, QDate(2030, 5, 1));
    EXPECT_EQ(fattura("DATAPAG_PROVV_AGE").toDate(), QDate(2030, 6, 1));
    ImpostaDataPagProvvAge(m_db, a, QDate());
    EXPECT_TRUE(campo(a, "DATAPAG_PROVV_AGE").isNull());
    EXPECT_TRUE(fattura("DATAPAG_PROVV_AGE").isNull());
}

// The result has two kinds of "no date": a null QDate means that the user asked to clear the date,
// and nullopt that the answer cannot be used. The second argument decides whether a dash may
// clear. Digits without separators are read as day, month, year.
TEST(RispostaData, DashClearsAndOtherTextsComplete) {
    EXPECT_EQ(LeggiDataRisposta("-", true), QDate());
    EXPECT_EQ(LeggiDataRisposta("-", false), std::nullopt);
    EXPECT_EQ(LeggiDataRisposta("15032030", true), QDate(2030, 3, 15));
    EXPECT_EQ(LeggiDataRisposta("ieri", true), std::nullopt);
}

TEST_F(ProvvigioniTest, MaturedOnTickedCollections) {
    const int id = scadenza({{"IMPORTO_VAL", 1000.0}, {"FATTCONV", 2.0}, {"TOTPROV_VAL", 100.0},
                             {"TOTPROVSUB_VAL", 0.5}, {"NUMFAT", "12"}});
    // The later collection is inserted first, so finding "A" in front shows that the list is
    // sorted and not in insertion order. The amount of 2,500 is the whole collection, while 500 is
    // the part that settles this due date.
    collega(id, incasso({{"DATA", QDate(2030, 3, 20)}, {"NUMERO", "B"}, {"IMPORTO_VAL", 2500.0}}), 500);
    collega(id, incasso({{"DATA", QDate(2030, 3, 10)}, {"NUMERO", "A"}, {"IMPORTO_VAL", 200.0}}), 200);
    const std::optional<ScadenzaProvvigioni> s = LeggiScadenzaProvvigioni(m_db, id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cliente, "Rossi");
    EXPECT_EQ(s->ditta, "Alfa");
    ASSERT_EQ(s->incassi.size(), 2);
    EXPECT_EQ(s->incassi[0].numero, "A");
    EXPECT_DOUBLE_EQ(s->incassi[1].importo, 2500);
    EXPECT_DOUBLE_EQ(s->incassi[1].saldo, 500);

    // The formula is ticked / amount x commission: 500 / 1,000 x 0.50 = 0.25. The commission
    // arrives as typed text with a decimal comma, and text that is not a number counts as 0.
    struct Caso {
        double spuntato;
        const char* maturabile;
        double atteso;
    } casi[] = {{0, "100", 0},     {500, "100", 50},  {1000, "100,00", 100},
                {500, "0,50", 0.25}, {500, "", 0},     {500, "abc", 0}, {500, "0", 0}};
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(ProvvigioneMaturata(c.spuntato, 1000, c.maturabile), c.atteso)
            << c.maturabile;
    // An amount of 0 gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(ProvvigioneMaturata(500, 0, "100"), 0);

    // Only the matured columns are written, in both currencies; the total of 100 they are measured
    // against must not change.
    SalvaProvvigioniMaturate(m_db, id, 50, 0.25);
    EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), 50);
    EXPECT_DOUBLE_EQ(n(id, "VALPROV"), 100);
    EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), 0.25);
    EXPECT_DOUBLE_EQ(n(id, "TOTPROV_VAL"), 100);
    EXPECT_TRUE(campo(id, "FLAG_PROVV_MANUALI").toBool());

    EXPECT_EQ(LeggiScadenzaProvvigioni(m_db, 99999), std::nullopt);
    const int orfana = scadenza({{"CODCLI", "ZZ"}, {"DITTA", "ZZ"}});
    const auto o = LeggiScadenzaProvvigioni(m_db, orfana);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cliente, "???");
    EXPECT_TRUE(o->incassi.isEmpty());
}

}  // namespace
}  // namespace ordivo::accounts
