// The price-list import without windows: the fields offered for linking, the analyses of the
// main list and of any other list, and the final import of the staged products and rows.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogicStaging.h"

#include <QString>

namespace ordivo::db {
class Database;
}

namespace ordivo::exchange {

class LinkModel;

// The list being imported into, as the wizard keeps it.
struct ListinoImportato {
    QString IdListino;
    QString DittaListino;
    QString LineaListino;
    bool ListinoPrincipale() const { return IdListino == u"PRINCIPALE"; }
};

// The import options of step 3.
enum OpzioneListino { ImportaTutto = 0, SoloPrincipale = 1, SoloCorrente = 2 };

// The 19 product fields of list 0.
const QStringList& campiProdotti();
// List 0 the product fields, list 1 every price-list row field but its three keys.
void PreparaListeCampiListino(LinkModel& links, db::Database& principale);

// The line, type or agent code of a linked cell looked up in its table; the message, and the
// flag set, when the table lacks it; empty for any other field.
QString ControllaCodiciCollegati(db::Database& principale, const QString& campo,
                                 const QString& valore, bool& errore);

// The main list: every data row checked and staged in the scratch PRODOTTI.
Contatori AnalisiPrincipale(const DatiAnalisi& dati, int opzione, db::Database& principale,
                            db::Database& lavoro, const AvanzamentoAnalisi& avanza = {});
// Any other list: new products staged in the scratch PRODOTTI, every accepted row in the
// scratch LISTINI_DETT under the list's identifier.
Contatori AnalisiListino(const DatiAnalisi& dati, const QString& idListino, int opzione,
                         db::Database& principale, db::Database& lavoro,
                         const AvanzamentoAnalisi& avanza = {});

// The final import, all or none: the staged products, then (for any other list) the staged
// rows. secondario is false when no row was staged, which is told but undoes nothing.
struct EsitoImportListino {
    bool principale = true;
    bool secondario = true;
    std::optional<ProblemaTrasferimento> problema;
};
// campi is the analysis's link table: the fields staged.
EsitoImportListino ImportazioneDefinitivaListino(
    db::Database& principale, db::Database& lavoro, bool listinoPrincipale,
    const std::vector<CampoCollegato>& campi, const std::function<void(int, int)>& avanza = {});
// Its two steps, inside the caller's transaction.
EsitoCopia TrasferisciPrincipale(db::Database& principale, db::Database& lavoro,
                                 const std::vector<CampoCollegato>& campi,
                                 const std::function<void(int, int)>& avanza = {});
EsitoCopia TrasferisciSecondario(db::Database& principale, db::Database& lavoro,
                                 const std::vector<CampoCollegato>& campi,
                                 const std::function<void(int, int)>& avanza = {});

}  // namespace ordivo::exchange
