// The product statistics without a window: the grouping list of a kind, the custom columns,
// the value lists of the levels, the saved column positions and the interlocks of the controls,
// so the window and its print read the same data.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/CampiPers.h"
#include "common/ctlSelDateLogic.h"

#include <QDate>
#include <QStringList>

namespace ordivo::common { class clsCampiRagg; }

namespace ordivo::statistics {

// "O" orders, "P" offers, "F" invoices.
bool FattureProd(const QString& tipoDoc);
QString TabellaRigheProd(const QString& tipoDoc);    // DETT_FAT for invoices, else DETT_ORD
QString TabellaTestataProd(const QString& tipoDoc);  // FATTURE for invoices, else VENDITE

// The extra-filter categories in their order: the fixed fifteen on the header table h, the free
// fields that are in use and named, the textile pair for orders in the textile sector.
QList<CategoriaExtra> CategorieStatisticaProd(const QString& tipoDoc, const QString& h,
                                              const common::CampiPers& campi,
                                              bool settoreTessile);
// The entries appended after the categories: grouping only, never offered by the filter.
QList<CategoriaExtra> GruppiSoloRaggruppamento(const QString& tipoDoc);
// Both are appended to one list (RiempiElencoGruppi), as the window builds ElencoGruppi.

// One chooser entry of the two free report columns.
struct ColonnaPers {
    QString DescrColonna;
    QString FormulaColonna;
    friend bool operator==(const ColonnaPers&, const ColonnaPers&) = default;
};
// Seven columns for orders, five for offers, four for invoices; r and h the row and header
// tables.
QList<ColonnaPers> ColonnePersProd(const QString& tipoDoc, const QString& r, const QString& h);

// The products of one firm, by description; the firm code is its one parameter.
inline constexpr char kQueryProdottiDitta[] =
    "SELECT CODICE, DESCR, FORNITORE FROM PRODOTTI WHERE FORNITORE = ? ORDER BY DESCR";
inline constexpr char kQueryProdotti[] =
    "SELECT CODICE, FORNITORE, DESCR FROM PRODOTTI ORDER BY DESCR";

// The registry of the two column choices, shared by the three kinds.
inline constexpr char kSezioneStatistiche[] = "Parametri Statistiche";
inline constexpr char kChiaveCampo1[] = "Prodotti_Campo1";
inline constexpr char kChiaveCampo2[] = "Prodotti_Campo2";
// A saved position read back: not a whole number, negative or past the last of conteggio
// columns gives ripiego; a restricted user's "Pr.Agenzia" (2) becomes "Pr.Agente" (3).
int PosizioneColonna(const QString& salvato, int conteggio, int ripiego, bool utenteLimitato);
// A position chosen: the restricted user's agency commission turns into the agent's.
int ColonnaConsentita(int posizione, bool utenteLimitato);

// Periods by kind, each from 1 January of oggi's year to oggi, none ticked.
QList<common::Periodo> PeriodiStatisticaProd(const QString& tipoDoc, const QDate& oggi);
// "Stampa semplice", "Riepilogativa per ..." and the detail of the kind.
QStringList LivelliDettaglioProd(const QString& tipoDoc);

struct AspettoProd {
    QString titolo;
    QString intestazione;  // Label1
    int rosso = 0, verde = 0, blu = 0;
};
AspettoProd AspettoStatisticaProd(const QString& tipoDoc);

QString GuidaStatisticaProd(const QString& tipoDoc);

// The ticks that hang together. Normalizza applies the level rules (NormalizzaLivelli) and
// keeps the product detail at detail level 1 only.
struct TickProd : TickLivelli {
    int livDett = 0;
    bool dettPro = false;
    friend bool operator==(const TickProd&, const TickProd&) = default;
};
TickProd Normalizza(TickProd t);

// What the state enables and shows.
struct ControlliProd : ControlliLivelli {
    bool riepilogo = false;                  // cmbRiep and ChkDettPro
    bool chkRiep = false;
    bool ordina = true;                      // Label2 and Combo1
    friend bool operator==(const ControlliProd&, const ControlliProd&) = default;
};
ControlliProd Controlli(const TickProd& t);

}  // namespace ordivo::statistics
