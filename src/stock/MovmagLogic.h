// The register of stock documents: its list query and sort, the filter, the counterpart's name,
// the deletion of a document with its rows and the print's selection.
#pragma once

#include "stock/StockRecords.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::stock {

// The fields of the register's grid columns, in order.
inline constexpr const char* kCampiMovmag[] = {"CAUS", "DATA", "DESCR", "CF", "COD", "NDOC",
                                               "DATADOC", "CAUSTRASP", "VETTORE", "NCOLLI",
                                               "ASPETTO", "DATAINI", "ORAINI"};
inline constexpr int kColonneMovmag = 13;

struct Ordinamento {
    int colonna = 0;
    QString direzione;  // "ASC", "DESC" or empty (sorts as "DESC")
};
// A header click: another column keeps the direction; the same column turns it over.
void ClickIntestazione(Ordinamento& o, int colonna);
// "SELECT * FROM MOVMAG [WHERE filtro] ORDER BY field dir".
QString QueryCaricadati(const QString& filtro, const Ordinamento& o);

enum class TipoFiltro { Cliente = 0, Fornitore = 1, NumeroAnno = 2 };
struct FiltroMovmag {
    TipoFiltro tipo = TipoFiltro::Cliente;
    QString numero, anno;
    QString dal, al;             // the period boxes as typed
    bool dataDocumento = false;  // "Data Documento"
    QString causale;             // COD of the chosen causal; empty when the list shows none
};
struct EsitoFiltro {
    bool ok = true;
    QString messaggio;
    QString condizione;
};
inline constexpr const char* kNumeroObbligatorio = "Il numero della bolla è obbligatorio";
inline constexpr const char* kAnnoObbligatorio = "L'anno della bolla è obbligatorio";
EsitoFiltro CondizioneFiltro(const FiltroMovmag& f);

// RAGSOC of the client (cf "C") or of the firm; empty when not found.
QString NomeControparte(db::Database& db, const QString& cf, const QString& cod);

inline constexpr const char* kDomandaContabilizzati =
    "I movimenti relativi al documento sono già stati contabilizzati. Se si conferma la "
    "cancellazione, sarà necessario integrare maualmente la giacenza di magazzino";
inline constexpr const char* kConfermaEliminaDoc = "Conferma cancellazione documento";

// Whether the header or one of its rows is posted to stock.
bool DocumentoContabilizzato(db::Database& db, const db::Recordset& header);

enum class EsitoElimina { Nessuno, Rinunciato, Eliminato };
// Deletes the list's current document and its rows in one transaction, after the questions.
// A failure leaves both as they were and is thrown on.
EsitoElimina EliminaDocumento(db::Database& db, db::Recordset& lista, ui::Prompter& prompter,
                              const WriteProbe& probe = {});

struct StampaMovmag {
    QDate dal, al;
    bool dataDocumento = false;
    bool singolaCausale = false;
    QString causale;  // COD of the current causal
    bool soloClienti = false, soloFornitori = false;
};
// The record selection of Movimentazioni.rpt.
QString SelezioneStampaMovmag(const StampaMovmag& s);
// The Periodo formula: 'Periodo dal dd/mm/yyyy al dd/mm/yyyy'.
QString FormulaPeriodo(const QDate& dal, const QDate& al);

}  // namespace ordivo::stock
