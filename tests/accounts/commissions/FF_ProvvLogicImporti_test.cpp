/*
 * Pins down the arithmetic behind a commission invoice. RicalcolaImporti turns the typed texts
 * into formatted deductions and a total, and FiltraTastoNumerico decides key by key what may be
 * typed into those boxes. CalcolaFirr works on a plain list of dated amounts, which
 * LeggiFattureFirr fetches from the database. ControllaMassimaleEnasarco adds up what the year's
 * stored invoices already withheld, then cuts the new amount to the room left and recalculates the
 * total. It marks the rate "?" so that a later recalculation keeps the reduced amount.
 */
#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include "FattProvFixture.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

const QString kDue = QStringLiteral("###,###,##0.00");

// Builds the input of a calculation from texts. Boxes without a parameter, such as kVal4, keep
// their default, and an empty string is passed on as an empty box and not as zero.
ImportiFattura importi(const char* impon, const char* val3, const char* alEna, const char* alIva,
                       const char* alRit, const char* val1 = "", const char* enasarco = "")
{
    ImportiFattura f;
    f.importi[kImpon] = QString::fromUtf8(impon);
    f.importi[kVal3] = QString::fromUtf8(val3);
    f.importi[kVal1] = QString::fromUtf8(val1);
    f.importi[kEnasarco] = QString::fromUtf8(enasarco);
    f.aliquote[kAlEna] = QString::fromUtf8(alEna);
    f.aliquote[kAlIva] = QString::fromUtf8(alIva);
    f.aliquote[kAlRit] = QString::fromUtf8(alRit);
    return f;
}

struct RicalcoloCase {
    const char* id;
    // Held by value, and the test copies it again before the call, because RicalcolaImporti
    // rewrites the structure it is given.
    ImportiFattura in;
    const char* formato;
    bool manuale;
    bool esente;
    const char* enasarco;
    const char* iva;
    const char* ritenuta;
    const char* totale;
};

class Ricalcolo : public ::testing::TestWithParam<RicalcoloCase> {};

// kImpon and kVal3 form the taxable base and kVal1 is added untaxed. With three_rates the base is
// 1200, so the rates give 102, 264 and 138, and the total is 1200 + 264 - 102 - 138 + 2 = 1226. A
// credit note follows the same path with the signs turned: -1000 - 220 + 85 + 115 = -1020.
TEST_P(Ricalcolo, GivesTheFigures) {
    const RicalcoloCase& c = GetParam();
    ImportiFattura f = c.in;
    RicalcolaImporti(f, QString::fromLatin1(c.formato), c.manuale, c.esente);
    EXPECT_EQ(f.importi[kEnasarco], QString::fromUtf8(c.enasarco));
    EXPECT_EQ(f.importi[kIva], QString::fromUtf8(c.iva));
    EXPECT_EQ(f.importi[kRitenuta], QString::fromUtf8(c.ritenuta));
    EXPECT_EQ(f.totale, QString::fromUtf8(c.totale));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Ricalcolo,
    ::testing::Values(
        RicalcoloCase{"three_rates", importi("1000", "200", "8,5", "22", "11,5", "2"),
                      "###,###,##0.00", false, false, "102,00", "264,00", "138,00", "1.226,00"},
        // Typed as it is: neither the rate's 102 nor rounded to 50,01.
        RicalcoloCase{"manual_enasarco", importi("1000", "200", "8,5", "22", "11,5", "2", "50,005"),
                      "###,###,##0.00", true, false, "50,01", "264,00", "138,00", "1.278,00"},
        RicalcoloCase{"free_rate_keeps_amount", importi("1000", "200", "?", "22", "11,5", "", "75,5"),
                      "###,###,##0.00", false, false, "75,50", "264,00", "138,00", "1.250,50"},
        RicalcoloCase{"exempt_firm", importi("1000", "", "8,5", "22", "0"), "###,###,##0.00",
                      false, true, "85,00", "0,00", "0,00", "915,00"},
        RicalcoloCase{"no_decimals", importi("1000,4", "", "10", "22", ""), "###,###,##0", false,
                      false, "100", "220", "0", "1.120"},
        RicalcoloCase{"credit_note", importi("-1000", "", "8,5", "22", "11,5"), "###,###,##0.00",
                      false, false, "-85,00", "-220,00", "-115,00", "-1.020,00"},
        RicalcoloCase{"empty_and_wrong_rates", importi("1000", "", "", "abc", ""),
                      "###,###,##0.00", false, false, "0,00", "0,00", "0,00", "1.000,00"}),
    [](const auto& info) { return std::string(info.param.id); });

