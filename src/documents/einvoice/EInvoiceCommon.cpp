// Parties, header, payment and file writing shared by the e-invoice writers.
#include "EInvoiceCommon.h"

#include "SchemaValidation.h"
#include "XmlLineWriter.h"

#include "common/FormattaNumeroXml.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace ordivo::einvoice {

using common::CodificaTestoXml;

namespace {

// Writes the parts that both kinds of e-invoice share and puts the finished file on disk.
// ComponiEScrivi drives the work: it runs the caller's composing function, checks the bytes
// against the schema and hands them to ScriviFileXml. While composing, ScriviIntestazione,
// ScriviRitenuta and ScriviPagamento write to one XmlLineWriter and check values as they go. A bad
// value throws DatoNonValido through rifiuta, which drops the half-built document; ComponiEScrivi
// turns it into a message for the user. ScriviPagamento also closes the invoice body, so it must
// be the last block written there.
struct Paese {
    const char* nome;
    const char* codice;
};
// Names are in upper case with an apostrophe for an accent, because CodiceNazione compares them
// after toUpper and CodificaTestoXml. A name in another form would never match. Several names may
// share a code, as OLANDA and PAESI BASSI do.
const Paese kPaesi[] = {
    {"ITALIA", "IT"}, {"SVIZZERA", "CH"}, {"GERMANIA", "DE"}, {"FRANCIA", "FR"},
    {"SPAGNA", "ES"}, {"AUSTRIA", "AT"}, {"SAN MARINO", "SM"}, {"CITTA' DEL VATICANO", "VA"},
    {"VATICANO", "VA"}, {"BELGIO", "BE"}, {"OLANDA", "NL"}, {"PAESI BASSI", "NL"},
    {"LUSSEMBURGO", "LU"}, {"PORTOGALLO", "PT"}, {"GRECIA", "GR"}, {"IRLANDA", "IE"},
    {"DANIMARCA", "DK"}, {"SVEZIA", "SE"}, {"FINLANDIA", "FI"}, {"POLONIA", "PL"},
    {"REPUBBLICA CECA", "CZ"}, {"SLOVACCHIA", "SK"}, {"UNGHERIA", "HU"}, {"SLOVENIA", "SI"},
    {"CROAZIA", "HR"}, {"ROMANIA", "RO"}, {"BULGARIA", "BG"}, {"MALTA", "MT"}, {"CIPRO", "CY"},
    {"ESTONIA", "EE"}, {"LETTONIA", "LV"}, {"LITUANIA", "LT"}, {"NORVEGIA", "NO"},
    {"REGNO UNITO", "GB"}, {"GRAN BRETAGNA", "GB"}, {"LIECHTENSTEIN", "LI"}, {"MONACO", "MC"},
    {"ALBANIA", "AL"}, {"SERBIA", "RS"}, {"TURCHIA", "TR"}, {"RUSSIA", "RU"},
    {"STATI UNITI", "US"}, {"CANADA", "CA"}, {"CINA", "CN"}, {"GIAPPONE", "JP"},
};

// These patterns accept capitals alone, except kPec and kIban, so the text has to go through
// toUpper before the match.
const QRegularExpression kDueLettere(QStringLiteral("^[A-Z]{2}$"));
const QRegularExpression kCodiceFiscale(QStringLiteral("^[A-Z0-9]{11,16}$"));
const QRegularExpression kCodiceDest(QStringLiteral("^[A-Z0-9]{6,7}$"));
const QRegularExpression kCap(QStringLiteral("^[0-9]{5}$"));
// The two ranges cover printable ASCII without the space and without "@", so exactly one "@" can
// occur, and at least one dot must follow it with text on both sides.
const QRegularExpression kPec(QStringLiteral("^[!-?A-~]+@[!-?A-~]+\\.[!-?A-~]+$"));
// Two letters, two digits and 11 to 30 more characters, 15 to 34 in all. An IBAN typed in groups
// with spaces does not match.
const QRegularExpression kIban(QStringLiteral("^[a-zA-Z]{2}[0-9]{2}[a-zA-Z0-9]{11,30}$"));

// First n characters, then trimmed.
QString primi(const QString& text, int n)
{
    return text.left(n).trimmed();
}

QString codificato(const QString& text, int n)
{
    return CodificaTroncato(text, n);
}

// A required text of a Latin-1 element: empty is refused.
QString obbligatorio(const QString& text, int n, const QString& chi)
{
    const QString v = codificato(text, n);
    if (v.isEmpty())
        rifiuta(chi);
    return v;
}

// An empty province is allowed and comes back empty, and the callers then leave the element out.
// Otherwise two letters must remain: "mi" gives "MI", while "M" or "1A" is refused under chi.
QString provincia(const QString& text, const QString& chi)
{
    const QString v = primi(text, 2).toUpper();
    if (!v.isEmpty() && !kDueLettere.match(v).hasMatch())
        rifiuta(chi);
    return v;
}

// Values are checked between one written line and the next, so a refusal can leave w with open
// elements. That does no harm as long as the exception also discards the document, as it does
// under ComponiEScrivi.
void scriviCedente(XmlLineWriter& w, const SoggettoXml& c, int reaIndent)
{
    w.open(2, "CedentePrestatore");
    w.open(3, "DatiAnagrafici");
    w.open(4, "IdFiscaleIVA");
    w.value(5, "IdPaese", QStringLiteral("IT"));
    const QString piva = EscapeXml(SoloAscii(c.piva.trimmed()));
    // Tested after the cleaning, so a number of which nothing is left is refused like an empty
    // one.
    if (piva.isEmpty())
        rifiuta(QStringLiteral("partita IVA dell'emittente"));
    w.value(5, "IdCodice", piva);
    w.close(4, "IdFiscaleIVA");
    // Not checked here: ScriviIntestazione has already matched the same trimmed, upper-case text
    // before calling this method.
    w.value(4, "CodiceFiscale", c.codiceFiscale.trimmed().toUpper());
    w.open(4, "Anagrafica");
    w.value(5, "Denominazione",
            obbligatorio(c.denominazione, 80, QStringLiteral("ragione sociale dell'emittente")));
    w.close(4, "Anagrafica");
    const QString regime = c.regimeFiscale.left(4).toUpper();
    // Accepts RF01, RF02 and RF04 to RF19; RF03 is refused. Cutting to four characters first lets
    // a text that goes on after the code, such as "RF01 ...", pass as "RF01".
    static const QRegularExpression kRegime(QStringLiteral("^RF(0[124-9]|1[0-9])$"));
    if (!kRegime.match(regime).hasMatch())
        rifiuta(QStringLiteral("regime fiscale dell'emittente"));
    w.value(4, "RegimeFiscale", regime);
    w.close(2, "DatiAnagrafici");
    w.open(2, "Sede");
    w.value(3, "Indirizzo", obbligatorio(c.indirizzo, 60, QStringLiteral("indirizzo dell'emittente")));
    const QString cap = primi(c.cap, 5);
    if (!kCap.match(cap).hasMatch())
        rifiuta(QStringLiteral("CAP dell'emittente"));
    w.value(3, "CAP", cap);
    w.value(3, "Comune", obbligatorio(c.comune, 60, QStringLiteral("comune dell'emittente")));
    if (const QString pr = provincia(c.provincia, QStringLiteral("provincia dell'emittente"));
        !pr.isEmpty())
        w.value(3, "Provincia", pr);
    w.value(3, "Nazione", QStringLiteral("IT"));
    w.close(2, "Sede");
    // The REA block is optional: without a number, or with an office that is not two characters
    // long, it is left out and nothing is refused. Once the office has two characters they must be
    // letters, so "M1" stops the file.
    if (!c.numeroRea.isEmpty() && c.ufficioRea.size() == 2) {
        const QString ufficio = c.ufficioRea.toUpper();
        if (!kDueLettere.match(ufficio).hasMatch())
            rifiuta(QStringLiteral("ufficio REA dell'emittente"));
        w.open(reaIndent, "IscrizioneREA");
        w.value(4, "Ufficio", ufficio);
        // The cut to 20 comes before the escaping; the other way round it could split an entity
        // such as "&amp;" and break the XML.
        w.value(4, "NumeroREA", EscapeXml(SoloAscii(c.numeroRea.trimmed().toUpper()).left(20)));
        // A capital of zero leaves out SocioUnico as well as the amount.
        if (c.capitaleSociale > 0) {
            w.value(4, "CapitaleSociale", common::FormattaNumeroXml(c.capitaleSociale, 2));
            // Whatever is not exactly "SU", an empty value included, is written as "SM".
            w.value(4, "SocioUnico",
                    c.socioUnico == QLatin1String("SU") ? QStringLiteral("SU") : QStringLiteral("SM"));
        }
        w.value(4, "StatoLiquidazione", QStringLiteral("LN"));
        w.close(2, "IscrizioneREA");
    }
    w.close(2, "CedentePrestatore");
}

// estero comes from the recipient code, not from the buyer's country, and decides which tax
// identifiers are required. The country decides how the postcode is treated.
void scriviCessionario(XmlLineWriter& w, const SoggettoXml& c, bool estero, bool statoVuotoItalia)
{
    // An empty country is refused for a foreign buyer alone, and not even then when
    // statoVuotoItalia is set; in the other cases it becomes "IT".
    const QString paese = CodiceNazione(c.stato, !statoVuotoItalia && estero,
                                        QStringLiteral("nazione del cliente"));
    w.open(2, "CessionarioCommittente");
    w.open(3, "DatiAnagrafici");
    const QString piva = c.piva.trimmed();
    // Fewer than 11 characters count as no VAT number. A domestic buyer then needs a fiscal code,
    // and a foreign one is refused.
    const bool conPiva = c.piva.size() > 10;
    if (conPiva) {
        w.open(4, "IdFiscaleIVA");
        w.value(5, "IdPaese", paese);
        w.value(5, "IdCodice", EscapeXml(SoloAscii(piva)));
        w.close(4, "IdFiscaleIVA");
    }
    if (!estero) {
        const QString cf = c.codiceFiscale.trimmed().toUpper();
        // A malformed fiscal code is refused even when the VAT number is there; an empty one is
        // accepted beside a VAT number.
        if (!cf.isEmpty() && !kCodiceFiscale.match(cf).hasMatch())
            rifiuta(QStringLiteral("codice fiscale del cliente"));
        if (cf.isEmpty() && !conPiva)
            rifiuta(QStringLiteral("codice fiscale del cliente"));
        if (!cf.isEmpty())
            w.value(4, "CodiceFiscale", cf);
    } else if (!conPiva) {
        rifiuta(QStringLiteral("partita IVA del cliente estero"));
    }
    w.open(4, "Anagrafica");
    w.value(5, "Denominazione",
            obbligatorio(c.denominazione, 80, QStringLiteral("ragione sociale del cliente")));
    w.close(4, "Anagrafica");
    w.close(3, "DatiAnagrafici");
    w.open(3, "Sede");
    w.value(4, "Indirizzo", obbligatorio(c.indirizzo, 60, QStringLiteral("indirizzo del cliente")));
    QString cap = primi(c.cap, 5);
    // A foreign postcode that happens to have five digits is kept as it is; "SW1A" for GB becomes
    // "00000", and the same text for IT is refused.
    if (!kCap.match(cap).hasMatch()) {
        if (paese == QLatin1String("IT"))
            rifiuta(QStringLiteral("CAP del cliente"));
        cap = QStringLiteral("00000");  // foreign postcodes do not fit the schema's five digits
    }
    w.value(4, "CAP", cap);
    w.value(4, "Comune", obbligatorio(c.comune, 60, QStringLiteral("comune del cliente")));
    if (const QString pr = provincia(c.provincia, QStringLiteral("provincia del cliente"));
        !pr.isEmpty())
        w.value(4, "Provincia", pr);
    w.value(4, "Nazione", paese);
    w.close(3, "Sede");
    w.close(2, "CessionarioCommittente");
}

}  // namespace

