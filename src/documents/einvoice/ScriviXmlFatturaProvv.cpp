// Commission-invoice FatturaPA file: at most five lines and three summary entries.
#include "ScriviXmlFatturaProvv.h"

#include "XmlLineWriter.h"

#include "common/FormattaNumeroXml.h"

#include <cmath>
#include <vector>

namespace ordivo::einvoice {


namespace {

// Composes the XML text of one commission invoice in memory and passes it on for checking and
// writing. ComponiXmlFatturaProvv checks currency and rate, then sends the heading, general data,
// goods and payment in that sequence to one XmlLineWriter. The amounts become an ordered list of
// lines, and the summary is grouped from that same list, so both parts rest on the same amounts
// and natures. A refused value ends the composition by exception, so the order of the calls
// decides which one is reported.
struct LineaProvv {
    QString descrizione;  // already encoded
    double importo = 0;
    // True for the lines charged at the invoice's ALIVA, even when that is 0; false for the exempt
    // amount and the stamp duty, which go out at 0.00 whatever the invoice's rate.
    bool imponibile = true;
    QString natura;
};

struct VoceRiepilogo {
    double aliquota = 0;
    double imponibile = 0;
    double imposta = 0;
    QString natura;
};

// A rate with two decimals, sign kept.
QString aliquota(double v)
{
    return common::FormattaNumeroXml(v, 2);
}

std::vector<LineaProvv> linee(const FatturaProvvXml& f)
{
    const bool esente = f.ALIVA == 0;
    // At rate 0 the nature is required. At a positive rate it is only carried along, since taxable
    // lines and their summary entry are then written without Natura.
    const QString nat = esente
                            ? requiredNature(f.NATURAESIVA, QStringLiteral("natura IVA della fattura"))
                            : f.NATURAESIVA.trimmed();
    std::vector<LineaProvv> out;
    // The first line stands even with no amount: a credit note may carry only the others.
    out.push_back({f.IMPON != 0 || !f.TESTO.trimmed().isEmpty()
                       ? requiredText(f.TESTO, QStringLiteral("descrizione dell'importo"))
                       : QStringLiteral("-"),
                   f.IMPON, true, nat});
    if (f.VAL3 != 0)
        out.push_back({requiredText(f.DESCR3, QStringLiteral("descrizione del secondo importo")),
                       f.VAL3, true, nat});
    if (f.VAL4 != 0)
        out.push_back({requiredText(f.DESCR4, QStringLiteral("descrizione del terzo importo")),
                       f.VAL4, true, nat});
    if (f.VAL1 != 0)
        out.push_back({requiredText(f.DESCR1, QStringLiteral("descrizione dell'importo esente")),
                       f.VAL1, false,
                       requiredNature(f.NATURAESIVA2,
                                      QStringLiteral("natura dell'importo esente"))});
    if (f.VAL2 != 0)
        out.push_back({QStringLiteral("Bollo virtuale"), f.VAL2, false,
                       requiredNature(f.NATURAESIVA3, QStringLiteral("natura del bollo"))});
    return out;
}

// Amounts enter by absolute value. With ALIVA 22, IMPON 1000 and VAL3 200, the first line opens an
// entry of 1000 with tax 220 and the second raises it to 1200 with tax 264.
std::vector<VoceRiepilogo> riepilogo(const FatturaProvvXml& f, const std::vector<LineaProvv>& ls)
{
    std::vector<VoceRiepilogo> voci;
    const double perc = std::fabs(f.ALIVA);
    for (std::size_t i = 0; i < ls.size(); ++i) {
        const LineaProvv& l = ls[i];
        const double a = std::fabs(l.importo);
        // Index 0 is the IMPON line, which linee puts first even at zero; with no amount it must
        // not open a summary entry.
        if (i == 0) {
            if (f.IMPON != 0)
                voci.push_back({f.ALIVA, a, a * perc / 100, l.natura});
            continue;
        }
        // The pointer into voci stays valid because an entry is appended only when no match was
        // found.
        VoceRiepilogo* trovata = nullptr;
        for (VoceRiepilogo& v : voci) {
            // Exact comparison works because a taxable entry holds a copy of ALIVA. At rate 0 the
            // nature is the key, so an exempt amount with the same nature as the invoice joins its
            // entry, while a different nature opens another.
            const bool match = l.imponibile
                                   ? (f.ALIVA > 0 ? v.aliquota == f.ALIVA : v.natura == l.natura)
                                   : (v.aliquota == 0 && v.natura == l.natura);
            if (match) {
                trovata = &v;
                break;
            }
        }
        const double tassa = l.imponibile ? a * perc / 100 : 0;
        if (trovata) {
            trovata->imponibile += a;
            trovata->imposta += tassa;
        } else {
            voci.push_back({l.imponibile ? f.ALIVA : 0, a, tassa, l.natura});
        }
    }
    return voci;
}

void scriviDatiGenerali(XmlLineWriter& w, const ContestoFatturaProvv& c)
{
    const FatturaProvvXml& f = c.fattura;
    // The sign of the taxable amounts alone picks the document type: IMPON 100 with VAL3 -150
    // gives -50, hence TD04.
    const double t = f.IMPON + f.VAL3 + f.VAL4;
    const double totale = t + f.IVA + f.VAL1 + f.VAL2;
    if (!f.DATAEMISS.isValid())
        rifiuta(QStringLiteral("data della fattura"));
    const QString numero = EscapeXml(SoloAscii(f.NUMERO.trimmed()));
    // The limit of 20 applies to the trimmed number before escaping, so an ampersand counts as one
    // character although it is written as five.
    if (numero.isEmpty() || f.NUMERO.trimmed().size() > 20)
        rifiuta(QStringLiteral("numero della fattura"));
    w.open(1, "FatturaElettronicaBody");
    w.open(2, "DatiGenerali");
    w.open(3, "DatiGeneraliDocumento");
    w.value(4, "TipoDocumento", t < 0 ? QStringLiteral("TD04") : QStringLiteral("TD01"));
    w.value(4, "Divisa", QStringLiteral("EUR"));
    w.value(4, "Data", common::FormattaDataXml(f.DATAEMISS));
    w.value(4, "Numero", numero);
    if (f.RITENUTA != 0)
        ScriviRitenuta(w, 6, c.tipoRitenutaAgenzia, f.RITENUTA, 23.0,
                       CodiceCausale(c.causaleRitenuta));
    if (f.ENASARCO != 0)
        ScriviRitenuta(w, 7, QStringLiteral("RT04"), f.ENASARCO, f.ALENA,
                       c.monomandatario ? QStringLiteral("Q") : QStringLiteral("R"));
    if (c.bolloVirtuale) {
        w.open(4, "DatiBollo");
        w.value(4, "BolloVirtuale", QStringLiteral("SI"));
        w.value(4, "ImportoBollo", Importo(f.VAL2));
        w.close(4, "DatiBollo");
    }
    w.value(7, "ImportoTotaleDocumento", Importo(totale));
    w.close(3, "DatiGeneraliDocumento");
    w.close(2, "DatiGenerali");
}

void scriviBeniServizi(XmlLineWriter& w, const FatturaProvvXml& f, int esigIva)
{
    static const char* const kEsig[] = {"I", "D", "S"};
    const std::vector<LineaProvv> ls = linee(f);
    w.open(2, "DatiBeniServizi");
    int numero = 1;
    for (const LineaProvv& l : ls) {
        w.open(3, "DettaglioLinee");
        w.value(4, "NumeroLinea", QString::number(numero++));
        w.value(5, "Descrizione", l.descrizione);
        w.value(5, "Quantita", QStringLiteral("1.00"));
        w.value(5, "PrezzoUnitario", Importo(l.importo));
        w.value(5, "PrezzoTotale", Importo(l.importo));
        w.value(5, "AliquotaIVA", l.imponibile ? aliquota(f.ALIVA) : QStringLiteral("0.00"));
        if (l.imponibile && f.ALRIT > 0)
            w.value(5, "Ritenuta", QStringLiteral("SI"));
        if (!l.imponibile || f.ALIVA == 0)
            w.value(5, "Natura", l.natura);
        w.close(3, "DettaglioLinee");
    }
    for (const VoceRiepilogo& v : riepilogo(f, ls)) {
        w.open(3, "DatiRiepilogo");
        w.value(4, "AliquotaIVA", aliquota(v.aliquota));
        if (v.aliquota == 0)
            w.value(4, "Natura", v.natura);
        w.value(4, "ImponibileImporto", Importo(v.imponibile));
        w.value(4, "Imposta", Importo(v.imposta));
        // The range test also guards the index into kEsig: -1 leaves the element out, and so does
        // an entry without tax.
        if (v.imposta > 0 && esigIva >= 0 && esigIva <= 2)
            w.value(4, "EsigibilitaIVA", QLatin1String(kEsig[esigIva]));
        w.close(3, "DatiRiepilogo");
    }
    w.close(2, "DatiBeniServizi");
}

}  // namespace

QByteArray ComponiXmlFatturaProvv(const ContestoFatturaProvv& c)
{
    if (!c.fattura.valutaDiRiferimento)
        rifiuta(QStringLiteral("valuta del documento (il file è solo in EUR)"));
    if (c.fattura.ALIVA < 0 || c.fattura.ALIVA > 100)
        rifiuta(QStringLiteral("aliquota IVA della fattura"));
    XmlLineWriter w;
    ScriviIntestazione(w, c.agenzia, c.ditta, c.trasmissione, 2, false);
    scriviDatiGenerali(w, c);
    scriviBeniServizi(w, c.fattura, c.esigIva);
    ScriviPagamento(w, c.fattura.MODPAGFE, c.fattura.NETTO, c.fattura.IBAN);
    return w.finish();
}

EsitoXml ScriviXmlFatturaProvv(const ContestoFatturaProvv& c, ui::Prompter& prompter)
{
    // The composition is passed as a callback, so a refused value is raised inside ComponiEScrivi
    // and not before it is called.
    return ComponiEScrivi([&] { return ComponiXmlFatturaProvv(c); }, c.cartella,
                          NomeFileXml(c.agenzia.piva, c.trasmissione.progressivo), prompter);
}

}  // namespace ordivo::einvoice