// Amounts that can be read are rewritten in the given format, while unreadable text becomes a bare
// "0" in amounts and rates alike. Empty stays distinct from unreadable.
TEST(RicalcoloBoxes, RewritesAmountsAndRefusesWords) {
    ImportiFattura f = importi("1000", "x", "abc", "22", "");
    RicalcolaImporti(f, kDue, false, false);
    EXPECT_EQ(f.importi[kImpon], "1.000,00");
    EXPECT_EQ(f.importi[kVal3], "0");
    EXPECT_EQ(f.aliquote[kAlEna], "0");
    EXPECT_EQ(f.importi[kVal4], "");  // an empty box stays empty
}

// A key press together with the box content and the cursor position at that moment. The filter
// judges the text that the key would produce, so the same digit may pass in one place and be
// refused in another.
struct TastoCase {
    const char* id;
    char16_t tasto;
    const char* testo;
    int posizione;
    double massimo;
    char16_t atteso;  // 0 = refused
};

class Tasto : public ::testing::TestWithParam<TastoCase> {};

// The returned character is the one to insert, which may differ from the key: a point comes back
// as a comma. The null character means that the key is dropped.
TEST_P(Tasto, PassesOrRefuses) {
    const TastoCase& c = GetParam();
    const QChar r = FiltraTastoNumerico(QChar(c.tasto), QString::fromLatin1(c.testo), c.posizione,
                                        c.massimo);
    EXPECT_EQ(r.unicode(), c.atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Tasto,
    ::testing::Values(TastoCase{"digit", u'5', "12", 2, kMassimoImporto, u'5'},
                      TastoCase{"point_becomes_comma", u'.', "12", 2, kMassimoImporto, u','},
                      TastoCase{"second_comma", u',', "1,2", 3, kMassimoImporto, 0},
                      TastoCase{"letter", u'a', "12", 2, kMassimoImporto, 0},
                      TastoCase{"minus", u'-', "12", 0, kMassimoImporto, u'-'},
                      TastoCase{"amount_beyond", u'1', "1000000000", 10, kMassimoImporto, 0},
                      TastoCase{"amount_at_limit", u'0', "100000000", 9, kMassimoImporto, u'0'},
                      TastoCase{"rate_beyond", u'1', "10", 2, kMassimoAliquota, 0},
                      TastoCase{"rate_decimals", u'5', "99,", 3, kMassimoAliquota, u'5'},
                      TastoCase{"inserted_at_cursor", u'9', "10", 0, kMassimoAliquota, 0}),
    [](const auto& info) { return std::string(info.param.id); });

struct FirrCase {
    const char* id;
    QList<FatturaFirr> fatture;
    bool monomand;
    double imponibile, firr, indennita;
};

// Eight consecutive years of 10000 each, long enough for the length of the relationship to affect
// the indemnity.
QList<FatturaFirr> otto()
{
    QList<FatturaFirr> f;
    for (int anno = 2010; anno < 2018; ++anno) f.append({QDate(anno, 5, 1), 10000});
    return f;
}

// Two invoices fall in 2018 and none in 2020. The first pair shows that amounts are added up by
// year before the FIRR bands apply, and the gap shows that years need not be consecutive.
const QList<FatturaFirr> kQuattro = {{QDate(2018, 1, 10), 5000}, {QDate(2018, 9, 1), 6000},
                                     {QDate(2019, 4, 1), 4000}, {QDate(2021, 2, 1), 10000}};

class Firr : public ::testing::TestWithParam<FirrCase> {};

TEST_P(Firr, GivesTheThreeFigures) {
    const FirrCase& c = GetParam();
    const RisultatoFirr r = CalcolaFirr(c.fatture, c.monomand);
    EXPECT_NEAR(r.imponibile, c.imponibile, 1e-6);
    EXPECT_NEAR(r.firr, c.firr, 1e-6);
    EXPECT_NEAR(r.indennita, c.indennita, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Firr,
    ::testing::Values(FirrCase{"several_firms", kQuattro, false, 25000, 804, 750},
                      FirrCase{"single_firm", kQuattro, true, 25000, 1000, 750},
                      FirrCase{"eight_years", otto(), false, 80000, 2536, 2750},
                      FirrCase{"none", {}, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.id); });

using ImportiArchivio = test::FattProvTest;

// The base is the sum of the amounts times the factor: (1000 + 200) * 2 = 2400. NULL columns must
// not blank out the whole sum. The pro forma row is included here, unlike in the ceiling check,
// and the F2 row is filtered out.
TEST_F(ImportiArchivio, FirrReadsFactorsAndCountsEmptyValues) {
    fattura({{"DATAEMISS", QDate(2020, 1, 15)}, {"IMPON", 1000.0}, {"VAL3", 200.0},
             {"FATTCONV", 2.0}});
    fattura({{"DATAEMISS", QDate(2020, 6, 1)}, {"IMPON", QVariant()}, {"VAL4", 100.0},
             {"FATTCONV", QVariant()}, {"FLAG_PROFORMA", true}});
    fattura({{"DATAEMISS", QDate(2020, 6, 1)}, {"DITTA", "F2"}, {"IMPON", 999.0}});
    const QList<FatturaFirr> f = LeggiFattureFirr(m_db, "A1", "F1");
    ASSERT_EQ(f.size(), 2);
    EXPECT_DOUBLE_EQ(f[0].imponibile, 2400);
    EXPECT_DOUBLE_EQ(f[1].imponibile, 100);  // no amount counts 0, no factor 1
}

class Massimale : public test::FattProvTest {
protected:
    VerificaMassimale nuova(const QDate& competenza = QDate(2024, 5, 1),
                            const QDate& emissione = QDate(2024, 5, 2)) {
        // The values are matched to the fields by position, so a reordering of VerificaMassimale
        // would silently swap names or dates of the same type. The leading 0 is the row id of a
        // new invoice.
        return {0, "F1", "A1", "Alfa", "Agenzia Uno", competenza, emissione, "EUR", false};
    }
    ImportiFattura conEnasarco(const char* importo) {
        ImportiFattura f = importi("10000", "", "8,5", "22", "0");
        f.importi[kEnasarco] = QString::fromLatin1(importo);
        return f;
    }
};

// With 2000 already withheld, 2108.21 - 2000 leaves 108.21 of the requested 500. The structure is
// changed in place, and the returned text is there only when something had to be reported.
TEST_F(Massimale, CapsAtTheRoomLeftAndSaysSo) {
    fattura({{"DATA", QDate(2024, 1, 31)}, {"ENASARCO", 2000.0}});
    ImportiFattura f = conEnasarco("500");
    const auto msg = ControllaMassimaleEnasarco(m_db, nuova(), f, kDue, false, false);
    ASSERT_TRUE(msg);
    EXPECT_EQ(*msg, "La ritenuta di acconto ENASARCO per l'anno 2024 per la ditta Alfa e per "
                    "l'agenzia Agenzia Uno è già di 2000. Per non superare il massimale di "
                    "2108,21 verrà conteggiato solo 108,21");
    EXPECT_EQ(f.importi[kEnasarco], "108,21");
    EXPECT_EQ(f.aliquote[kAlEna], "?");
    EXPECT_EQ(f.totale, "12.091,79");  // 10000 + 2200 - 108,21
}

TEST_F(Massimale, NoRoomLeftCountsNothing) {
    fattura({{"DATA", QDate(2024, 1, 31)}, {"ENASARCO", 2108.21}});
    // Once the ceiling is used up the message appears even when the invoice asks for 0, so its
    // presence does not prove that an amount was reduced.
    for (const char* importo : {"500", "0"}) {
        ImportiFattura f = conEnasarco(importo);
        const auto msg = ControllaMassimaleEnasarco(m_db, nuova(), f, kDue, false, false);
        ASSERT_TRUE(msg) << importo;
        EXPECT_TRUE(msg->endsWith(" Per questa fattura non sarà conteggiata.")) << msg->toStdString();
        EXPECT_EQ(f.importi[kEnasarco], "0,00");
    }
}

// Any one of these 2000 rows, if counted, would leave room for only 108.21 and cut the 850. When
// nothing is capped the texts stay untouched, which is why "850" comes back without decimals.
TEST_F(Massimale, LeavesOutItselfProFormaOtherYearsFirmsAndAgencies) {
    const qint64 propria = fattura({{"DATA", QDate(2024, 1, 31)}, {"ENASARCO", 2000.0}});
    fattura({{"DATA", QDate(2024, 2, 1)}, {"ENASARCO", 2000.0}, {"FLAG_PROFORMA", true},
             {"NUMERO", "PF"}});
    fattura({{"DATA", QDate(2023, 12, 31)}, {"ENASARCO", 2000.0}});
    fattura({{"DATA", QDate(2024, 2, 1)}, {"ENASARCO", 2000.0}, {"DITTA", "F2"}});
    fattura({{"DATA", QDate(2024, 2, 1)}, {"ENASARCO", 2000.0}, {"AGENZIA", "A'2"}});
    VerificaMassimale v = nuova();
    v.idRiga = propria;
    EXPECT_DOUBLE_EQ(EnasarcoConteggiato(m_db, v), 0);
    ImportiFattura f = conEnasarco("850");
    EXPECT_FALSE(ControllaMassimaleEnasarco(m_db, v, f, kDue, false, false));
    EXPECT_EQ(f.importi[kEnasarco], "850");
}

// The ceiling is in euro, so both sides are converted: 4000 * 0.5 = 2000 already counted, and 500
// * 0.5 = 250 requested. The 108.21 left is turned back into dollars for the form, 108.21 / 0.5 =
// 216.42.
TEST_F(Massimale, ForeignCurrencyComparedInTheBaseCurrency) {
    fattura({{"DATA", QDate(2024, 1, 31)}, {"ENASARCO", 4000.0}, {"VALUTA", "USD"},
             {"FATTCONV", 0.5}});
    VerificaMassimale v = nuova();
    v.valuta = "USD";
    ImportiFattura f = conEnasarco("500");  // 250 in euro, 108,21 of room
    const auto msg = ControllaMassimaleEnasarco(m_db, v, f, kDue, false, false);
    ASSERT_TRUE(msg);
    EXPECT_TRUE(msg->contains("è già di 2000.")) << msg->toStdString();
    EXPECT_EQ(f.importi[kEnasarco], "216,42");
}

// The competence date picks the year even when the issue date lies in the next one. Of the two 900
// rows only the one of 2023 counts, leaving 1000 - 900 = 100. Counting both would already exceed
// the ceiling.
TEST_F(Massimale, CompetenceOfThePreviousYearTakesItsCeiling) {
    fattura({{"DATA", QDate(2023, 6, 1)}, {"ENASARCO", 900.0}});
    fattura({{"DATA", QDate(2024, 1, 5)}, {"ENASARCO", 900.0}});
    ImportiFattura f = conEnasarco("500");
    const auto msg = ControllaMassimaleEnasarco(
        m_db, nuova(QDate(2023, 12, 15), QDate(2024, 1, 10)), f, kDue, false, false);
    ASSERT_TRUE(msg);
    EXPECT_TRUE(msg->contains("l'anno 2023")) << msg->toStdString();
    EXPECT_TRUE(msg->endsWith("massimale di 1000 verrà conteggiato solo 100")) << msg->toStdString();
    const MassimaleAnno m = MassimaleEnasarcoAnno(false, QDate(2023, 12, 15), QDate(2024, 1, 10));
    EXPECT_DOUBLE_EQ(m.aliquota, 8.25);
    const MassimaleAnno stesso = MassimaleEnasarcoAnno(true, QDate(2024, 1, 2), QDate(2024, 1, 10));
    EXPECT_DOUBLE_EQ(stesso.aliquota, 8.5);
    EXPECT_DOUBLE_EQ(stesso.massimale, 3127.82);
}

}  // namespace
}  // namespace ordivo::accounts
