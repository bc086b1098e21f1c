// Client-invoice FatturaPA file: general data, lines, VAT summary and payment.
#include "ScriviFatturaElettronica.h"

#include "XmlLineWriter.h"

#include "common/ArrotondaValore.h"
#include "common/FormattaNumeroXml.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ordivo::einvoice {

using common::FormattaNumeroXml;

namespace {

constexpr int kMaxGruppi = 15;
const char* const kRiferimentoN1 = "ESCLUSO ART. 15 DEL DPR 633/72";

// One group of the VAT summary (RiepilogoIva).
struct GruppoIva {
    double aliquota = 0;
    double imponibile = 0;
    double imposta = 0;  // rounded only when written
    // Filled for zero-rate groups and empty for those with a rate, which is why goods rows can be
    // matched on it when their rate is 0.
    QString natura;
};

// Collects taxable amounts and tax while the lines are being written, so the summary is derived
// from the same figures as the lines. The caller supplies the matching rule, by rate or by nature,
// and groups keep the order in which they first appeared.
class RiepilogoIva {
public:
    // Adds to every matching group, or appends one when none matches.
    template <typename Match>
    void aggiungi(Match match, const GruppoIva& nuovo)
    {
        bool trovato = false;
        for (GruppoIva& g : m_gruppi) {
            if (match(g)) {
                g.imponibile += nuovo.imponibile;
                g.imposta += nuovo.imposta;
                trovato = true;
            }
        }
        if (trovato)
            return;
        // Only a new group counts towards the limit; amounts that join an existing one are still
        // accepted at 15. The code relies on rifiuta not returning, since the append follows
        // without an else.
        if (static_cast<int>(m_gruppi.size()) == kMaxGruppi)
            rifiuta(QStringLiteral("riepilogo IVA (più di 15 aliquote e nature diverse)"));
        m_gruppi.push_back(nuovo);
    }
    const std::vector<GruppoIva>& gruppi() const { return m_gruppi; }

private:
    std::vector<GruppoIva> m_gruppi;
};

// Shared by the writing functions during one composition. It refers to the invoice data and the
// writer without owning them, so it must not outlive ComponiFatturaElettronica.
struct Contesto {
    const DatiFatturaElettronica& d;
    XmlLineWriter& w;
    RiepilogoIva riepilogo;
    // Number of the next DettaglioLinee. Each function that writes a line advances it, and a value
    // still at 1 at the end means that no line was written.
    int linea = 1;
    // Decimals of the unit prices on goods and free-goods lines.
    int decimali = 2;
};

double confezione(const RigaFatturaXml& r)
{
    // Only an absent value becomes 1; a stored value is used as it is.
    return r.CONFEZIONE.value_or(1);
}

// Free-goods value of a row, unsigned (a credit note carries it negative).
double valoreOmaggio(const RigaFatturaXml& r)
{
    // PRERIF is the quantity the price refers to, and null or 0 counts as 1 to avoid a division by
    // zero. With QOMAG 10, CONFEZIONE 2, PREZZO_VAL 5 and PRERIF 10 the value is 10 * 2 * 5 / 10 =
    // 10.
    const double prerif = r.PRERIF && *r.PRERIF != 0 ? *r.PRERIF : 1;
    return std::fabs(r.QOMAG * confezione(r) * r.PREZZO_VAL / prerif);
}

void scriviSconto(Contesto& c, const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return;
    // The text may describe several discounts, reduced here to one percentage. If that comes to 0
    // no block is written, just as for an empty text.
    const double perc = common::CalcolaScontoComposto(testo);
    if (perc == 0)
        return;
    c.w.open(4, "ScontoMaggiorazione");
    c.w.value(6, "Tipo", QStringLiteral("SC"));
    // The sign is dropped because Tipo already says that this is a discount.
    c.w.value(6, "Percentuale", FormattaNumeroXml(std::fabs(perc), 2));
    c.w.close(4, "ScontoMaggiorazione");
}

void scriviRigaMerce(Contesto& c, const RigaFatturaXml& r, int n)
{
    // Here n is the position of the row in the invoice and serves only the messages. NumeroLinea
    // comes from c.linea, and the two diverge as soon as a row yields two lines or none.
    const QString chi = QStringLiteral(" della riga %1").arg(n);
    const bool esente = r.IVA == 0;
    // A zero-rate row has to supply a nature, while a taxed one keeps it empty. The same value
    // goes into the line and into the summary group, so the two agree.
    const QString nat =
        esente ? requiredNature(r.NATURAESIVA, QStringLiteral("natura IVA") + chi) : QString();
    XmlLineWriter& w = c.w;
    w.open(3, "DettaglioLinee");
    w.value(4, "NumeroLinea", QString::number(c.linea++));
    if (const QString codice = CodificaTroncato(r.CODPRO, 35);
        !codice.isEmpty()) {
        w.open(5, "CodiceArticolo");
        w.value(7, "CodiceTipo", QStringLiteral("Codice"));
        w.value(7, "CodiceValore", codice);
        w.close(5, "CodiceArticolo");
    }
    w.value(5, "Descrizione", requiredText(r.DESCR, QStringLiteral("descrizione") + chi));
    w.value(5, "Quantita", FormattaNumeroXml(std::fabs(r.QTA * confezione(r)), 4));
    if (const QString unm = EscapeXml(SoloAscii(r.UNM.trimmed()).left(10)); !unm.isEmpty())
        w.value(5, "UnitaMisura", unm);
    // SCLIRE is an amount taken off the unit price: 10.00 with an SCLIRE of 1.50 is written as
    // 8.50. Percentage discounts do not touch this price and are listed separately below.
    const double prezzo = r.SCLIRE ? std::fabs(r.PREZZO_VAL) - std::fabs(*r.SCLIRE)
                                   : std::fabs(r.PREZZO_VAL);
    w.value(5, "PrezzoUnitario", FormattaNumeroXml(prezzo, c.decimali));
    // The two invoice-wide discounts come first, then the row's own. They are only declared here:
    // PrezzoTotale is the stored net amount and is not recalculated from them.
    scriviSconto(c, c.d.SCONTOTESTO);
    scriviSconto(c, c.d.SCFIN);
    scriviSconto(c, r.SCONTOTESTO);
    w.value(5, "PrezzoTotale", Importo(r.IMPNETTO_VAL));
    w.value(5, "AliquotaIVA", Importo(r.IVA));
    // The same test on RITIMP decides whether scriviDatiGenerali writes the withholding data, so
    // goods lines and header stay consistent.
    if (c.d.RITIMP != 0)
        w.value(5, "Ritenuta", QStringLiteral("SI"));
    if (esente)
        w.value(5, "Natura", nat);
    w.close(3, "DettaglioLinee");

    const double a = std::fabs(r.IMPNETTO_VAL);
    const double iva = r.IVA;
    // Taxed rows are grouped by rate and zero-rate rows by nature, so N2 and N4 rows stay apart
    // although both have rate 0. Two rows of 100 and 50 at 22% end up in one group with 150
    // taxable and 33 tax.
    c.riepilogo.aggiungi(
        [&](const GruppoIva& g) { return iva > 0 ? g.aliquota == iva : g.natura == nat; },
        {iva, a, std::fabs(iva * a / 100), nat});
}

void scriviRigaOmaggio(Contesto& c, const RigaFatturaXml& r, int n)
{
    // Free goods are listed at their full value under nature N1, without VAT. The document total
    // adds the same valoreOmaggio figures, so a change to that function affects both.
    const double v = valoreOmaggio(r);
    XmlLineWriter& w = c.w;
    w.open(3, "DettaglioLinee");
    w.value(4, "NumeroLinea", QString::number(c.linea++));
    w.value(4, "Descrizione",
            QStringLiteral("Sconto Merce: ")
                + requiredText(r.DESCR, QStringLiteral("descrizione della riga %1").arg(n), 980));
    w.value(5, "Quantita", FormattaNumeroXml(std::fabs(r.QOMAG * confezione(r)), 4));
    if (const QString unm = EscapeXml(SoloAscii(r.UNM.trimmed()).left(10)); !unm.isEmpty())
        w.value(5, "UnitaMisura", unm);
    w.value(5, "PrezzoUnitario", FormattaNumeroXml(std::fabs(r.PREZZO_VAL), c.decimali));
    w.value(5, "PrezzoTotale", Importo(v));
    w.value(5, "AliquotaIVA", QStringLiteral("0.00"));
    w.value(5, "Natura", QStringLiteral("N1"));
    w.close(3, "DettaglioLinee");
    c.riepilogo.aggiungi([](const GruppoIva& g) { return g.natura == QLatin1String("N1"); },
                         {0, v, 0, QStringLiteral("N1")});
}

// A closing line of one unit: accessory expenses, exempt expenses, stamp duty.
void scriviRigaFissa(Contesto& c, const char* descr, double importo, double aliquota,
                     const QString& nat)
{
    XmlLineWriter& w = c.w;
    w.open(3, "DettaglioLinee");
    w.value(4, "NumeroLinea", QString::number(c.linea++));
    // The text is written without EscapeXml, so callers must pass literals that contain no XML
    // special characters.
    w.value(5, "Descrizione", QLatin1String(descr));
    w.value(5, "Quantita", QStringLiteral("1.00"));
    w.value(5, "PrezzoUnitario", Importo(importo));
    w.value(5, "PrezzoTotale", Importo(importo));
    w.value(5, "AliquotaIVA", Importo(aliquota));
    // An empty nature marks a taxed line, such as the accessory expenses.
    if (!nat.isEmpty())
        w.value(5, "Natura", nat);
    w.close(3, "DettaglioLinee");
}

// ".00" display format with the Italian comma: 12.5 -> "12,50", 0.5 -> ",50".
QString formatoDisplay(double v)
{
    QString t = QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.startsWith(QLatin1String("0,")))
        t.remove(0, 1);
    return t;
}

