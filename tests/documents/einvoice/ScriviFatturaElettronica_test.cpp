// Client-invoice e-invoice file: golden files validated by the schema, tables of rules, refusals.
#include "EInvoiceTestSupport.h"

#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

namespace ordivo::einvoice {
namespace {

using test::fatturaBase;

// Makes a row of one pack in PZ. Nothing is calculated: netto must already agree with quantity,
// price and discounts, and a row at rate 0 needs a natura. The texts are read as UTF-8 because
// some cases pass accents and typographic signs.
RigaFatturaXml riga(const char* cod, const char* descr, double qta, double prezzo, double netto,
                    double iva, const char* natura = "")
{
    RigaFatturaXml r;
    r.CODPRO = QString::fromUtf8(cod);
    r.DESCR = QString::fromUtf8(descr);
    r.QTA = qta;
    r.CONFEZIONE = 1;
    r.UNM = QStringLiteral("PZ");
    r.PREZZO_VAL = prezzo;
    r.IMPNETTO_VAL = netto;
    r.IVA = iva;
    r.NATURAESIVA = QString::fromUtf8(natura);
    return r;
}

// Several rates, free goods, closing lines, stamp duty, REA block and delivery by PEC.
void aliquoteDiverse(DatiFatturaElettronica& d)
{
    d.emittente.ufficioRea = QStringLiteral("MI");
    d.emittente.numeroRea = QStringLiteral("MI-1234567");
    d.emittente.capitaleSociale = 10000;
    d.emittente.socioUnico = QStringLiteral("SU");
    // Seven zeros mean that the client has no code of its own, and only then is the PEC written.
    d.trasmissione.codDest = QStringLiteral("0000000");
    d.trasmissione.pec = QStringLiteral("bianchi@pec.bianchi.it");
    d.righe = {riga("A100", "Articolo uno", 2, 50, 100, 22), riga("A200", "Articolo due", 1, 50, 50, 22),
               riga("B10", "Libro", 4, 5, 20, 10)};
    RigaFatturaXml esportato = riga("C1", "Merce esportata", 1, 30, 30, 0, "N3.1");
    esportato.CONFEZIONE.reset();  // counts 1
    esportato.QOMAG = 5;
    esportato.PRERIF = 12;  // 5 x 30 / 12 = 12.50 of free goods
    d.righe.push_back(esportato);
    // SPIMBALLO_VAL joins the 22% group, 150 + 10 = 160, while SPVARIE_VAL goes with the stamp
    // into the N1 group.
    d.SPIMBALLO_VAL = 10;
    d.SPVARIE_VAL = 5;
    d.bollo = true;
    d.importoBollo = 2;
    d.naturaBollo = QStringLiteral("N1");
    // What the client pays: 160 + 35.20, 20 + 2, 30 and 5 + 2 make 254.20. The 12.50 of free goods
    // is left out here, although it counts in the document's total.
    d.totaleLordo = 254.20;
}

void naturaEsente(DatiFatturaElettronica& d)
{
    d.righe = {riga("S1", "Servizio esente", 1, 100, 100, 0, "N4")};
    d.totaleLordo = 100;
    // -1 stands for no choice, and the EsigibilitaIVA element is then left out.
    d.esigIva = -1;
}

// Withholding RT01 with its reason, discounts, a value discount, a three-decimal list, DDT, MP05.
void ritenutaESconti(DatiFatturaElettronica& d)
{
    d.RITIMP = 20;
    d.RITPERC = 20;
    d.tipoRitenuta = QStringLiteral("RT01");
    // A long dash and a closing semicolon, unlike the plain hyphen of the other cases; the schema
    // takes only the letter of the reason.
    d.causaleRitenuta = QString::fromUtf8("A – prestazioni di lavoro autonomo;");
    d.SCONTOTESTO = QStringLiteral("10+5");
    // The net follows from the fields set here and above: 10 - 1.50 = 8.50, less 3%, less 10%,
    // less 5%, times 3 packs of 12, gives 253.78. With 55.83 of VAT the total is 309.61. Changing
    // one discount means working out both figures again.
    RigaFatturaXml r = riga("A100", "Articolo scontato", 3, 10, 253.78, 22);
    r.CONFEZIONE = 12;
    r.SCLIRE = 1.5;
    r.SCONTOTESTO = QStringLiteral("3");
    d.righe = {r};
    d.decimaliListino = 3;
    d.ddt = true;
    d.numDDT = QStringLiteral("DDT 45");
    // Required once ddt is set; without a date the generation is refused.
    d.dataDDT = QDate(2026, 3, 10);
    // The IBAN below is written because of this mode; iban_other_mode sets an IBAN alone and
    // expects none in the file.
    d.modPag = QStringLiteral("MP05-bonifico");
    d.IBAN = QStringLiteral("IT60X0542811101000000123456");
    d.esigIva = 1;
    d.totaleLordo = 309.61;
}

void clienteEstero(DatiFatturaElettronica& d)
{
    d.emittente.ufficioRea = QStringLiteral("M");  // one letter: no REA block
    d.emittente.numeroRea = QStringLiteral("123");
    d.trasmissione.codDest = QStringLiteral("XXXXXXX");
    d.cliente.piva = QStringLiteral("DE123456789");
    d.cliente.codiceFiscale.clear();
    d.cliente.denominazione = QStringLiteral("Muller GmbH");
    d.cliente.indirizzo = QStringLiteral("Marienplatz 1");
    // Not five digits, which is accepted for a foreign client, while the short Italian postcode is
    // among the refusals.
    d.cliente.cap = QStringLiteral("D-80331");
    d.cliente.comune = QStringLiteral("Munchen");
    d.cliente.provincia.clear();
    // The country is given by name here and by code in country_by_code; a name that is not known
    // is refused.
    d.cliente.stato = QStringLiteral("Germania");
    d.righe = {riga("A100", "Articolo", 2, 50, 100, 0, "N3.2")};
    d.totaleLordo = 100;
}

// A credit note: negative amounts and free goods, a negative withholding, all written unsigned.
void notaCredito(DatiFatturaElettronica& d)
{
    d.tipoDocumento = QStringLiteral("TD04 Nota di Credito");
    RigaFatturaXml r = riga("A100", "Reso articolo", -2, 50, -100, 22);
    r.QOMAG = -1;
    r.PRERIF = 1;
    d.righe = {r};
    d.RITIMP = -10;
    d.RITPERC = 20;
    d.tipoRitenuta = QStringLiteral("RT01");
    d.causaleRitenuta = QStringLiteral("R - provvigioni");
    // -100 and -22 of VAT. The free goods, -1 x 50 / 1 = -50, are not part of what is owed.
    d.totaleLordo = -122;
}

void nonAscii(DatiFatturaElettronica& d)
{
    d.emittente.denominazione = QString::fromUtf8("Caffè & latte srl");
    d.emittente.comune = QString::fromUtf8("Città di Castello");
    d.emittente.provincia = QStringLiteral("PG");
    d.cliente.denominazione = QString::fromUtf8("Société Ça Über");
    d.cliente.indirizzo = QString::fromUtf8("Via dell’Università 3");
    // The degree sign, the long dash, the curly quotes and the euro sign all have to come out as
    // ASCII, which the golden test checks byte by byte.
    d.righe = {riga("V-1", "Vite 10° – acciaio “inox” da €5", 1, 5, 5, 22)};
    d.righe[0].UNM = QString::fromUtf8("né");
    d.totaleLordo = 6.10;
}

struct GoldenCase {
    const char* id;
    std::function<void(DatiFatturaElettronica&)> prepare;
};

class FatturaGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(FatturaGolden, MatchesReviewedFileAndSchema)
{
    DatiFatturaElettronica d = fatturaBase();
    GetParam().prepare(d);
    const QByteArray xml = ComponiFatturaElettronica(d);
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // as lower than 128.
    EXPECT_TRUE(std::all_of(xml.begin(), xml.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 128; }));
    // Equal counts mean that each line feed has its carriage return in front.
    EXPECT_EQ(xml.count("\r\n"), xml.count('\n'));
    // EXPECT, not ASSERT, so one run reports schema errors and golden differences together.
    EXPECT_EQ(test::schemaErrors(xml), QString());
    test::expectGolden(QString::fromLatin1(GetParam().id), xml);
}

// The id names both the test and its golden file, so renaming a case means renaming the file too.
// The base case changes nothing and pins the output of fatturaBase() itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, FatturaGolden,
    ::testing::Values(GoldenCase{"base", [](DatiFatturaElettronica&) {}},
                      GoldenCase{"aliquote_diverse", aliquoteDiverse},
                      GoldenCase{"natura_esente", naturaEsente},
                      GoldenCase{"ritenuta_sconti", ritenutaESconti},
                      GoldenCase{"cliente_estero", clienteEstero},
                      GoldenCase{"nota_credito", notaCredito},
                      GoldenCase{"non_ascii", nonAscii}),
    [](const auto& info) { return std::string(info.param.id); });

