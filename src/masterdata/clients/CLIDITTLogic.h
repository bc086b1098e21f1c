// Client-firm relations (CLIDITT): the row as the terms window edits it, the field rules, the
// price lists offered for a firm, the defaults of a new relation and the commands that create,
// copy, change or delete several relations at once.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ordivo::masterdata {

// Field name → value, as the relation panel shows it; Null is an invalid QVariant.
using Relazione = QHash<QString, QVariant>;

// The fields the relation panel edits, keys apart.
extern const QStringList kCampiRelazione;
// What "Duplica relazione" copies, in its order.
extern const QStringList kCampiCopia;

QString SqlDitteRelazionate();   // one ? : the client
QString SqlRelazioniCliente();   // one ? : the client
QString SqlDitteLibere();        // one ? : the client
QString SqlListiniOfferti(const QDate& oggi);  // one ? : the firm

// "Gestione relazioni tra [" ragione sociale "] e le ditte"
QString TitoloCliDitt(const QString& ragsoc);

// Leaving "Cod. attribuito": capitals, no leading blanks, a blank box is one blank.
QString RegolaCodInt(const QString& testo);
// Leaving a number box: the number in the Italian format (5,50 → 5,5), anything else "0".
QString RegolaNumero(const QString& testo);
// TRASPORTO_PERC from its check box and box: Null unticked, 0 for a text that is not a number.
QVariant ValoreTrasporto(bool spuntato, const QString& testo);
// The transport box for a stored value: the number, 0 when Null.
QString TestoTrasporto(const QVariant& valore);

std::optional<Relazione> LeggiRelazione(db::Database& db, const QString& codcli,
                                        const QString& coddit);
bool EsisteRelazione(db::Database& db, const QString& codcli, const QString& coddit);

// "Scegli": CODCLI and CODDIT, the firm's credit limit (0 when missing), the client's bank
// ("-" when it has none, cut to 50) and coordinates, and the first agent, agency and payment
// method by name.
Relazione NuovaRelazione(db::Database& db, const QString& codcli, const QString& coddit);

// "Conferma": Null CAT_CLI and CODINT become empty texts, LASTUPDATE is stamped; a new relation
// is added, an existing one changed. Raises the engine's error when the write is refused.
void SalvaRelazione(db::Database& db, Relazione relazione, bool nuova, const QDateTime& adesso);

struct OpzioniIncolla {
    bool creaMancanti = false;  // "Crea le relazioni non impostate"; else the existing ones
    bool sconti = false, provvigioni = false, trasporto = false;
};
enum class EsitoIncolla { NessunaSorgente, NessunDato, Completata };

// "Duplica relazione" from the relation of coddit, in one transaction.
EsitoIncolla IncollaRelazione(db::Database& db, const QString& codcli, const QString& coddit,
                              const OpzioniIncolla& opzioni, const QDateTime& adesso);

// The entries of "Campo da cambiare", in the order of its list.
enum class CampoCambia { Agente = 0, Pagamento, Iban, Banca, Categoria };
QString CampoDaCambiare(CampoCambia campo);
// The value list of the picker for an entry; empty for the typed ones (IBAN, bank).
QString SqlValoriCambia(CampoCambia campo);
QString CampoValoreCambia(CampoCambia campo);
// "Imposta per tutte le ditte": one update of every relation of the client.
int CambiaPerTutte(db::Database& db, const QString& codcli, CampoCambia campo,
                   const QVariant& valore, const QDateTime& adesso);

// Deletions take the client's pricing rules for the firms with them, in one transaction.
void EliminaRelazione(db::Database& db, const QString& codcli, const QString& coddit);
int EliminaTutteRelazioni(db::Database& db, const QString& codcli);

// Record selection of the relations print: the client, and the firm when one is given.
QString SelezioneStampaCliDitt(const QString& codcli, const QString& coddit);

}  // namespace ordivo::masterdata