void scriviChiusure(Contesto& c, double valoreMerceSconto)
{
    const DatiFatturaElettronica& d = c.d;
    // States the value of the free goods in words only. Its prices are zero and it adds nothing to
    // the summary, because scriviRigaOmaggio has already entered each row there.
    if (valoreMerceSconto > 0) {
        XmlLineWriter& w = c.w;
        w.open(3, "DettaglioLinee");
        w.value(4, "NumeroLinea", QString::number(c.linea++));
        w.value(4, "Descrizione",
                QStringLiteral("Valore totale dei beni in sconto: ") + formatoDisplay(valoreMerceSconto));
        w.value(5, "PrezzoUnitario", QStringLiteral("0.0000"));
        w.value(5, "PrezzoTotale", QStringLiteral("0.0000"));
        w.value(5, "AliquotaIVA", QStringLiteral("0.00"));
        w.value(5, "Natura", QStringLiteral("N1"));
        w.close(3, "DettaglioLinee");
    }
    // The positive amounts merge into one line: SPIMBALLO_VAL 10, SPTRASPORTO_VAL 5 and IMP3_VAL 3
    // give 18, or 15 when notrasp is set.
    double spese = 0;
    if (d.SPIMBALLO_VAL > 0)
        spese += d.SPIMBALLO_VAL;
    if (d.SPTRASPORTO_VAL > 0)
        spese += d.SPTRASPORTO_VAL;
    if (d.IMP3_VAL > 0 && !d.notrasp)
        spese += d.IMP3_VAL;
    if (spese > 0) {
        // The merged line carries no nature, so it needs a positive rate; without one the invoice
        // is refused.
        if (d.IVABASE <= 0)
            rifiuta(QStringLiteral("aliquota IVA base delle spese accessorie"));
        scriviRigaFissa(c, "Spese accessorie", spese, d.IVABASE, {});
        // Joins the goods already taxed at this rate, if there are any, so the rate appears once
        // in the summary.
        c.riepilogo.aggiungi([&](const GruppoIva& g) { return g.aliquota == d.IVABASE; },
                             {d.IVABASE, spese, spese * d.IVABASE / 100, {}});
    }
    if (d.SPVARIE_VAL > 0) {
        scriviRigaFissa(c, "Esenti Art. 15", d.SPVARIE_VAL, 0, QStringLiteral("N1"));
        // Uses the same N1 group as the free goods, so both amounts end up in one summary entry.
        c.riepilogo.aggiungi([](const GruppoIva& g) { return g.natura == QLatin1String("N1"); },
                             {0, d.SPVARIE_VAL, 0, QStringLiteral("N1")});
    }
    if (d.bollo) {
        const QString nat = requiredNature(d.naturaBollo, QStringLiteral("natura IVA del bollo"));
        const double a = std::fabs(d.importoBollo);
        scriviRigaFissa(c, "Bollo virtuale", a, 0, nat);
        // The nature comes from the invoice data, so the stamp duty may join a group opened by
        // goods, free goods or exempt expenses.
        c.riepilogo.aggiungi([&](const GruppoIva& g) { return g.natura == nat; }, {0, a, 0, nat});
    }
}