// what() carries the whole message if there is one, else the name of the value, so a general
// handler of std::runtime_error still gets some text.
DatoNonValido::DatoNonValido(const QString& n, const QString& m)
    : std::runtime_error((m.isEmpty() ? n : m).toStdString()), nome(n), messaggio(m)
{
}

// Never returns, so callers need no return after it; CodiceNazione ends on such a call.
void rifiuta(const QString& what)
{
    throw DatoNonValido(what);
}

void rifiutaDocumento(const QString& messaggio)
{
    throw DatoNonValido(QString(), messaggio);
}

QString MessaggioDatoNonValido(const QString& nome)
{
    return QStringLiteral("Impossibile generare la fattura elettronica: dato mancante o non valido (")
           + nome + QStringLiteral(")");
}

// Two letters are taken as a code without looking in the table, so codes that the table lacks pass
// too. "de" gives "DE", "Germania" gives "DE" through the table.
QString CodiceNazione(const QString& stato, bool vuotoRifiutato, const QString& chi)
{
    const QString s = stato.trimmed().toUpper();
    if (s.isEmpty()) {
        if (vuotoRifiutato)
            rifiuta(chi);
        return QStringLiteral("IT");
    }
    if (s.size() == 2 && kDueLettere.match(s).hasMatch())
        return s;
    const QString nome = CodificaTestoXml(s);  // "CITTÀ" and "CITTA'" read alike
    for (const Paese& p : kPaesi)
        if (nome == QLatin1String(p.nome))
            return QString::fromLatin1(p.codice);
    rifiuta(chi);
}

