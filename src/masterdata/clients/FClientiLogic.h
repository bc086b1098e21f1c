// The client record's rules apart from the card's window: the fields no control is bound to, the
// two masks, the visit and recall dates, the next code, the defaults of a new client, the group
// heads and the save that writes them together with the client row.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVector>

namespace ordivo::masterdata {

inline constexpr int kGiorniChiusura = 7;   // GGCHIUSURA, Monday first
inline constexpr int kMesiScadenze = 12;    // MESI_SCADENZE, January first

// A stored mask as marks; a text shorter than the mask (Null included) reads as all clear.
QVector<bool> LeggiMaschera(const QVariant& valore, int lunghezza);
QString ScriviMaschera(const QVector<bool>& segni);
// A month may be marked only while another month stays free for due dates.
bool PuoSegnareMese(const QVector<bool>& mesi, int mese);
inline constexpr auto kMessaggioMesi =
    "Attenzione !!!\rDeve esistere almeno un mese in cui generare le scadenze !";

// The fields the card copies by hand: visit dates as shown ("dd/mm/yyyy" or empty), the masks
// and the inactive flag.
struct CampiNonAssociati {
    QString data1, dataRich, dataUlt;
    QVector<bool> giorni = QVector<bool>(kGiorniChiusura, false);
    QVector<bool> mesi = QVector<bool>(kMesiScadenze, false);
    bool inattivo = false;
};

// The current row's unbound fields; a recordset without a current row gives them all clear.
CampiNonAssociati CaricaCampi(const db::Recordset& riga);
// Writes them into a row being added or edited, with LASTUPDATE = adesso.
void ScriviCampi(const CampiNonAssociati& campi, db::Recordset& riga, const QDateTime& adesso);

// A date as a visit box shows it; Null or a non-date gives an empty text.
QString TestoData(const QVariant& valore);
// What a date box shows once left: "+n"/"-n" days from today, a short date completed, or empty.
QString CompletaCasellaData(const QString& testo, const QDate& oggi);

// The recall date derived from the last visit and the periodicity, as the recall box shows it;
// an empty text when the recall box keeps what it has. chiusura is the stored closing-days mask.
struct DatiRichiamo {
    QString periodicita, data1, dataRich, dataUlt;
    QVariant chiusura;
};
QString CalcolaDataRichiamo(const DatiRichiamo& dati, const QDate& oggi);

// The messages of the e-invoice recipient code box; empty when the code's length is right.
QString MessaggioCodiceDestinatario(bool pubblicaAmministrazione, const QString& codice);
// Characters the code box refuses: they would break criteria and file names built on the code.
bool CarattereRifiutatoCodice(QChar c);
// "Clienti - ordinati per " and the label of the order field.
QString TitoloOrdinamento(const QString& campoOrd);

// The proposed code of a new client: the successor of the highest code, digits compared as
// numbers padded to eight, anything with a letter above them.
QString ProssimoCodiceCliente(db::Database& db);
// Defaults of a new row (code aside): reference currency, periodicity "0", active, country
// "ITALIA" (added to STATI when the table lacks it).
void InizializzaRecord(db::Database& db, db::Recordset& riga);

// The group a client headed when its change began (vecchio, empty for none or a new client),
// the group chosen now and whether the client heads it.
struct CapoGruppo {
    QString vecchio, nuovo;
    bool capo = false;
};
// Brings INSEGNE.CODCAPO in step with the client; groups not in INSEGNE change nothing.
void AggiornaCapoGruppo(db::Database& db, const CapoGruppo& gruppo, const QString& codice);

// Writes the client being added or edited: unbound fields, LASTUPDATE, group heads and the row,
// all or nothing. Raises the engine's error (3022 for a code already taken); the row then stays
// in its edit buffer with what was typed.
void SalvaCliente(db::Database& db, db::Recordset& riga, const CampiNonAssociati& campi,
                  const CapoGruppo& gruppo, const QDateTime& adesso);
// The card's message for a refused save.
QString MessaggioErroreSalvataggio(int numero, const QString& descrizione);

// Notes typed while browsing are written when the card leaves the client; false when both
// notes are as stored (nothing written).
bool SalvaNoteConsultazione(db::Recordset& riga, const QString& note, const QString& trasporto,
                            const QDateTime& adesso);

}  // namespace ordivo::masterdata

namespace ordivo::masterdata {

// The card's code-table combos, by index: the field of CLIENTI each stores and the values its
// source offers, in the source's order.
QString CampoCombo(int indice);
QStringList ValoriCombo(db::Database& db, int indice);
inline constexpr int kCombo = 7;

// The other clients of the group a head leads (not heads themselves), by company name:
// CODICE, RAGSOC, INDIR, LOC, PROV.
db::Recordset MembriGruppo(db::Database& db, const QString& gruppo);

}  // namespace ordivo::masterdata
