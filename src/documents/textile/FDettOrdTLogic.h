// The textile order window's own rules: its document kinds, numbering per agency and kind, the
// header check, the fields kept outside bound boxes, the first save and the header switches.
#pragma once

#include "documents/linetools/DocumentWindowState.h"
#include "documents/linetools/HeaderChecks.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ordivo::common { struct LoginState; }
namespace ordivo::settings { class UserStore; }

namespace ordivo::documents::textile {

inline constexpr const char* kOrdCampionario = "Ord. Campionario";
inline constexpr const char* kImpegnoGreggio = "Impegno di greggio";

// CmbTipoDoc's entries, in the order the box lists them.
QStringList tipiDocumento();
// A new document is an offer when asked for, else a sample order.
QString newDocumentKind(const QString& pTipo);

// Dati.INI section of the agency's counter: offers apart from every other kind.
QString counterSection(const QString& tipoDocumento, const QString& codAgenzia);
// The agency's next number for the kind ("00000001" when the counter is empty).
QString ProponiNumeroDocumento(const QString& datiIni, const QString& tipoDocumento,
                               const QString& codAgenzia);

// The members of a group head: clients not heading a group whose sign is exactly the head's.
// A head without a sign has no members.
db::Recordset caricaSottoClienti(db::Database& main, const QVariant& insegna);

// The header as the user left it, with what the number check needs.
struct TextileEntry {
    HeaderEntry pickers;          // texts the pickers show
    bool multiDitta = false;
    bool nuovoDocumento = false;  // header still free: the number must be unused
    int righe = 0;                // staged rows; a document with rows is accepted at once
    QString tipoDocumento;
    QString codAgenzia;           // COD of the agency list's current row
    qint32 idKey = 0;             // the staged header's key, 0 when not stored yet
};
// The ten checks in order, the first failure only. acceptWithRows: a document that already
// has rows passes without checks (not so when "Modifica" is unticked).
Verdict ValidaTestata(db::Database& main, const common::LoginState& login,
                      const TextileEntry& entry, bool acceptWithRows);
// The box a failed check shows before a product is added.
QString verdictText(const Verdict& verdict);

// The header values kept outside bound boxes, as the window shows them.
struct CampiTestata {
    QString CODCLI;
    QString SUBCODCLI;         // kept only when the client heads a group
    bool clienteCapogruppo = false;
    QString DITTA;
    bool multiDitta = false;
    QString VALUTA;
    bool ESEIVA = false;
    double FATTCONV = 1;
    QString TIPODEP;
    QString LISTINO;           // empty while the header is free
    QString TIPO;              // the payment's description as shown
    qint16 DEST = 0;           // 0 without a destination
    bool spedito = false;      // unticked: SPEDITO becomes Null
    std::optional<QDate> DATA_CONS;
    QString TxtNGCons;
    std::optional<QDate> DATA;
    int CmbCondEc = -1;
    int CmbCalc = -1;
    bool ChkProvvSuRicavo = false;
    bool ChkImmManuale = false;
    bool ChkScProd = false;
    bool ChkMultiDitta = false;
};
// Writes the values into the staged header and saves it; keeps the commission mode and the
// options in the per-user store for the next new document. Without a date nothing is written
// and the refusal "Data non valida." is answered; "" when written.
QString SalvaCampi(db::Recordset& stagedHeader, const CampiTestata& campi,
                settings::UserStore* registry);

// First save: the staged header appended to the archive and its key read back in one
// transaction; after the commit the agency's counter moves to the number (never back) and the
// staged header and rows take the key. Throws what failed, leaving the archive as it was.
qint32 SalvaTestata(db::Database& main, db::Database& scratch, qint32 idDocumento,
                    const QString& datiIni);

// The conditions of the source chosen in CmbCondEc (1 the client card, 2 the client-firm
// terms) as the boxes' fields: five discounts, bank, shipping (a sample order takes the terms'
// SPED2) and payment. cliente is the client list's current row, none: nothing from the card.
HeaderEdits AggiornaCondEc(int entry, const OrderWindowState& state,
                           const db::Recordset* cliente, db::Recordset& cliDitt);

// Every numeric header box whose text is not a number becomes "0".
QString ValidaCampoCE(const QString& text);

// The header boxes the free and locked states and "Modifica" enable.
struct HeaderEnables {
    bool dataNumero = false;   // TxtData, TxtNum
    bool altri = false;        // agent, agency, references, delivery, destination tick, lists
    bool destinazione = false; // DbCmbDest
    bool spedito = false;      // ChkSpedito: may be removed while editing, never set
    bool righe = false;        // tabs, grid updates, adding and deleting rows
};
HeaderEnables AbilitaModificaTestata(bool flag, bool documentoEvaso, bool nuovoDocumento,
                                     bool chkDest, bool chkSpedito);

}  // namespace ordivo::documents::textile
