// Printing the order or offer under edit: which layout, which switches, which title.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace ordivo::documents {

// The report reads these tables from the scratch database: the working copy of the document.
inline const QString kTabelleStampaOrdine = QStringLiteral("VENDITE|DETT_ORD|");

enum BitStampa : std::int16_t {
    StampaDett = 1, StampaIntest = 2, StampaNote = 4, StampaTaglieColori = 8,
    StampaNoteDett = 16, StampaNoteCliDitt = 32, StampaPersonalizzata = 64,
    StampaNoteTrasp = 128, StampaArt62 = 256, StampaNoteCli = 512,
};

struct FormulaStampa {
    QString nome;
    QString valore;  // a text literal of the report language, apostrophes included
    bool operator==(const FormulaStampa&) const = default;
};

struct PianoStampa {
    QString file;       // the layout's file name
    bool isOrdine = false;
    QString titolo;
    QList<FormulaStampa> formule;  // in the order they are set
};

// tipoDoc is the text of the document-kind choice ("Ordine" or anything else for an offer).
// Switches that only an order has are left out for an offer.
PianoStampa pianoStampa(std::int16_t opzioni, std::int16_t nDec, const QString& tipoDoc,
                        const QString& valuta);

// The textile window's: "staordtess.rpt" (or "staoff1.rpt" for an offer), the currency,
// heading and decimals, and for an order its notes, details, client-firm notes and shipping
// text. The report marks no order as sent.
PianoStampa pianoStampaTessile(std::int16_t opzioni, std::int16_t nDec, bool offerta,
                               const QString& valuta, const QString& spedizione);

// With the custom-print bit, the firm's or the installation's own copy when there is one;
// otherwise the program folder's file. The path always holds a folder.
QString percorsoStampa(const QString& file, std::int16_t opzioni, const QString& ditta);

}  // namespace ordivo::documents