void scriviRiepilogo(Contesto& c)
{
    static const char* const kEsig[] = {"I", "D", "S"};
    // Must run after every line has been written, since the groups are filled by the functions
    // that write the lines.
    for (const GruppoIva& g : c.riepilogo.gruppi()) {
        c.w.open(3, "DatiRiepilogo");
        c.w.value(4, "AliquotaIVA", Importo(g.aliquota));
        if (g.aliquota == 0)
            c.w.value(4, "Natura", g.natura);
        c.w.value(4, "ImponibileImporto", Importo(g.imponibile));
        // The tax has been summed unrounded up to here. Three rows with 0.333 each reach Importo
        // as 0.999, so the rounding differences of single rows do not pile up.
        c.w.value(4, "Imposta", Importo(g.imposta));
        // Guards the table index. A value such as -1, which QButtonGroup returns when nothing is
        // checked, leaves the element out.
        if (c.d.esigIva >= 0 && c.d.esigIva <= 2)
            c.w.value(4, "EsigibilitaIVA", QLatin1String(kEsig[c.d.esigIva]));
        if (g.aliquota == 0 && g.natura == QLatin1String("N1"))
            c.w.value(4, "RiferimentoNormativo", QLatin1String(kRiferimentoN1));
        c.w.close(3, "DatiRiepilogo");
    }
}

