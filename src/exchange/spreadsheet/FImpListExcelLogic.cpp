// The price-list import: fields, the main list's analysis and the final import.
#include "exchange/spreadsheet/FImpListExcelLogic.h"

#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/sheet/Worksheet.h"

namespace ordivo::exchange {

namespace {

// Checks sheet rows against the main database, stages the accepted ones in a scratch database and
// later copies them into the main one. PreparaListeCampiListino offers the fields to link,
// AnalisiPrincipale judges and stages products, and ImportazioneDefinitivaListino copies products
// and list rows in one transaction. The two phases meet in the scratch tables and in the link
// table campi, so the analysis has to run first and the import needs the same campi it staged
// with.
const QString kProdotti = QStringLiteral("PRODOTTI");
const QString kRighe = QStringLiteral("LISTINI_DETT");
const QString kCr = QStringLiteral("\r");

struct CodiceControllato {
    const char* campo;
    const char* sql;
    const char* messaggio;
};
// One entry for each linked field whose value must exist elsewhere: ControllaCodiciCollegati walks
// this table, so a further entry is enough to have another field checked.
const CodiceControllato kCodici[] = {
    {"LINEA", "SELECT LINEA FROM LINEE WHERE LINEA=?",
     "Codice Linea non presente nella tabella LINEE "},
    {"COD_TIPO", "SELECT COD FROM TIPI_PRODOTTO WHERE COD=?",
     "Codice Tipo non presente nella tabella TIPI PRODOTTO"},
    {"COD_AGENTE", "SELECT CODAGE FROM AGENTI WHERE CODAGE=?",
     "Codice Agente non presente nella tabella AGENTI "},
};

// The checks before staging, in their order; the first that fails discards the row.
QString scarto(int opzione, db::Recordset& fornit, db::Recordset& prodotti,
               const QString& codice, const QString& ditta, bool& esiste) {
    if (codice.trimmed().isEmpty()) return QStringLiteral("Codice articolo non valido");
    if (ditta.trimmed().isEmpty()) return QStringLiteral("Codice ditta non valida");
    // The firm is sought as read, since trimmed() above serves only the emptiness test. The seeks
    // rely on the indexes AnalisiPrincipale has set: the firm alone here, code then firm for the
    // product below.
    if (!fornit.seek(QStringLiteral("="), {ditta})) return QStringLiteral("Ditta non valida");
    // esiste reflects the main table, not the scratch one: a new code that appears on two sheet
    // rows is judged new both times.
    esiste = prodotti.seek(QStringLiteral("="), {codice, ditta});
    if (!esiste && opzione == SoloPrincipale) return QStringLiteral("Non importato su opzione");
    return {};
}

// Ends in one of three ways: E for an unreadable code or firm, S with the reason from scarto, or a
// staged row whose outcome esitoStaging writes. The first two return before RigaLavoro is created,
// so they leave nothing in the scratch table.
void analizzaRigaPrincipale(const DatiAnalisi& dati, int r, int opzione,
                            db::Database& principale, db::Recordset& fornit,
                            db::Recordset& prodotti, db::Recordset& lavoro, Contatori& c) {
    // Entry 1 of the link table is the code and entry 2 the firm; entry 0 is not used here. The
    // size check in AnalisiPrincipale is what makes these two accesses valid.
    const CampoCollegato& cod = dati.campi[1];
    const CampoCollegato& forn = dati.campi[2];
    const sheet::Cell& cellaCodice = dati.cella(r, cod.ColonnaExcel);
    // Column 0 means that no cell is linked and ValoreFisso applies to every row, so the firm's
    // cell may be read only when this is true.
    const bool dittaInCella = forn.ColonnaExcel != 0;
    if (cellaCodice.type == sheet::CellType::Error ||
        (dittaInCella && dati.cella(r, forn.ColonnaExcel).type == sheet::CellType::Error)) {
        ++c[ConProblemi];
        dati.scriviEsito(r, QStringLiteral("E"), QStringLiteral("Codice o ditta illeggibili"));
        return;
    }
    const QString codice = sheet::cellText(cellaCodice);
    const QString ditta = dittaInCella ? dati.testo(r, forn.ColonnaExcel) : forn.ValoreFisso;
    bool esiste = false;
    const QString motivo = scarto(opzione, fornit, prodotti, codice, ditta, esiste);
    if (!motivo.isEmpty()) {
        ++c[Scartate];
        dati.scriviEsito(r, QStringLiteral("S"), motivo);
        return;
    }
    RigaLavoro riga(lavoro);
    QString controlli;
    bool erroreCodici = false;
    for (size_t k = 1; k < dati.campi.size(); ++k) {
        const CampoCollegato& campo = dati.campi[k];
        // A price-list row field has no place in the main list: told on every row, kept nowhere.
        if (campo.ListinoSecondario) {
            riga.rifiuta(campo.NomeCampo);
            continue;
        }
        if (campo.ColonnaExcel == 0) {
            riga.imposta(campo.NomeCampo, campo.ValoreFisso);
            continue;
        }
        // Staged as read: a cleaned code would be a product beside the one it was judged by.
        const QString valore = dati.testo(r, campo.ColonnaExcel);
        // Lookups stop at the first missing code, while the remaining fields are still staged.
        // With both LINEA and COD_TIPO unknown, only the one linked first is reported. Fixed
        // values have already left the loop and are not looked up.
        if (!erroreCodici && !riga.errore())
            controlli = ControllaCodiciCollegati(principale, campo.NomeCampo, valore, erroreCodici);
        riga.imposta(campo.NomeCampo, valore);
    }
    // A row with an unknown linked code is saved too; the error flag passed to esitoStaging is
    // what sets it apart.
    riga.salva();
    esitoStaging(dati, r, erroreCodici || riga.errore(), controlli + riga.messaggio(), esiste, c);
}

}  // namespace

const QStringList& campiProdotti() {
    static const QStringList kCampi{
        "CODICE", "FORNITORE", "DESCR",  "DESCR2", "COD_CLIENTE", "LINEA",      "COD_TIPO",
        "CODBAR", "STAGIONE",  "UNM",    "COD_AGENTE", "PREMIN",  "GIACENZA",   "SCMIN",
        "QTAMIN", "QPREZ",     "GG_CONS", "NOTE",  "RANGETAGLIA"};
    return kCampi;
}

void PreparaListeCampiListino(LinkModel& links, db::Database& principale) {
    const bool tessile = settings::ParametriIni.SettoreTessile;
    for (const QString& campo : campiProdotti())
        links.AggiungiCampoLista(0, principale, kProdotti, campo, tessile);
    // Row fields come from the table definition, so a column added to LISTINI_DETT is offered
    // without a change here, unlike the fixed product list above. The three keys are left out
    // because the analysis fills them itself.
    for (const db::Field& f : principale.tableDef(kRighe).fields) {
        const QString nome = f.name.toUpper();
        if (nome == u"ID_INTERNO" || nome == u"FORNITORE" || nome == u"CODICE") continue;
        links.aggiungiCampo(1, kRighe, f, tessile);
    }
}

// errore is only ever raised, never cleared, so the caller must start it at false. An empty valore
// is looked up like any other.
QString ControllaCodiciCollegati(db::Database& principale, const QString& campo,
                                 const QString& valore, bool& errore) {
    for (const CodiceControllato& k : kCodici) {
        if (campo.compare(QLatin1String(k.campo), Qt::CaseInsensitive) != 0) continue;
        db::Recordset rs = principale.openRecordset(QLatin1String(k.sql),
                                                    db::RecordsetType::Snapshot, {valore});
        if (!rs.eof()) return {};
        errore = true;
        return QString::fromUtf8(k.messaggio) + kCr;
    }
    return {};
}

// With fewer than three link entries, no sheet or an empty area, it returns empty counters before
// touching the scratch table. Otherwise PRODOTTI is emptied first, because rows of an earlier
// analysis would be imported along with the new ones. The recordsets are opened once and shared by
// all rows through the lambda.
Contatori AnalisiPrincipale(const DatiAnalisi& dati, int opzione, db::Database& principale,
                            db::Database& lavoro, const AvanzamentoAnalisi& avanza) {
    if (dati.campi.size() < 3 || !dati.foglio || dati.area.isEmpty()) return {};
    lavoro.execute(QStringLiteral("DELETE * FROM PRODOTTI"));
    db::Recordset prodotti = principale.openRecordset(kProdotti, db::RecordsetType::Table);
    prodotti.setIndex(QStringLiteral("PROCOD2"));
    db::Recordset fornit =
        principale.openRecordset(QStringLiteral("FORNIT"), db::RecordsetType::Table);
    fornit.setIndex(QStringLiteral("CODICE"));
    db::Recordset rl = lavoro.openRecordset(kProdotti, db::RecordsetType::Table);
    return analizzaRighe(dati, lavoro, avanza, [&](int r, Contatori& c) {
        analizzaRigaPrincipale(dati, r, opzione, principale, fornit, prodotti, rl, c);
    });
}

EsitoCopia TrasferisciPrincipale(db::Database& principale, db::Database& lavoro,
                                 const std::vector<CampoCollegato>& campi,
                                 const std::function<void(int, int)>& avanza) {
    return copiaRighe(lavoro, principale, kProdotti, QStringLiteral("PROCOD2"),
                      {QStringLiteral("CODICE"), QStringLiteral("FORNITORE")},
                      campiCollegati(campi, false), avanza);
}

// ID_INTERNO is not offered for linking, so the three keys are named apart from the linked fields.
// Their order is the one AnalisiListino uses when it seeks on ID_KEY.
EsitoCopia TrasferisciSecondario(db::Database& principale, db::Database& lavoro,
                                 const std::vector<CampoCollegato>& campi,
                                 const std::function<void(int, int)>& avanza) {
    return copiaRighe(lavoro, principale, kRighe, QStringLiteral("ID_KEY"),
                      {QStringLiteral("ID_INTERNO"), QStringLiteral("FORNITORE"),
                       QStringLiteral("CODICE")},
                      campiCollegati(campi, true), avanza);
}

EsitoImportListino ImportazioneDefinitivaListino(db::Database& principale, db::Database& lavoro,
                                                 bool listinoPrincipale,
                                                 const std::vector<CampoCollegato>& campi,
                                                 const std::function<void(int, int)>& avanza) {
    EsitoImportListino esito;
    // Both copies share this transaction: if the products go in and a list row then fails, the
    // products are undone too and both flags become false. For the main list the second copy is
    // skipped and secondario stays true.
    db::Transaction tx(principale);
    EsitoCopia passo = TrasferisciPrincipale(principale, lavoro, campi, avanza);
    if (!passo.problema && !listinoPrincipale) {
        const EsitoCopia righe = TrasferisciSecondario(principale, lavoro, campi, avanza);
        // Nothing staged for the list: told, while the products stand.
        esito.secondario = righe.copiate > 0 && !righe.problema;
        passo.problema = righe.problema;
    }
    if (passo.problema) {
        tx.rollback();
        esito.principale = esito.secondario = false;
        esito.problema = passo.problema;
        return esito;
    }
    tx.commit();
    return esito;
}

}  // namespace ordivo::exchange
