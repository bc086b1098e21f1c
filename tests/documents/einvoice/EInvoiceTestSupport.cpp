// Golden files and the program's own schema check for the e-invoice tests.
#include "EInvoiceTestSupport.h"

#include "documents/einvoice/SchemaValidation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::einvoice::test {

namespace {

// Supplies the writers' tests with comparison files, a schema check and two ready invoices. Tests
// take fatturaBase or provvBase by value, change the fields they are about, compose the XML, and
// pass the bytes to expectGolden or schemaErrors. The data directory is fixed at compile time by a
// macro that must be a string literal. The golden files are shared by later runs, so a run in
// update mode changes what those runs compare against.
QString dataDir()
{
    return QStringLiteral(EINVOICE_DATA_DIR);
}

}  // namespace

void expectGolden(const QString& name, const QByteArray& actual)
{
    const QString path = dataDir() + QStringLiteral("/golden/") + name + QStringLiteral(".xml");
    // Just the value 1 switches to writing; an unset or non-numeric variable reads as 0 and
    // compares. In update mode the function returns before any comparison, so a changed output
    // does not fail the test.
    if (qEnvironmentVariableIntValue("ORDIVO_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(dataDir() + QStringLiteral("/golden"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual);
        return;
    }
    QFile in(path);
    // A fatal assertion leaves this function alone, not the test that called it. A missing golden
    // file is therefore recorded as a failure, and the caller carries on with its next statement.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray expected = in.readAll();
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << "golden file " << path.toStdString();
}

QString schemaErrors(const QByteArray& content)
{
    const SchemaVerdict v = validateFatturaPA(content);
    return v.ok ? QString() : v.message;
}

DatiFatturaElettronica fatturaBase()
{
    DatiFatturaElettronica d;
    d.emittente.piva = QStringLiteral("01234567890");
    d.emittente.codiceFiscale = QStringLiteral("01234567890");
    // The ampersand makes the name depend on XML escaping, and the province "mi" further down is
    // in lower case, so even the unchanged invoice exercises the text encoding.
    d.emittente.denominazione = QStringLiteral("Rossi & Figli srl");
    d.emittente.regimeFiscale = QStringLiteral("RF01 ordinario");
    d.emittente.indirizzo = QStringLiteral("Via Roma 1");
    d.emittente.cap = QStringLiteral("20100");
    d.emittente.comune = QStringLiteral("Milano");
    d.emittente.provincia = QStringLiteral("mi");
    d.cliente.piva = QStringLiteral("09876543210");
    d.cliente.codiceFiscale = QStringLiteral("09876543210");
    d.cliente.denominazione = QStringLiteral("Bianchi spa");
    d.cliente.indirizzo = QStringLiteral("Corso Italia 10");
    d.cliente.cap = QStringLiteral("10121");
    d.cliente.comune = QStringLiteral("Torino");
    d.cliente.provincia = QStringLiteral("TO");
    d.DATA = QDate(2026, 3, 15);
    d.NUMFAT = QStringLiteral("125");
    d.IVABASE = 22;
    d.decimaliListino = 2;
    RigaFatturaXml r;
    r.QTA = 2;
    r.CONFEZIONE = 1;
    r.CODPRO = QStringLiteral("A100");
    r.DESCR = QStringLiteral("Articolo");
    r.UNM = QStringLiteral("PZ");
    r.PREZZO_VAL = 50;
    // The amounts have to stay consistent: 2 pieces at 50 give 100 net, and 22% VAT gives the
    // gross total of 122. A case that changes one of them should change the others with it.
    r.IMPNETTO_VAL = 100;
    r.IVA = 22;
    d.righe.push_back(r);
    d.totaleLordo = 122;
    // The progressive comes first and ends up in the file name, as in IT01234567890_00042.Xml; the
    // recipient code follows, and the third member stays empty.
    d.trasmissione = {QStringLiteral("00042"), QStringLiteral("ABC1234"), {}};
    d.modPag = QStringLiteral("MP01-contanti");
    d.tipoDocumento = QStringLiteral("TD01 Fattura");
    return d;
}

ContestoFatturaProvv provvBase()
{
    ContestoFatturaProvv c;
    FatturaProvvXml& f = c.fattura;
    f.NUMERO = QStringLiteral("7/2026");
    f.DATAEMISS = QDate(2026, 4, 30);
    // Taxable 1000 plus 22% VAT of 220 makes the 1220 of NETTO, so no withholding has been taken
    // off this amount.
    f.IMPON = 1000;
    f.IVA = 220;
    f.NETTO = 1220;
    f.ALIVA = 22;
    f.TESTO = QStringLiteral("Provvigioni primo trimestre");
    f.MODPAGFE = QStringLiteral("MP05-bonifico");
    c.agenzia.piva = QStringLiteral("11122233344");
    c.agenzia.codiceFiscale = QStringLiteral("VRDLGU70A01F205X");
    c.agenzia.denominazione = QStringLiteral("Agenzia Verdi di Luigi Verdi");
    c.agenzia.regimeFiscale = QStringLiteral("RF01");
    c.agenzia.indirizzo = QStringLiteral("Piazza Duomo 3");
    c.agenzia.cap = QStringLiteral("37121");
    c.agenzia.comune = QStringLiteral("Verona");
    c.agenzia.provincia = QStringLiteral("VR");
    c.tipoRitenutaAgenzia = QStringLiteral("RT01 persone fisiche");
    c.ditta.piva = QStringLiteral("05556667778");
    c.ditta.codiceFiscale = QStringLiteral("05556667778");
    c.ditta.denominazione = QStringLiteral("Fabbrica Neri srl");
    c.ditta.indirizzo = QStringLiteral("Via dell'Industria 5");
    c.ditta.cap = QStringLiteral("40121");
    c.ditta.comune = QStringLiteral("Bologna");
    c.ditta.provincia = QStringLiteral("BO");
    c.trasmissione = {QStringLiteral("00013"), QStringLiteral("KRRH6B9"), {}};
    c.causaleRitenuta = QStringLiteral("R - provvigioni corrisposte ad agente plurimandatario;");
    return c;
}

}  // namespace ordivo::einvoice::test