void scriviDatiGenerali(Contesto& c, double valoreMerceSconto)
{
    const DatiFatturaElettronica& d = c.d;
    static const QRegularExpression kTipo(
        QStringLiteral("^TD(0[1-6]|1[6-9]|2[0-7])$"));
    // Only the first four characters count, so "td01 - Fattura" becomes "TD01". The pattern
    // accepts TD01 to TD06 and TD16 to TD27.
    const QString tipo = d.tipoDocumento.left(4).toUpper();
    if (!kTipo.match(tipo).hasMatch())
        rifiuta(QStringLiteral("tipo documento"));
    if (!d.DATA.isValid())
        rifiuta(QStringLiteral("data della fattura"));
    const QString numero = EscapeXml(SoloAscii(d.NUMFAT.trimmed()));
    // The length is measured on the trimmed original because escaping can lengthen the text, while
    // emptiness is tested on the converted text, which is what gets written.
    if (numero.isEmpty() || d.NUMFAT.trimmed().size() > 20)
        rifiuta(QStringLiteral("numero della fattura"));
    XmlLineWriter& w = c.w;
    w.open(1, "FatturaElettronicaBody");
    w.open(2, "DatiGenerali");
    w.open(3, "DatiGeneraliDocumento");
    w.value(4, "TipoDocumento", tipo);
    w.value(4, "Divisa", QStringLiteral("EUR"));
    w.value(4, "Data", common::FormattaDataXml(d.DATA));
    w.value(4, "Numero", numero);
    if (d.RITIMP != 0)
        ScriviRitenuta(w, 5, d.tipoRitenuta, d.RITIMP, d.RITPERC, CodiceCausale(d.causaleRitenuta));
    if (d.bollo) {
        w.open(4, "DatiBollo");
        w.value(4, "BolloVirtuale", QStringLiteral("SI"));
        w.value(4, "ImportoBollo", Importo(d.importoBollo));
        w.close(4, "DatiBollo");
    }
    // The value of the free goods is added because their lines carry it as PrezzoTotale. A gross
    // total of 122.00 with 10.00 of free goods is declared as 132.00, while the payment at the end
    // is based on 122.00.
    w.value(4, "ImportoTotaleDocumento", Importo(std::fabs(d.totaleLordo) + valoreMerceSconto));
    w.close(3, "DatiGeneraliDocumento");
    if (d.ddt) {
        const QString num = EscapeXml(SoloAscii(d.numDDT.trimmed()));
        if (num.isEmpty() || d.numDDT.trimmed().size() > 20)
            rifiuta(QStringLiteral("numero del DDT"));
        if (!d.dataDDT.isValid())
            rifiuta(QStringLiteral("data del DDT"));
        w.open(3, "DatiDDT");
        w.value(5, "NumeroDDT", num);
        w.value(5, "DataDDT", common::FormattaDataXml(d.dataDDT));
        w.close(3, "DatiDDT");
    }
    w.close(2, "DatiGenerali");
}

}  // namespace