// Accented letters end the code as well, since it must be ASCII. A text that starts with another
// character gives an empty code, which CausaleValida refuses.
QString CodiceCausale(const QString& voce)
{
    QString codice;
    for (const QChar c : voce.trimmed()) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            break;
        codice += c;
    }
    return codice;
}

// The match is exact and case matters: pass the code from CodiceCausale, not the panel's whole
// entry.
bool CausaleValida(const QString& codice)
{
    static const QStringList kCodici = QStringLiteral(
        "A B C D E G H I L M N O P Q R S T U V W X Y Z L1 M1 M2 O1 V1 ZO").split(QLatin1Char(' '));
    return kCodici.contains(codice);
}

// Exact match without trimming, so " N4" fails here; requiredNature trims before it asks.
bool NaturaValida(const QString& natura)
{
    static const QStringList kNature = QStringLiteral(
        "N1 N2 N2.1 N2.2 N3 N3.1 N3.2 N3.3 N3.4 N3.5 N3.6 N4 N5 N6 N6.1 N6.2 N6.3 N6.4 N6.5 "
        "N6.6 N6.7 N6.8 N6.9 N7").split(QLatin1Char(' '));
    return kNature.contains(natura);
}

// Does not trim: "42 " fails. Callers that accept spaces around the digits trim first, as
// ProssimoProgressivo does.
bool ProgressivoValido(const QString& progressivo)
{
    static const QRegularExpression kCifre(QStringLiteral("^[0-9]{1,5}$"));
    return kCifre.match(progressivo).hasMatch();
}

