// The promotion check of an order, without windows: the client, the promotions that hold for
// it on a date, the rows each one reaches with their conditions, and the scan of the rows.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ordivo::pricing {

// The order's client as the rules see it; destination 0 is the client's own address.
struct ClientePromo {
    QString codice, ragSoc, zona, categ, insegna;
    qint16 dest = 0;
    QString descrDest;
};

// One promotion that holds for the client on the order's date.
struct Candidato {
    QString codice, descr, dinamica;
    bool cumulaSconti = false;
    QDate siIni, siFine, siIniExtra, siFineExtra, soIni, soFine, consegnaIni, consegnaFine;
    QString descrSi, descrSiExtra, descrSo;  // "dd-mmm-yyyy dd-mmm-yyyy", empty when not set
};

// A product rule's values as stored (Null where the rule predates the field).
struct RegolaProdotto {
    QString tipo;
    qint32 idRec = 0;
    QVariant sc[3], scExtra[3];
    QVariant mercBase, mercOmaggi, mercPerc, mercPercMin, mercVal, mercValMin;
    QVariant pNetto, pNettoQtaMin;
};

// The icons of the proposal list, with the tag each shows as tooltip and in the legend.
inline const char* const kIconaOk = "OK";
inline const char* const kIconaNo = "NO";
inline const char* const kIconaNoConsegna = "NO_CONSEGNA";
inline const char* const kIconaNoDataConsegna = "NO_DTCONS";
struct IconaPromo {
    const char* chiave;
    const char* tag;
};
extern const IconaPromo kIconePromo[4];
QString TagIcona(const QString& chiave);

// One entry of the proposal list: an order row reached by one product rule.
struct VoceProposta {
    QString chiave;  // DITTA-CODPRO-RIGA, with -IDREC for a quantity-conditional rule
    QString codice, descrizione, condizioni, icona;
    bool spuntata = false;
    qint16 riga = 0;
    RegolaProdotto regola;
};

struct Proposte {
    bool inSellInExtra = false;
    std::vector<VoceProposta> voci;
};

// The client record, or nothing when the client (or its destination) is not found.
std::optional<ClientePromo> LeggiCliente(db::Database& main, const QString& codCli, qint16 dest);

// The promotions whose client rules reach the client and whose Sell In period, widened by the
// tolerance days before it, holds the date; one per promotion, by code.
std::vector<Candidato> CandidatiPromozioni(db::Database& main, const ClientePromo& cliente,
                                           const QDate& data);

// The staged rows' table as a statement on the main archive names it: in fileRighe, the database
// file that holds them (the user's scratch database), or in the archive itself when it is empty.
QString TabellaStaged(const QString& tabella, const QString& fileRighe);

// While it lives the archive keeps the file of the staged rows attached, so a run of statements
// on them (a scan and the window it shows) attaches the file once instead of once per statement.
class TieniRigheStaged {
public:
    TieniRigheStaged(db::Database& main, const QString& fileRighe);
    ~TieniRigheStaged();
    TieniRigheStaged(const TieniRigheStaged&) = delete;
    TieniRigheStaged& operator=(const TieniRigheStaged&) = delete;

private:
    std::unique_ptr<db::Recordset> m_righe;
};

// The rows of document idKey still without a promotion that the candidate's product rules
// reach, the most specific rule of each row first.
Proposte CaricaArticoliPromozione(db::Database& main, const QString& fileRighe, qint32 idKey,
                                  const Candidato& promo, const QDate& dataDocumento);

// The text of a rule's conditions ("Sconto 10,00% ..."), empty when it grants nothing.
QString TestoCondizioni(const RegolaProdotto& r, bool extra);
bool RegolaCondizionata(const RegolaProdotto& r);

// What the window is shown with, once per row that starts a check.
struct VerificaRiga {
    ClientePromo cliente;
    QDate dataDocumento;
    qint32 idKey = 0;
    std::vector<Candidato> candidati;
    int corrente = 0;  // the first candidate that reaches a row
    Proposte proposte;  // of the current candidate
};

// Walks the rows (a cursor of the caller's over the rows staged in fileRighe, moved here); every
// row at state 0 brings up mostra with the candidates of its date, which may write into the rows
// through the same cursor. True once mostra was called; false when nothing could be offered.
bool ScansionePromozioni(db::Database& main, const QString& fileRighe, const QString& codCli,
                         qint16 dest, db::Recordset& righe,
                         const std::function<void(const VerificaRiga&)>& mostra);

}  // namespace ordivo::pricing
