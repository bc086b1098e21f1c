// Commission-invoice e-invoice file: golden files validated by the schema and its own rules.
#include "EInvoiceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::einvoice {
namespace {

using test::provvBase;

// Two taxable amounts, stamp duty, tax and Enasarco withholdings: 1466.00 in all.
void dueRitenute(ContestoFatturaProvv& c)
{
    // The base invoice's 1000.00 plus 200 gives 1200 taxable. VAT is 22% of that, 264, and with
    // the 2.00 stamp the total is 1466.00. The withholdings are 11.5% (138) and 8.5% (102) of
    // 1200, so NETTO is 1466 - 240 = 1226. The figures are typed in, so a change to one means
    // reworking the rest.
    FatturaProvvXml& f = c.fattura;
    f.VAL3 = 200;
    f.DESCR3 = QStringLiteral("Provvigioni su incassi");
    f.IVA = 264;
    f.VAL2 = 2;
    f.NATURAESIVA3 = QStringLiteral("N1");
    f.RITENUTA = 138;
    f.ALRIT = 11.5;
    f.ENASARCO = 102;
    f.ALENA = 8.5;
    f.NETTO = 1226;
    f.IBAN = QStringLiteral("IT60X0542811101000000123456");
    c.bolloVirtuale = true;
    c.agenzia.ufficioRea = QStringLiteral("VR");
    // The number carries its office prefix, which is also given separately in ufficioRea.
    c.agenzia.numeroRea = QStringLiteral("VR-998877");
    c.agenzia.capitaleSociale = 0;
}

// A credit note keeps its amounts negative here: VAT is 22% of -500, the withholding 11.5% of
// -500, and NETTO is -610 + 57.5 = -552.5.
void notaCredito(ContestoFatturaProvv& c)
{
    FatturaProvvXml& f = c.fattura;
    f.IMPON = -500;
    f.TESTO = QStringLiteral("Storno provvigioni");
    f.IVA = -110;
    f.RITENUTA = -57.5;
    f.ALRIT = 11.5;
    f.NETTO = -552.5;
    // Seven zeros mean that no recipient code is known, so delivery relies on the certified mail
    // address set next.
    c.trasmissione.codDest = QStringLiteral("0000000");
    c.trasmissione.pec = QStringLiteral("neri@pec.neri.it");
    c.causaleRitenuta = QStringLiteral("M1 - redditi");
}

// NETTO is the plain sum 300 + 66 + 50, with no withholding taken off.
void esenteN22(ContestoFatturaProvv& c)
{
    FatturaProvvXml& f = c.fattura;
    f.IMPON = 300;
    f.IVA = 66;
    f.VAL1 = 50;
    // The curly quotes and the en dash lie outside Latin-1, and the ampersand has to be escaped in
    // XML, so this text exercises both conversions.
    f.DESCR1 = QString::fromUtf8("Rimborso spese “forfettario” – Caffè & latte");
    f.NATURAESIVA2 = QStringLiteral("N2.2");
    f.NETTO = 416;
    f.MODPAGFE = QStringLiteral("MP12-RIBA");
    c.ditta.stato = QStringLiteral("Italia");
}

struct GoldenCase {
    // Names both the test and its golden file, as in provv_nota_credito; renaming a case therefore
    // means renaming its file.
    const char* id;
    std::function<void(ContestoFatturaProvv&)> prepare;
};

class ProvvGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ProvvGolden, MatchesReviewedFileAndSchema)
{
    ContestoFatturaProvv c = provvBase();
    // Each case changes its own copy of the base invoice, so no case sees the edits of another.
    GetParam().prepare(c);
    const QByteArray xml = ComponiXmlFatturaProvv(c);
    EXPECT_EQ(test::schemaErrors(xml), QString());
    test::expectGolden(QStringLiteral("provv_") + QString::fromLatin1(GetParam().id), xml);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProvvGolden,
                         ::testing::Values(GoldenCase{"due_ritenute", dueRitenute},
                                           GoldenCase{"nota_credito", notaCredito},
                                           GoldenCase{"esente_n22", esenteN22}),
                         [](const auto& info) { return std::string(info.param.id); });

struct RuleCase {
    const char* id;
    std::function<void(ContestoFatturaProvv&)> prepare;
    // A null pointer in this field or the next skips that check.
    const char* present;
    const char* absent;
};