QString ProssimoProgressivo(const QString& ultimo)
{
    const QString t = ultimo.trimmed();
    // An unreadable counter counts as 0, so the first number given out is 1.
    const qint64 n = ProgressivoValido(t) ? t.toLongLong() : 0;
    return QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
}

// Text that is no number converts to 0 and would come out as "00000", so check it with
// ProgressivoValido first.
QString ProgressivoCinqueCifre(const QString& progressivo)
{
    return QStringLiteral("%1").arg(progressivo.trimmed().toLongLong(), 5, 10, QLatin1Char('0'));
}

bool ProgressivoAvanza(const QString& contatore, const QString& progressivo)
{
    const QString c = contatore.trimmed();
    if (!ProgressivoValido(c))
        return true;  // an empty or unreadable counter takes any progressive
    // Strictly greater: the same number again, "00042" against "42", does not move the counter. A
    // progressive that cannot be read counts as 0 and never passes a valid counter.
    return progressivo.trimmed().toLongLong() > c.toLongLong();
}

// Dropping other characters from the VAT number keeps spaces, dots and slashes out of the file
// name. The progressive goes in as given, so its zero padding is up to the caller.
QString NomeFileXml(const QString& piva, const QString& progressivo)
{
    QString cifre;
    for (const QChar c : piva)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            cifre += c;
    return QStringLiteral("IT") + cifre + QLatin1Char('_') + progressivo + QStringLiteral(".Xml");
}

// The sign is dropped, so -12.5 and 12.5 give the same text. ScriviRitenuta uses it for the rate
// too, not just for amounts.
QString Importo(double value)
{
    return common::FormattaNumeroXml(std::fabs(value), 2);
}