// The VAT summary of the mixed case, group by group, in creation order.
TEST(FatturaRiepilogo, GroupsInCreationOrderWithStampIntoItsNature)
{
    DatiFatturaElettronica d = fatturaBase();
    aliquoteDiverse(d);
    const QString xml = QString::fromLatin1(ComponiFatturaElettronica(d));
    // mid(1) drops the text before the first tag. Each block runs up to the next tag, so the last
    // one also holds the rest of the document.
    const QStringList blocks = xml.split(QStringLiteral("<DatiRiepilogo>")).mid(1);
    // ASSERT, because the loop below indexes four blocks.
    ASSERT_EQ(blocks.size(), 4);
    // Rate, taxable amount and tax. The first is 100 + 50 + 10 = 160 with 35.20 of tax. The last
    // two share rate 0 but differ in nature: N3.1 has the 30 of the exported goods, N1 has 5 +
    // 12.50 of free goods + 2 of stamp = 19.50.
    const char* const expected[][3] = {{"22.00", "160.00", "35.20"},
                                       {"10.00", "20.00", "2.00"},
                                       {"0.00", "30.00", "0.00"},
                                       {"0.00", "19.50", "0.00"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The closing and opening angle brackets pin the whole value; a bare 0.00 would also be
        // found inside 10.00.
        EXPECT_TRUE(blocks[i].contains(QStringLiteral("<AliquotaIVA>%1<").arg(expected[i][0])));
        EXPECT_TRUE(blocks[i].contains(QStringLiteral("<ImponibileImporto>%1<").arg(expected[i][1])));
        EXPECT_TRUE(blocks[i].contains(QStringLiteral("<Imposta>%1<").arg(expected[i][2])));
    }
    EXPECT_TRUE(blocks[3].contains(QStringLiteral("ESCLUSO ART. 15")));
    // 160 + 35.20 + 20 + 2 + 30 + 19.50 = 266.70. Taking off the 12.50 of free goods leaves the
    // 254.20 to pay.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ImportoTotaleDocumento>266.70<")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ImportoPagamento>254.20<")));
}

// The client pays the total less the withholding; the document's total is the one before it,
// as in the commission file (1,281.00 with 210.00 withheld: 1,071.00 due).
TEST(FatturaRitenuta, ThePaymentIsTheTotalLessTheWithholding)
{
    for (const double segno : {1.0, -1.0}) {  // an invoice, then a credit note
        SCOPED_TRACE(segno);
        DatiFatturaElettronica d = fatturaBase();
        // One piece at 1050 with 231 of VAT gives 1281, and 20% of 1050 is the 210 withheld. For
        // the credit note the sign goes on the quantity and the amounts, not on the price, and the
        // file is expected to hold the same unsigned figures.
        d.righe = {riga("P1", "Prestazione", segno, 1050, segno * 1050, 22)};
        d.RITIMP = segno * 210;
        d.RITPERC = 20;
        d.tipoRitenuta = QStringLiteral("RT01");
        d.causaleRitenuta = QStringLiteral("A - prestazioni di lavoro autonomo");
        d.totaleLordo = segno * 1281;
        if (segno < 0)
            d.tipoDocumento = QStringLiteral("TD04 Nota di Credito");
        const QByteArray xml = ComponiFatturaElettronica(d);
        EXPECT_TRUE(xml.contains("<ImportoRitenuta>210.00<"));
        EXPECT_TRUE(xml.contains("<ImportoTotaleDocumento>1281.00<"));
        EXPECT_TRUE(xml.contains("<ImportoPagamento>1071.00<")) << xml.toStdString();
        EXPECT_EQ(test::schemaErrors(xml), QString());
    }
}

// Returns the text of the first element with this tag. The tag must be present, without attributes
// and without children: indexOf gives -1 for a missing one and the result would be unrelated text.
// To reach a later element, the caller cuts the document first.
QString elemento(const QByteArray& xml, const char* tag)
{
    const QByteArray apre = QByteArray("<") + tag + ">";
    const qsizetype da = xml.indexOf(apre) + apre.size();
    return QString::fromLatin1(xml.mid(da, xml.indexOf("</", da) - da));
}

// Texts are encoded before they are cut: an accent written as a letter and an apostrophe stays
// within the element's length, and the letter never loses its apostrophe.
TEST(FatturaTesti, LongAccentedTextsFitTheirElements)
{
    DatiFatturaElettronica d = fatturaBase();
    // À becomes A and an apostrophe, which would make 81 characters where 80 are allowed, so the
    // whole pair is dropped and 79 remain.
    d.cliente.denominazione = QString(79, QLatin1Char('b')) + QString::fromUtf8("À");
    d.cliente.indirizzo = QString(59, QLatin1Char('v')) + QString::fromUtf8("è");
    // 57 letters, then C, A and the apostrophe, make exactly the 60 allowed.
    d.emittente.indirizzo = QString(57, QLatin1Char('v')) + QString::fromUtf8("cà");  // just fits
    // The ampersand counts as one character, so the name has 80 and stays whole, although it is
    // written as five characters in the file.
    d.emittente.denominazione = QString(79, QLatin1Char('r')) + QStringLiteral("&");
    // 59 + 2 = 61, one over the limit of 60, so the accented letter goes altogether.
    d.emittente.comune = QString(59, QLatin1Char('c')) + QString::fromUtf8("ù");
    const QByteArray xml = ComponiFatturaElettronica(d);
    EXPECT_EQ(test::schemaErrors(xml), QString());
    const QStringList denominazioni = QString::fromLatin1(xml).split(QStringLiteral("<Denominazione>"));
    // The text before the first tag, then the issuer's name, then the client's.
    ASSERT_EQ(denominazioni.size(), 3);
    EXPECT_EQ(denominazioni[1].section(QLatin1Char('<'), 0, 0), QString(79, QLatin1Char('R')) + "&amp;");
    EXPECT_EQ(denominazioni[2].section(QLatin1Char('<'), 0, 0), QString(79, QLatin1Char('B')));
    // Starts from the client's block, since elemento would otherwise find the issuer's address
    // first.
    EXPECT_EQ(elemento(xml.mid(xml.indexOf("<CessionarioCommittente>")), "Indirizzo"),
              QString(59, QLatin1Char('V')));
    EXPECT_EQ(elemento(xml, "Indirizzo"), QString(57, QLatin1Char('V')) + "CA'");
    EXPECT_EQ(elemento(xml, "Comune"), QString(59, QLatin1Char('C')));
}

struct HeaderCase {
    const char* id;
    std::function<void(DatiFatturaElettronica&)> prepare;
    const char* present;  // a line the file holds, or nullptr
    const char* absent;   // text the file does not hold, or nullptr
};

class FatturaIntestazione : public ::testing::TestWithParam<HeaderCase> {};

// The schema is checked in each case as well, because leaving out one element can make the ones
// around it invalid.
TEST_P(FatturaIntestazione, WritesOnlyTheBlocksItsDataCallFor)
{
    DatiFatturaElettronica d = fatturaBase();
    GetParam().prepare(d);
    const QByteArray xml = ComponiFatturaElettronica(d);
    if (GetParam().present) {
        EXPECT_TRUE(xml.contains(GetParam().present)) << xml.toStdString();
    }
    if (GetParam().absent) {
        EXPECT_FALSE(xml.contains(GetParam().absent)) << xml.toStdString();
    }
    EXPECT_EQ(test::schemaErrors(xml), QString());
}

// The lambda copies the pointers, not the texts. That works because the callers pass string
// literals, which are still there when the case runs, long after the table was built.
auto rea(const char* ufficio, const char* numero, double capitale, const char* socio)
{
    return [=](DatiFatturaElettronica& d) {
        d.emittente.ufficioRea = QString::fromLatin1(ufficio);
        d.emittente.numeroRea = QString::fromLatin1(numero);
        d.emittente.capitaleSociale = capitale;
        d.emittente.socioUnico = QString::fromLatin1(socio);
    };
}

// Sets code and PEC together because whether the PEC is written depends on both.
auto destinatario(const char* cod, const char* pec)
{
    return [=](DatiFatturaElettronica& d) {
        d.trasmissione.codDest = QString::fromLatin1(cod);
        d.trasmissione.pec = QString::fromLatin1(pec);
    };
}

// The PEC limit lies between five characters and six, and a real recipient code leaves the PEC
// out. The REA block needs a two-letter office and a number. With a capital of 0 the number is
// followed directly by StatoLiquidazione, so SocioUnico is missing too, although SU was given;
// with a capital, an empty value becomes SM. Prices keep at least two decimals even when the list
// has 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, FatturaIntestazione,
    ::testing::Values(
        HeaderCase{"pec_six_chars", destinatario("0000000", "a@b.it"),
                   "<PECDestinatario>a@b.it</PECDestinatario>", nullptr},
        HeaderCase{"pec_five_chars", destinatario("0000000", "a@b.i"), nullptr, "PECDestinatario"},
        HeaderCase{"pec_with_own_code", destinatario("ABC1234", "bianchi@pec.it"), nullptr,
                   "PECDestinatario"},
        HeaderCase{"code_upper_cased", destinatario("abc1234", ""),
                   "<CodiceDestinatario>ABC1234<", nullptr},
        HeaderCase{"rea_without_capital", rea("MI", "12345", 0, "SU"),
                   "    <NumeroREA>12345</NumeroREA>\r\n    <StatoLiquidazione>LN<", "CapitaleSociale"},
        HeaderCase{"rea_sole_shareholder", rea("MI", "12345", 10000, "SU"),
                   "<CapitaleSociale>10000.00</CapitaleSociale>\r\n    <SocioUnico>SU<", nullptr},
        HeaderCase{"rea_many_shareholders", rea("MI", "12345", 10000, ""), "<SocioUnico>SM<", nullptr},
        HeaderCase{"rea_one_letter_office", rea("M", "12345", 10000, "SU"), nullptr, "IscrizioneREA"},
        HeaderCase{"rea_no_number", rea("MI", "", 10000, "SU"), nullptr, "IscrizioneREA"},
        HeaderCase{"private_client_no_vat_block",
                   [](DatiFatturaElettronica& d) {
                       // Ten digits, one short of an Italian VAT number; the client is then
                       // identified by the tax code alone.
                       d.cliente.piva = QStringLiteral("0123456789");
                       d.cliente.codiceFiscale = QStringLiteral("RSSMRA80A01H501U");
                   },
                   "<CodiceFiscale>RSSMRA80A01H501U<", "<IdCodice>0123456789<"},
        HeaderCase{"country_by_code",
                   [](DatiFatturaElettronica& d) { d.cliente.stato = QStringLiteral("ch"); },
                   "<Nazione>CH</Nazione>", nullptr},
        HeaderCase{"no_withholding_no_block", [](DatiFatturaElettronica&) {}, nullptr, "DatiRitenuta"},
        HeaderCase{"iban_other_mode",
                   [](DatiFatturaElettronica& d) {
                       d.IBAN = QStringLiteral("IT60X0542811101000000123456");
                   },
                   nullptr, "<IBAN>"},
        HeaderCase{"iban_any_valid_length",
                   [](DatiFatturaElettronica& d) {
                       d.modPag = QStringLiteral("MP05-bonifico");
                       // 22 characters against the 27 of an Italian IBAN, so the length must not
                       // be fixed to the Italian one.
                       d.IBAN = QStringLiteral("DE89370400440532013000");
                   },
                   "<IBAN>DE89370400440532013000<", nullptr},
        HeaderCase{"progressive_without_zeros", [](DatiFatturaElettronica&) {},
                   "<ProgressivoInvio>42</ProgressivoInvio>", nullptr},
        HeaderCase{"deferred_chargeability",
                   [](DatiFatturaElettronica& d) { d.esigIva = 1; }, "<EsigibilitaIVA>D<", nullptr},
        HeaderCase{"no_chargeability_chosen",
                   [](DatiFatturaElettronica& d) { d.esigIva = -1; }, nullptr, "EsigibilitaIVA"},
        HeaderCase{"row_without_quantity_only_free_goods",
                   [](DatiFatturaElettronica& d) {
                       d.righe[0].QTA = 0;
                       d.righe[0].QOMAG = 2;
                       d.righe[0].PRERIF = 1;
                   },
                   "<NumeroLinea>1</NumeroLinea>\r\n    <Descrizione>Sconto Merce: ARTICOLO<",
                   "<NumeroLinea>3<"},
        HeaderCase{"list_without_decimals_two_decimals",
                   [](DatiFatturaElettronica& d) { d.decimaliListino = 0; },
                   "<PrezzoUnitario>50.00<", nullptr},
        HeaderCase{"list_of_four_decimals",
                   [](DatiFatturaElettronica& d) { d.decimaliListino = 4; },
                   "<PrezzoUnitario>50.0000<", nullptr}),
    [](const auto& info) { return std::string(info.param.id); });

