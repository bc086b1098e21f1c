// The FatturaPA file of a commission invoice of the agency, from a read-only snapshot.
#pragma once

#include "EInvoiceCommon.h"

#include <QDate>
#include <QString>

namespace ordivo::einvoice {

// A FATTPROV record as the writer reads it.
struct FatturaProvvXml {
    QString NUMERO;
    QDate DATAEMISS;
    double IMPON = 0;
    double VAL3 = 0;
    double VAL4 = 0;
    double IVA = 0;
    double RITENUTA = 0;
    double ENASARCO = 0;
    double VAL1 = 0;
    double VAL2 = 0;
    double NETTO = 0;
    double ALIVA = 0;
    double ALRIT = 0;
    double ALENA = 0;
    QString NATURAESIVA;
    QString NATURAESIVA2;
    QString NATURAESIVA3;
    QString TESTO;
    QString DESCR3;
    QString DESCR4;
    QString DESCR1;
    QString MODPAGFE;
    QString IBAN;
    bool valutaDiRiferimento = true;  // the file declares EUR
};

// The generation context the register window fills.
struct ContestoFatturaProvv {
    FatturaProvvXml fattura;
    bool bolloVirtuale = false;  // the register's stamp-duty box
    SoggettoXml agenzia;         // issuer
    QString tipoRitenutaAgenzia;
    SoggettoXml ditta;           // the invoiced firm, or the client shown in its place
    TrasmissioneXml trasmissione;
    QString cartella;
    QString causaleRitenuta;  // the selected item of the reason list
    int esigIva = 0;          // -1 none, 0 immediate, 1 deferred, 2 split payment
    bool monomandatario = false;
};

// The document's text; throws DatoNonValido naming the first value it cannot be written without.
QByteArray ComponiXmlFatturaProvv(const ContestoFatturaProvv& c);

// Composes, checks and writes the file; nothing is written when a value is refused.
EsitoXml ScriviXmlFatturaProvv(const ContestoFatturaProvv& c, ui::Prompter& prompter);

}  // namespace ordivo::einvoice