class ProvvRegole : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ProvvRegole, WritesWhatItsDataCallFor)
{
    ContestoFatturaProvv c = provvBase();
    GetParam().prepare(c);
    const QByteArray xml = ComponiXmlFatturaProvv(c);
    if (GetParam().present) {
        EXPECT_TRUE(xml.contains(GetParam().present)) << xml.toStdString();
    }
    if (GetParam().absent) {
        EXPECT_FALSE(xml.contains(GetParam().absent)) << xml.toStdString();
    }
    // Each rule case must also stay valid against the schema, so a fragment cannot pass inside a
    // broken document.
    EXPECT_EQ(test::schemaErrors(xml), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProvvRegole,
    ::testing::Values(
        RuleCase{"tax_withholding_before_enasarco",
                 [](ContestoFatturaProvv& c) {
                     // The expected text spans the end of one block and the start of the next,
                     // which pins their order, the CRLF line ends and the indentation. The tax
                     // block keeps reason R although the single-firm flag is set.
                     c.fattura.RITENUTA = 10;
                     c.fattura.ENASARCO = 5;
                     c.monomandatario = true;
                 },
                 "<CausalePagamento>R</CausalePagamento>\r\n    </DatiRitenuta>\r\n    <DatiRitenuta>\r\n"
                 "       <TipoRitenuta>RT04<",
                 nullptr},
        RuleCase{"enasarco_reason_follows_single_firm",
                 [](ContestoFatturaProvv& c) {
                     c.fattura.ENASARCO = 5;
                     c.monomandatario = true;
                 },
                 "       <CausalePagamento>Q<", nullptr},
        RuleCase{"stamp_box_without_amount",
                 [](ContestoFatturaProvv& c) { c.bolloVirtuale = true; },
                 "<ImportoBollo>0.00<", "Bollo virtuale"},
        RuleCase{"stamp_amount_without_box",
                 [](ContestoFatturaProvv& c) {
                     // Without the flag the 2.00 appears as an ordinary described line and the
                     // stamp block is left out; the case above is the reverse.
                     c.fattura.VAL2 = 2;
                     c.fattura.NATURAESIVA3 = QStringLiteral("N1");
                 },
                 "<Descrizione>Bollo virtuale<", "DatiBollo"},
        RuleCase{"iban_of_26_chars",
                 [](ContestoFatturaProvv& c) { c.fattura.IBAN = QStringLiteral("IT60X054281110100000012"); },
                 "<IBAN>IT60X054281110100000012<", nullptr},
        RuleCase{"iban_malformed",
                 [](ContestoFatturaProvv& c) { c.fattura.IBAN = QStringLiteral("60IT"); }, nullptr,
                 "<IBAN>"},
        RuleCase{"zero_rate_shares_n1_entry",
                 [](ContestoFatturaProvv& c) {
                     // Both amounts are exempt under N1, so they share one summary entry: 1000 +
                     // 50 = 1050.00.
                     c.fattura.ALIVA = 0;
                     c.fattura.IVA = 0;
                     c.fattura.NATURAESIVA = QStringLiteral("N1");
                     c.fattura.VAL1 = 50;
                     c.fattura.DESCR1 = QStringLiteral("Rimborso");
                     c.fattura.NATURAESIVA2 = QStringLiteral("N1");
                 },
                 "<ImponibileImporto>1050.00<", "EsigibilitaIVA"},
        RuleCase{"first_amount_zero",
                 [](ContestoFatturaProvv& c) {
                     // The second amount is still numbered 2, its text is written in capitals, and
                     // the zero amount gets no summary entry.
                     c.fattura.IMPON = 0;
                     c.fattura.VAL3 = 80;
                     c.fattura.DESCR3 = QStringLiteral("Secondo");
                 },
                 "<NumeroLinea>2</NumeroLinea>\r\n     <Descrizione>SECONDO<", "<ImponibileImporto>0.00<"},
        RuleCase{"foreign_firm_no_tax_code",
                 [](ContestoFatturaProvv& c) {
                     // The country code CH must be derived from the country name Svizzera.
                     c.trasmissione.codDest = QStringLiteral("XXXXXXX");
                     c.ditta.piva = QStringLiteral("CHE123456789");
                     c.ditta.stato = QStringLiteral("Svizzera");
                 },
                 "<Nazione>CH<", "<CodiceFiscale>05556667778<"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST(ProvvRifiutata, ForeignFirmWithoutCountryIsRefused)
{
    ContestoFatturaProvv c = provvBase();
    c.trasmissione.codDest = QStringLiteral("XXXXXXX");
    c.ditta.piva = QStringLiteral("CHE123456789");
    try {
        ComponiXmlFatturaProvv(c);
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        FAIL() << "a foreign firm without country was written";
    } catch (const DatoNonValido& e) {
        // The name tells which datum was refused, so the same exception raised for another field
        // does not count.
        EXPECT_EQ(e.nome, QStringLiteral("nazione del cliente"));
    }
}

}  // namespace
}  // namespace ordivo::einvoice