QByteArray ComponiFatturaElettronica(const DatiFatturaElettronica& d)
{
    if (!d.valutaDiRiferimento)
        rifiuta(QStringLiteral("valuta del documento (il file è solo in EUR)"));
    XmlLineWriter w;
    // The price list's decimals are brought into the range 2 to 4, so 0 becomes 2 and 6 becomes 4.
    Contesto c{d, w, {}, 1, std::clamp(d.decimaliListino, 2, 4)};
    double valoreMerceSconto = 0;
    // A separate pass before any writing: the document total in the header needs this sum, and the
    // header precedes the lines in the file.
    for (const RigaFatturaXml& r : d.righe)
        if (r.QOMAG != 0)
            valoreMerceSconto += valoreOmaggio(r);

    ScriviIntestazione(w, d.emittente, d.cliente, d.trasmissione, 4, true);
    scriviDatiGenerali(c, valoreMerceSconto);
    w.open(2, "DatiBeniServizi");
    int n = 1;
    for (const RigaFatturaXml& r : d.righe) {
        // One row can produce a goods line, a free-goods line, both or neither. The row counter
        // advances in every case, so a message names the row by its place in the invoice.
        if (r.QTA != 0)
            scriviRigaMerce(c, r, n);
        if (r.QOMAG != 0)
            scriviRigaOmaggio(c, r, n);
        ++n;
    }
    scriviChiusure(c, valoreMerceSconto);
    if (c.linea == 1)  // the schema wants at least one line
        rifiutaDocumento(QStringLiteral(
            "Impossibile generare la fattura elettronica: la fattura non ha righe da trasmettere "
            "(tutte le quantità sono 0 e non ci sono spese, bollo o omaggi)"));
    scriviRiepilogo(c);
    w.close(2, "DatiBeniServizi");
    // The client pays the total less the withholding, which goes to the treasury on its own.
    ScriviPagamento(w, d.modPag, std::fabs(d.totaleLordo) - std::fabs(d.RITIMP), d.IBAN);
    return w.finish();
}

EsitoXml ScriviFatturaElettronica(const DatiFatturaElettronica& d, ui::Prompter& prompter)
{
    // The lambda refers to d without copying it, so it has to be run before this function returns.
    return ComponiEScrivi([&] { return ComponiFatturaElettronica(d); }, d.cartella,
                          NomeFileXml(d.emittente.piva, d.trasmissione.progressivo), prompter);
}

}  // namespace ordivo::einvoice
