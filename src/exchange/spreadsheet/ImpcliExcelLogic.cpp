// The client import: fields, analysis and transfer.
#include "exchange/spreadsheet/ImpcliExcelLogic.h"

#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "common/BlockLookup.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/sheet/Worksheet.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace ordivo::exchange {

namespace {

const QString kClienti = QStringLiteral("CLIENTI");

QString senzaBlanchiFinali(QString testo) {
    qsizetype n = testo.size();
    while (n > 0 && testo.at(n - 1) == u' ') --n;
    testo.truncate(n);
    return testo;
}

// The row's client code as it is staged; none where the row is refused before any lookup.
std::optional<QString> codiceDellaRiga(const DatiAnalisi& dati, int r) {
    const sheet::Cell& cella = dati.cella(r, dati.campi[1].ColonnaExcel);
    if (cella.type == sheet::CellType::Error) return std::nullopt;
    const QString codice = sheet::cellText(cella);
    if (codice.trimmed().isEmpty()) return std::nullopt;
    return senzaBlanchiFinali(codice);
}

// Whether the codes of the sheet are clients already, asked for a block of rows in one
// statement: a statement per row takes and lets go of the archive's lock every time.
class CodiciNoti {
public:
    CodiciNoti(const DatiAnalisi& dati, db::Database& principale)
        : m_dati(dati),
          m_ricerca(principale, {}, QStringLiteral("FROM CLIENTI WHERE CODICE=?"), 1) {}

    bool esiste(int r) {
        if (r < m_primo || r >= m_primo + kBlocco) leggi(r);
        return m_trovati[size_t(r - m_primo)];
    }

private:
    static constexpr int kBlocco = common::BlockLookup::kBlock;

    void leggi(int primo) {
        m_primo = primo;
        m_trovati.assign(kBlocco, false);
        std::vector<QVariantList> codici;
        for (int i = 0; i < kBlocco; ++i) {
            const int r = primo + i;
            const auto codice = r <= m_dati.righe() ? codiceDellaRiga(m_dati, r) : std::nullopt;
            codici.push_back({codice ? QVariant(*codice) : QVariant()});  // Null matches no code
        }
        m_ricerca.run(codici,
                      [this](int i, const db::Recordset&) { m_trovati[size_t(i)] = true; });
    }

    const DatiAnalisi& m_dati;
    common::BlockLookup m_ricerca;
    int m_primo = -kBlocco;  // no block read yet
    std::vector<bool> m_trovati;
};

// One row of the sheet: its judgement and what the sheet and the counters are told.
// indici: each linked field's index in the work table, as indices of dati.campi.
void analizzaRiga(const DatiAnalisi& dati, const std::vector<int>& indici, int r,
                  CodiciNoti& noti, db::Recordset& lavoro, Contatori& c) {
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
    const bool esiste = noti.esiste(r);
    RigaLavoro riga(lavoro);
    riga.impostaValore(QStringLiteral("INATTIVO"), 0);
    bool codiceRifiutato = false;
    for (size_t k = 1; k < dati.campi.size(); ++k) {
        const CampoCollegato& campo = dati.campi[k];
        const QString valore = campo.ColonnaExcel == 0
                                   ? campo.ValoreFisso
                                   : senzaBlanchiFinali(dati.testo(r, campo.ColonnaExcel));
        if (!riga.imposta(indici[k], campo.NomeCampo, valore) && k == 1) codiceRifiutato = true;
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
    CodiciNoti noti(dati, principale);
    std::vector<int> indici(dati.campi.size(), -1);
    for (size_t k = 1; k < dati.campi.size(); ++k)
        indici[k] = rl.fieldIndex(dati.campi[k].NomeCampo);
    return analizzaRighe(dati, lavoro, avanza, [&](int r, Contatori& c) {
        analizzaRiga(dati, indici, r, noti, rl, c);
    });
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
