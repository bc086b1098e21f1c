// Turning the whole offer under edit into an order: the frame's proposals and its "Ok".
#pragma once

#include "documents/linetools/StagedWriteBack.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// What the conversion frame shows when it opens.
struct PropostaConversione {
    QString numero;             // the next order number of the firm, or of the agency
    QString data;               // today, dd/mm/yyyy
    bool selezioneManuale = false;
    bool tuttiAbilitato = true;  // "Tutti i prodotti" and the two boxes
};

// piuDitte: the offer holds products of several firms. stato: the offer's STATO ("A" not yet
// turned into orders).
PropostaConversione ProponiConversione(db::Database& main, const QString& ditta, bool piuDitte,
                                       const QString& stato, const QString& datiIni);

struct RichiestaConversione {
    qint32 idKey = 0;   // the offer, already stored
    QString numero;     // TxtNumOffOrd
    QString data;       // TxtDataOffOrd
    QString ditta;      // the staged header's DITTA
    bool piuDitte = false;
    QString datiIni;
};

enum class EsitoConversione { Annullata, Rifiutata, Convertita, Fallita };

// "Ok" with "Tutti i prodotti": after its questions and checks, the staged header and rows become
// the order and are written back with the availabilities and the firm's counter in one
// transaction (the agency counter after it); a number stored meanwhile by another workstation
// fails it there. On failure the staged copy is put back as it was and the reason shown. probe
// is the write-back's test seam.
EsitoConversione ConvertiOffertaInOrdine(db::Database& main, db::Database& scratch,
                                         const RichiestaConversione& r, ui::Prompter& prompter,
                                         const WriteProbe& probe = {});

// "Ok" with the manual selection: the staged offer is written back, the conversion window
// (common::ApriOff2Ord, which must be set) makes its orders, and the offer is staged again as
// that window left it. False, after saying why, when the write-back failed: nothing is opened.
bool ConvertiOffertaManuale(db::Database& main, db::Database& scratch, qint32 idKey,
                            ui::Prompter& prompter);

}  // namespace ordivo::documents
