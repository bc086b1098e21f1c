// The rule runs in three steps (formats, general panels, the fixed kinds' panels), each on
// what the earlier ones left.
#include "exchange/transfer/FImportaEsportaLogicLayout.h"

#include "exchange/transfer/FImportaEsportaLogic.h"

#include <algorithm>

namespace ordivo::exchange {

namespace {

// A table not listed here makes the whole selection unfit for merging, since FiltraTabMerge asks
// for every name to be found. Case is ignored in that search.
const char* const kUnibili[] = {
    "CLIENTI", "FORNIT", "NOTECLI", "DETT_ORD", "VENDITE", "PRODOTTI", "CLIDITT", "FATTURE",
    "DETT_FAT", "LISTINI", "LISTINI_DETT", "CONTATTI_DITTE", "DESTINAZ", "PRODINT", "RILPREZZI",
    "COLORI", "PRODCOL", "STAGIONI", "TAGLIE", "TIPI_PRODOTTO", "LINEE", "VARIANTI",
    "VARIANTIBASE", "MODPAGAM"};

void formati(const IngressiLayout& in, StatoLayout& s) {
    // Text is offered when importing any selection but when exporting only a single table; Excel
    // only when importing a single table. Exporting one table thus enables text alone, importing
    // three does the same, and importing one enables both.
    const bool una = in.selezionate == 1;
    s.fmtTesto = in.generale && (in.verso == 1 || (in.verso == 0 && una));
    s.fmtExcel = in.generale && in.verso == 1 && una;
    if (!s.fmtTesto && !s.fmtExcel) s.formato = 0;
    // Read after the reset above, so the text options vanish together with a text choice that is
    // no longer available.
    s.frmModTesto = in.verso == 0 && s.formato == 1;
    s.captionTrasf = in.verso == 0 ? QStringLiteral("&Esporta") : QStringLiteral("&Importa");
}

void generale(const IngressiLayout& in, StatoLayout& s) {
    s.frmOpz = in.verso == 1;
    s.optImp0 = true;
    s.optImp1 = in.unibile;
    // A mergeable selection moves the choice to merging at every call; otherwise the earlier
    // choice is left as it was.
    if (in.unibile) s.optImp = 1;
    s.pannello = Pannello::Tabelle;
    s.dtAttivDaRifare = false;
    s.filtroAgente = in.verso == 0 || in.verso == 1;
    if (in.verso == 0) {
        s.filtriGenerali = s.chkAb = true;
        // Without NOTECLI in the list, an export leaves the visibility of the activity filter as
        // it found it.
        if (in.haNotecli) {
            s.chkAttiv = in.notecliSelezionata;
            s.dtAttivDaRifare = true;
        }
    } else {
        s.filtriGenerali = s.chkAb = s.chkAttiv = false;
    }
}

void documenti(const IngressiLayout& in, StatoLayout& s) {
    const bool ordini = in.tipo == kOrdini;
    // Export returns early; every other verso takes the import branch below.
    if (in.verso == 0) {
        s.pannello = Pannello::EsportaDocumenti;
        s.lDescrTrasf0 = ordini ? "Esportazione Ordini" : "Esportazione Fatture";
        s.lTitPeriodo = ordini ? "Periodo riferimento ordini" : "Periodo riferimento fatture";
        s.frmOpz = s.chkAb = false;
        return;
    }
    s.lDescrTrasf1 = ordini ? "Importazione Ordini" : "Importazione Fatture";
    s.pannello = Pannello::ImportaDocumenti;
    s.lDescrizImp = QString::fromUtf8(ordini ? "L'importazione degli ordini avverrà aggiungendo "
                                               "solo i nuovi dati presenti nel file di "
                                               "importazione."
                                             : "L'importazione delle fatture avverrà aggiungendo "
                                               "solo i nuovi dati presenti nel file di "
                                               "importazione.");
    s.frmOpz = true;
    // Documents are only ever added, so merging is chosen and replacing disabled.
    s.optImp = 1;
    s.optImp0 = false;
    if (ordini) s.checkOrd = true;
    s.chkAb = s.filtriGenerali = s.filtroAgente = false;
}

}  // namespace

bool FiltraTabMerge(const QStringList& selezionate) {
    // all_of is true on an empty list, so the empty selection needs its own answer.
    if (selezionate.isEmpty()) return false;
    return std::all_of(selezionate.begin(), selezionate.end(), [](const QString& t) {
        return std::any_of(std::begin(kUnibili), std::end(kUnibili), [&](const char* u) {
            return t.compare(QLatin1String(u), Qt::CaseInsensitive) == 0;
        });
    });
}

// The previous state comes in by value and goes out changed, which is how fields no step assigns
// carry over from one choice to the next.
StatoLayout ImpostaLayout(const IngressiLayout& in, StatoLayout stato) {
    if (in.verso == 0 || in.verso == 1) formati(in, stato);
    if (in.generale) generale(in, stato);
    else if (in.tipo == kOrdini || in.tipo == kFatture) documenti(in, stato);
    return stato;
}

// Doubling x avoids rounding half the width: at width 101, x = 50 gives 100 < 101 and import,
// while x = 51 gives export.
int VersoDaSfondo(int x, int larghezza) { return 2 * x < larghezza ? 1 : 0; }

}  // namespace ordivo::exchange