// Stops at the first character whose encoded form does not fit; a shorter one further on is not
// tried. With max 3, "ABÀ" gives "AB": "A'" needs two places and one is left.
QString CodificaTroncato(const QString& text, int max)
{
    // Each source character is encoded on its own, so "À" stays "A'" and "&" stays "&amp;".
    QString out;
    int lunghezza = 0;
    for (const QChar c : PulisciTestoXml(text.trimmed())) {
        const QString pezzo = CodificaTestoXml(QString(c));
        int conta = 0;
        // On "&" the index jumps to the closing ";", so "&amp;" adds one to conta. If no ";"
        // follows, indexOf gives -1 and max keeps i where it is, so the loop still moves on.
        for (qsizetype i = 0; i < pezzo.size(); ++i, ++conta)
            if (pezzo.at(i) == QLatin1Char('&'))
                i = std::max(i, pezzo.indexOf(QLatin1Char(';'), i));
        if (lunghezza + conta > max)
            break;
        out += pezzo;
        lunghezza += conta;
    }
    // The cut can fall just after a space, so the result is trimmed again.
    return out.trimmed();
}

QString requiredText(const QString& text, const QString& chi, int max)
{
    const QString v = CodificaTroncato(text, max);
    if (v.isEmpty())
        rifiuta(chi);
    return v;
}

QString requiredNature(const QString& natura, const QString& chi)
{
    const QString v = natura.trimmed();
    if (!NaturaValida(v))
        rifiuta(chi);
    return v;
}

// Issuer code, progressive and recipient are checked before the first line is written; the
// remaining party data is checked while it is written.
void ScriviIntestazione(XmlLineWriter& w, const SoggettoXml& cedente, const SoggettoXml& cessionario,
                        const TrasmissioneXml& t, int reaIndent, bool statoVuotoItalia)
{
    const QString cf = cedente.codiceFiscale.trimmed().toUpper();
    if (!kCodiceFiscale.match(cf).hasMatch())
        rifiuta(QStringLiteral("codice fiscale dell'emittente"));
    if (!ProgressivoValido(t.progressivo))
        rifiuta(QStringLiteral("numero progressivo (da 1 a 5 cifre)"));
    const QString codDest = t.codDest.trimmed().toUpper();
    if (!kCodiceDest.match(codDest).hasMatch())
        rifiuta(QStringLiteral("codice destinatario"));
    // The foreign recipient code is the sole sign of a foreign buyer; scriviCessionario takes its
    // rules from this flag.
    const bool estero = codDest == QLatin1String(kCodiceEstero);
    const QString pec = t.pec.trimmed();
    // A mailbox counts only beside the all-zero recipient code and with more than five characters.
    // In other cases it is ignored without a message, even if it is malformed.
    const bool conPec = codDest == QLatin1String("0000000") && pec.size() > 5;
    if (conPec && !kPec.match(pec).hasMatch())
        rifiuta(QStringLiteral("casella PEC del destinatario"));

    w.open(1, "FatturaElettronicaHeader");
    w.open(2, "DatiTrasmissione");
    w.open(3, "IdTrasmittente");
    w.value(4, "IdPaese", QStringLiteral("IT"));
    w.value(4, "IdCodice", cf);
    w.close(3, "IdTrasmittente");
    // The number goes in without leading zeros: "00042" is written as "42". toInt cannot overflow,
    // since at most five digits got this far.
    w.value(3, "ProgressivoInvio", QString::number(t.progressivo.toInt()));
    w.value(3, "FormatoTrasmissione", QStringLiteral("FPR12"));
    w.value(3, "CodiceDestinatario", codDest);
    if (conPec)
        w.value(3, "PECDestinatario", EscapeXml(pec));
    w.close(2, "DatiTrasmissione");
    scriviCedente(w, cedente, reaIndent);
    scriviCessionario(w, cessionario, estero, statoVuotoItalia);
    w.close(1, "FatturaElettronicaHeader");
}

// tipo may carry a description after the code, because its first four characters are taken;
// causale must already be the bare code.
void ScriviRitenuta(XmlLineWriter& w, int innerIndent, const QString& tipo, double importo,
                    double aliquota, const QString& causale)
{
    static const QRegularExpression kTipo(QStringLiteral("^RT0[1-6]$"));
    const QString codice = tipo.left(4).toUpper();
    if (!kTipo.match(codice).hasMatch())
        rifiuta(QStringLiteral("tipo ritenuta"));
    if (!CausaleValida(causale))
        rifiuta(QStringLiteral("causale della ritenuta"));
    w.open(4, "DatiRitenuta");
    w.value(innerIndent, "TipoRitenuta", codice);
    w.value(innerIndent, "ImportoRitenuta", Importo(importo));
    w.value(innerIndent, "AliquotaRitenuta", Importo(aliquota));
    w.value(innerIndent, "CausalePagamento", causale);
    w.close(4, "DatiRitenuta");
}