// named is the part of the message that tells the user which value to correct, so each case proves
// the reason as well as the refusal.
struct RefusalCase {
    const char* id;
    std::function<void(DatiFatturaElettronica&)> prepare;
    const char* named;
};

class FatturaRifiutata : public ::testing::TestWithParam<RefusalCase> {};

// A value the schema cannot take stops the generation before any file exists.
TEST_P(FatturaRifiutata, NamesTheValueAndWritesNothing)
{
    // A new folder for each case, so anything found in it at the end was written by this call.
    ordivo::test::TempFolder dir;
    DatiFatturaElettronica d = fatturaBase();
    d.cartella = dir.path();
    GetParam().prepare(d);
    ordivo::test::ScriptedPrompter prompter;
    const EsitoXml esito = ScriviFatturaElettronica(d, prompter);
    // The probe is global. Resetting it right after the call, before any check, keeps the altered
    // file of one case from reaching the next.
    composedFileProbe = nullptr;
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.messaggio.contains(QString::fromUtf8(GetParam().named)))
        << esito.messaggio.toStdString();
    // Hidden files are listed too, so a temporary file left behind would also fail the test.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The progressive becomes part of the file name, so six digits or a text with slashes must be
// stopped before a path is built. Row messages count from 1, as the user sees the rows, while the
// data index starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Values, FatturaRifiutata,
    ::testing::Values(
        RefusalCase{"client_address_empty",
                    [](DatiFatturaElettronica& d) { d.cliente.indirizzo = QStringLiteral("  "); },
                    "indirizzo del cliente"},
        RefusalCase{"client_town_empty",
                    [](DatiFatturaElettronica& d) { d.cliente.comune.clear(); }, "comune del cliente"},
        RefusalCase{"italian_postcode_short",
                    [](DatiFatturaElettronica& d) { d.cliente.cap = QStringLiteral("1012"); },
                    "CAP del cliente"},
        RefusalCase{"issuer_tax_code_short",
                    [](DatiFatturaElettronica& d) { d.emittente.codiceFiscale = QStringLiteral("0123"); },
                    "codice fiscale dell'emittente"},
        RefusalCase{"client_tax_code_malformed",
                    [](DatiFatturaElettronica& d) { d.cliente.codiceFiscale = QStringLiteral("AB-12"); },
                    "codice fiscale del cliente"},
        RefusalCase{"regime_unknown",
                    [](DatiFatturaElettronica& d) { d.emittente.regimeFiscale = QStringLiteral("RF03"); },
                    "regime fiscale"},
        RefusalCase{"payment_mode_out_of_list",
                    [](DatiFatturaElettronica& d) { d.modPag = QStringLiteral("MP23-altro"); },
                    "modalità di pagamento"},
        RefusalCase{"country_unknown",
                    [](DatiFatturaElettronica& d) { d.cliente.stato = QStringLiteral("Atlantide"); },
                    "nazione del cliente"},
        RefusalCase{"foreign_currency",
                    [](DatiFatturaElettronica& d) { d.valutaDiRiferimento = false; }, "valuta"},
        RefusalCase{"progressive_six_digits",
                    [](DatiFatturaElettronica& d) { d.trasmissione.progressivo = QStringLiteral("123456"); },
                    "progressivo"},
        RefusalCase{"progressive_not_digits",
                    [](DatiFatturaElettronica& d) { d.trasmissione.progressivo = QStringLiteral("1/../2"); },
                    "progressivo"},
        RefusalCase{"recipient_code_short",
                    [](DatiFatturaElettronica& d) { d.trasmissione.codDest = QStringLiteral("AB1"); },
                    "codice destinatario"},
        RefusalCase{"reason_not_in_schema",
                    [](DatiFatturaElettronica& d) {
                        // An amount is needed for the reason to matter, because without a
                        // withholding the block is not written. F is then the only value left to
                        // refuse.
                        d.RITIMP = 10;
                        d.tipoRitenuta = QStringLiteral("RT01");
                        d.causaleRitenuta = QStringLiteral("F - sportivi");
                    },
                    "causale della ritenuta"},
        RefusalCase{"zero_rate_without_nature",
                    [](DatiFatturaElettronica& d) {
                        d.righe[0].IVA = 0;
                        // A bare N does not count as a nature, and rate 0 requires one.
                        d.righe[0].NATURAESIVA = QStringLiteral("N");
                    },
                    "natura IVA della riga 1"},
        RefusalCase{"row_without_description",
                    [](DatiFatturaElettronica& d) { d.righe[0].DESCR.clear(); },
                    "descrizione della riga 1"},
        RefusalCase{"sixteenth_vat_group",
                    [](DatiFatturaElettronica& d) {
                        // Rates 1 to 15 add fifteen groups to that of the base row, which makes
                        // sixteen, one more than allowed. Fourteen would still fit.
                        for (int i = 1; i <= 15; ++i)
                            d.righe.push_back(riga("X", "Riga", 1, 1, 1, i));
                    },
                    "più di 15"},
        RefusalCase{"no_line_at_all",  // the schema wants at least one line
                    [](DatiFatturaElettronica& d) { d.righe[0].QTA = 0; },
                    "non ha righe da trasmettere"},
        RefusalCase{"file_the_schema_refuses",
                    [](DatiFatturaElettronica& d) {
                        d.righe[0].CODPRO.clear();
                        // The data themselves are acceptable, so only the check of the composed
                        // file can refuse this case. The probe turns a quantity into a word after
                        // composing. Its search text must match the output exactly, four decimals
                        // included; otherwise nothing is altered and the case fails because the
                        // file is accepted.
                        composedFileProbe = [](QByteArray& xml) {
                            xml.replace("<Quantita>2.0000</Quantita>", "<Quantita>due</Quantita>");
                        };
                    },
                    "Elemento Quantita, riga"},
        RefusalCase{"ddt_without_date",
                    [](DatiFatturaElettronica& d) {
                        // The number is given and the date is not, so the message must name the
                        // date.
                        d.ddt = true;
                        d.numDDT = QStringLiteral("12");
                    },
                    "data del DDT"}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::einvoice
