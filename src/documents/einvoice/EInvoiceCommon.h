// What the client-invoice and commission-invoice files share: parties, header, payment, checks
// and the safe write of the finished file.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::einvoice {

class XmlLineWriter;

// Issuer or buyer as read from its record (agency, firm or client).
struct SoggettoXml {
    QString piva;
    QString codiceFiscale;
    QString denominazione;
    QString regimeFiscale;  // issuer only
    QString indirizzo;
    QString cap;
    QString comune;
    QString provincia;
    QString stato;          // buyer only: a two-letter code or a country name
    QString ufficioRea;     // issuer only
    QString numeroRea;
    double capitaleSociale = 0;
    QString socioUnico;
};

// The panel's transmission values.
struct TrasmissioneXml {
    QString progressivo;  // NumProgr as typed
    QString codDest;
    QString pec;
};

// A value the file cannot be written without; `what` names it for the user.
class DatoNonValido : public std::runtime_error {
public:
    explicit DatoNonValido(const QString& nome, const QString& messaggio = QString());
    QString nome;
    QString messaggio;  // the whole message, when the value's name alone would not say it
};
[[noreturn]] void rifiuta(const QString& what);
// Refuses the document as a whole with its own message.
[[noreturn]] void rifiutaDocumento(const QString& messaggio);
// The message that stops the generation for a value.
QString MessaggioDatoNonValido(const QString& nome);

// The result of a writer: the message is empty when the user declined to replace a file.
struct EsitoXml {
    bool ok = false;
    QString messaggio;
    QString cartella;  // the folder with its trailing separator, as it should be remembered
    QString percorso;
};

inline constexpr const char* kCodiceEstero = "XXXXXXX";

// Country code of a buyer: a two-letter text is the code, a name goes through the table.
// Empty gives "IT" unless `vuotoRifiutato`; an unknown name is refused.
QString CodiceNazione(const QString& stato, bool vuotoRifiutato, const QString& chi);
// The leading run of letters and digits of a withholding reason ("M1 - ..." -> "M1").
QString CodiceCausale(const QString& voce);
// Reasons the schema knows for CausalePagamento.
bool CausaleValida(const QString& codice);
bool NaturaValida(const QString& natura);
// The progressive as typed: 1 to 5 digits.
bool ProgressivoValido(const QString& progressivo);
// The next progressive after an issuer's counter, five digits ("00041" -> "00042"); an empty
// or unreadable counter gives "00001".
QString ProssimoProgressivo(const QString& ultimo);
// A valid progressive as stored: five digits ("42" -> "00042").
QString ProgressivoCinqueCifre(const QString& progressivo);
// Whether a progressive moves the counter on, compared by value ("00100" is after "99").
bool ProgressivoAvanza(const QString& contatore, const QString& progressivo);
// "IT" + the letters and digits of the VAT number + "_" + progressive + ".Xml".
QString NomeFileXml(const QString& piva, const QString& progressivo);
// An amount with two decimals, without sign.
QString Importo(double value);
// The text trimmed and encoded (CodificaTestoXml), then cut to max characters as the schema
// counts them (an entity is one): a letter is never parted from the apostrophe of its accent.
QString CodificaTroncato(const QString& text, int max);
// A text the file cannot do without, as CodificaTroncato gives it; an empty one is refused
// under `chi`.
QString requiredText(const QString& text, const QString& chi, int max = 1000);
// A VAT nature trimmed; one the schema does not know is refused under `chi`.
QString requiredNature(const QString& natura, const QString& chi);

// FatturaElettronicaHeader. `reaIndent` is the indentation of the REA block's opening line.
void ScriviIntestazione(XmlLineWriter& w, const SoggettoXml& cedente, const SoggettoXml& cessionario,
                        const TrasmissioneXml& t, int reaIndent, bool statoVuotoItalia);
// Withholding block (indent of its inner lines given).
void ScriviRitenuta(XmlLineWriter& w, int innerIndent, const QString& tipo, double importo,
                    double aliquota, const QString& causale);
// DatiPagamento and the body's closing line.
void ScriviPagamento(XmlLineWriter& w, const QString& modPag, double importo, const QString& iban);

// Checks the folder (a "\" counts as a separator; it must exist and be writable), asks before
// replacing an existing file, and writes under a temporary name renamed when complete.
EsitoXml ScriviFileXml(const QString& cartella, const QString& nomeFile, const QByteArray& content,
                       ui::Prompter& prompter);
// Test seam: sees the composed file before it is checked and written.
inline std::function<void(QByteArray&)> composedFileProbe;

// Composes the document, checks it against the shipped schema and writes it; a refused value
// or a file the schema refuses gives its message and no file.
EsitoXml ComponiEScrivi(const std::function<QByteArray()>& componi, const QString& cartella,
                        const QString& nomeFile, ui::Prompter& prompter);

}  // namespace ordivo::einvoice