// Accepts MP01 to MP22, and modPag may be a whole list entry that starts with the code.
void ScriviPagamento(XmlLineWriter& w, const QString& modPag, double importo, const QString& iban)
{
    static const QRegularExpression kModo(QStringLiteral("^MP(0[1-9]|1[0-9]|2[0-2])$"));
    const QString modo = modPag.left(4).toUpper();
    if (!kModo.match(modo).hasMatch())
        rifiuta(QStringLiteral("modalità di pagamento (da MP01 a MP22)"));
    w.open(2, "DatiPagamento");
    w.value(3, "CondizioniPagamento", QStringLiteral("TP02"));
    w.open(3, "DettaglioPagamento");
    w.value(4, "ModalitaPagamento", modo);
    w.value(4, "ImportoPagamento", Importo(importo));
    const QString contoIban = iban.trimmed();
    // The IBAN is written for MP05 alone. One that does not fit the pattern is left out and does
    // not stop the file.
    if (modo == QLatin1String("MP05") && kIban.match(contoIban).hasMatch())
        w.value(4, "IBAN", contoIban);
    w.close(3, "DettaglioPagamento");
    w.close(2, "DatiPagamento");
    // Closes an element that this method did not open: the caller must have opened the body and
    // may add nothing to it afterwards.
    w.close(1, "FatturaElettronicaBody");
}

EsitoXml ScriviFileXml(const QString& cartella, const QString& nomeFile, const QByteArray& content,
                       ui::Prompter& prompter)
{
    EsitoXml esito;
    QString dir = QString(cartella).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
    if (dir.isEmpty()) {
        esito.messaggio = QStringLiteral("Non è stata definita la cartella di destinazione");
        return esito;
    }
    // The file name is simply appended, so without the slash "/out" and "a.Xml" would become
    // "/outa.Xml" in the parent folder.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isWritable()) {
        esito.messaggio = QStringLiteral("La cartella di destinazione ") + dir
                          + QStringLiteral(" non esiste o non è scrivibile");
        return esito;
    }
    const QString percorso = dir + nomeFile;
    // The question is asked only if the file exists. Any answer but yes returns ok false with an
    // empty message, which tells a refusal by the user from an error.
    if (QFileInfo::exists(percorso)
        && prompter.msgBox(QStringLiteral("Il file ") + nomeFile
                               + QStringLiteral(" esiste già. Vuoi sostituirlo?"),
                           ui::vbYesNo | ui::vbQuestion, QStringLiteral("Attenzione"))
               != ui::vbYes)
        return esito;
    QSaveFile file(percorso);
    // If no temporary file can be created, open must fail; writing straight into the old file
    // could leave it half written.
    file.setDirectWriteFallback(false);
    // The order matters: commit runs only after a complete write. If a step fails, the temporary
    // file is dropped and a file already at percorso stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        esito.messaggio = QStringLiteral("Impossibile scrivere il file ") + percorso + QStringLiteral(": ")
                          + file.errorString();
        return esito;
    }
    esito.ok = true;
    esito.cartella = dir;
    esito.percorso = percorso;
    return esito;
}

EsitoXml ComponiEScrivi(const std::function<QByteArray()>& componi, const QString& cartella,
                        const QString& nomeFile, ui::Prompter& prompter)
{
    QByteArray content;
    try {
        // Only DatoNonValido becomes a message; other exceptions go on to the caller.
        content = componi();
    } catch (const DatoNonValido& e) {
        EsitoXml esito;
        esito.messaggio = e.messaggio.isEmpty() ? MessaggioDatoNonValido(e.nome) : e.messaggio;
        return esito;
    }
    // The probe gets the bytes by reference, so what it changes is what the schema check sees and
    // what is written.
    if (composedFileProbe)
        composedFileProbe(content);
    // A file the exchange system would refuse is never written, so nothing marks it as sent.
    if (const SchemaVerdict v = validateFatturaPA(content); !v.ok) {
        EsitoXml esito;
        esito.messaggio = v.message;
        return esito;
    }
    return ScriviFileXml(cartella, nomeFile, content, prompter);
}

}  // namespace ordivo::einvoice
