// The FatturaPA file of a client invoice or credit note, from a read-only snapshot.
#pragma once

#include "EInvoiceCommon.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ordivo::einvoice {

// One DETT_FAT row, amounts in the document currency.
struct RigaFatturaXml {
    double QTA = 0;
    std::optional<double> CONFEZIONE;  // empty counts 1
    QString CODPRO;
    QString DESCR;
    QString UNM;
    double PREZZO_VAL = 0;
    std::optional<double> SCLIRE;
    QString SCONTOTESTO;
    double IMPNETTO_VAL = 0;
    double IVA = 0;
    QString NATURAESIVA;
    double QOMAG = 0;
    std::optional<double> PRERIF;      // empty or 0 counts 1
};

struct DatiFatturaElettronica {
    // Issuer: the firm, or the agency for a multi-firm invoice.
    SoggettoXml emittente;
    SoggettoXml cliente;
    QString tipoRitenuta;  // the firm's TIPORITENUTA, on a multi-firm invoice too
    // Header FATTURE.
    QDate DATA;
    QString NUMFAT;
    double RITIMP = 0;
    double RITPERC = 0;
    QString SCONTOTESTO;
    QString SCFIN;
    double IVABASE = 0;
    QString IBAN;
    bool valutaDiRiferimento = true;  // the file declares EUR
    double SPIMBALLO_VAL = 0;
    double SPTRASPORTO_VAL = 0;
    double SPVARIE_VAL = 0;
    double IMP3_VAL = 0;               // transport charge from the transport percentage
    bool notrasp = false;
    double totaleLordo = 0;            // gross total, before the withholding
    int decimaliListino = 2;
    std::vector<RigaFatturaXml> righe;
    // Panel.
    TrasmissioneXml trasmissione;
    QString cartella;
    QString modPag;           // Combo1
    QString tipoDocumento;    // Combo3
    QString causaleRitenuta;  // Combo2
    int esigIva = 0;          // -1 none, 0 immediate, 1 deferred, 2 split payment
    bool bollo = false;
    double importoBollo = 0;
    QString naturaBollo;
    bool ddt = false;
    QString numDDT;
    QDate dataDDT;
};

// The document's text; throws DatoNonValido naming the first value it cannot be written without.
QByteArray ComponiFatturaElettronica(const DatiFatturaElettronica& d);

// Composes, checks and writes the file; nothing is written when a value is refused.
EsitoXml ScriviFatturaElettronica(const DatiFatturaElettronica& d, ui::Prompter& prompter);

}  // namespace ordivo::einvoice
