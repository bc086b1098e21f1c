// The client import: fields, analysis and transfer.
#include "exchange/spreadsheet/ImpcliExcelLogic.h"

#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/sheet/Worksheet.h"

namespace ordivo::exchange {

namespace {

const QString kClienti = QStringLiteral("CLIENTI");
const QString kCercaCodice = QStringLiteral("SELECT CODICE FROM CLIENTI WHERE CODICE=?");

QString senzaBlanchiFinali(QString testo) {
    qsizetype n = testo.size();
    while (n > 0 && testo.at(n - 1) == u' ') --n;
    testo.truncate(n);
    return testo;
}

// One row of the sheet: its judgement and what the sheet and the counters are told.
void analizzaRiga(const DatiAnalisi& dati, int r, db::Database& principale,
                  db::Recordset& lavoro, Contatori& c) {
    const sheet::Cell& cellaCodice = dati.cella(r, dati.campi[1].ColonnaExcel);
    if (cellaCodice.type == sheet::CellType::Error) {
        ++c[ConProblemi];
        dati.scriviEsito(r, QStringLiteral("E"),
                         QStringLiteral("Codice cliente illeggibile: ") +
                             cellaCodice.value.toString());
        return;
    }
    const QString codice = sheet::cellText(cellaCodice);
    if (codice.trimmed().isEmpty()) {
        ++c[Scartate];
        dati.scriviEsito(r, QStringLiteral("S"), QStringLiteral("Codice cliente non valido"));
        return;
    }
    // Looked up as it is staged, so the judgement tells what the transfer will do; only whether
    // the code is there is read, not the client's row.
    const bool esiste = !principale
                             .openRecordset(kCercaCodice, db::RecordsetType::ForwardOnly,
                                            {senzaBlanchiFinali(codice)})
                             .eof();
    RigaLavoro riga(lavoro);
    riga.impostaValore(QStringLiteral("INATTIVO"), 0);
    bool codiceRifiutato = false;
    for (size_t k = 1; k < dati.campi.size(); ++k) {
        const CampoCollegato& campo = dati.campi[k];
        const QString valore = campo.ColonnaExcel == 0
                                   ? campo.ValoreFisso
                                   : senzaBlanchiFinali(dati.testo(r, campo.ColonnaExcel));
        if (!riga.imposta(campo.NomeCampo, valore) && k == 1) codiceRifiutato = true;
    }
    // A client must not reach CLIENTI without its code.
    if (codiceRifiutato)
        riga.annulla();
    else
        riga.salva();
    esitoStaging(dati, r, riga.errore(), riga.messaggio(), esiste, c);
}

}  // namespace

const QStringList& campiClienti() {
    static const QStringList kCampi{
        "CODICE", "RAGSOC",   "INDIR",  "LOC",   "CAP",          "PROV",    "INDIR_L", "LOC_L",
        "CAP_L",  "CFISC",    "PIVA",   "DENOMINAZIONE", "TEL_UF", "FAX",  "PORT",    "EMAIL",
        "PEC",    "CATEG",    "ZONA",   "STATO", "INSEGNA",      "ESITO",   "DATA_1",  "AGENZIA",
        "NOTE",   "URL_WEB",  "BANCA",  "IBAN",  "ADDETTI",      "COD_DEST"};
    return kCampi;
}

void PreparaListeCampiClienti(LinkModel& links, db::Database& principale) {
    const bool tessile = settings::ParametriIni.SettoreTessile;
    for (const QString& campo : campiClienti())
        links.AggiungiCampoLista(0, principale, kClienti, campo, tessile);
}

Contatori AnalisiClienti(const DatiAnalisi& dati, db::Database& principale,
                         db::Database& lavoro, const AvanzamentoAnalisi& avanza) {
    if (dati.campi.size() < 2 || !dati.foglio || dati.area.isEmpty()) return {};
    lavoro.execute(QStringLiteral("DELETE * FROM CLIENTI"));
    db::Recordset rl = lavoro.openRecordset(kClienti, db::RecordsetType::Table);
    return analizzaRighe(dati, lavoro, avanza,
                         [&](int r, Contatori& c) { analizzaRiga(dati, r, principale, rl, c); });
}

EsitoTrasferimentoClienti TrasferisciClienti(db::Database& principale, db::Database& lavoro,
                                             const std::vector<CampoCollegato>& campi,
                                             const std::function<void(int, int)>& avanza) {
    EsitoTrasferimentoClienti esito;
    db::Transaction tx(principale);
    const EsitoCopia copia =
        copiaRighe(lavoro, principale, kClienti, QStringLiteral("CLICOD"),
                   {QStringLiteral("CODICE")},
                   QStringList{QStringLiteral("INATTIVO")} + campiCollegati(campi), avanza);
    if (copia.problema) {
        tx.rollback();
        esito.ok = false;
        esito.problema = copia.problema;
        return esito;
    }
    tx.commit();
    esito.copiati = copia.copiate;
    return esito;
}

}  // namespace ordivo::exchange
