// What the client and price-list analyses share: reading the chosen range, staging a row in a
// work table of the scratch database field by field, the pace of the progress, and copying
// the staged rows into the main tables.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogic.h"
#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "common/ValoreCampo.h"

#include "platform/db/Field.h"
#include "platform/db/Forward.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ordivo::sheet {
struct Cell;
class Worksheet;
}  // namespace ordivo::sheet

namespace ordivo::exchange {

// What an analysis reads: the sheet, its range, the header flag, the result column (from 1)
// and the link table (index 0 unused).
struct DatiAnalisi {
    sheet::Worksheet* foglio = nullptr;
    SheetArea area;
    bool intestazioni = false;
    int colonnaRisultati = 1;
    std::vector<CampoCollegato> campi;

    int righe() const;                   // the range's rows
    int primaRiga() const { return intestazioni ? 2 : 1; }
    // Row r and column c from 1 within the range.
    const sheet::Cell& cella(int r, int c) const;
    QString testo(int r, int c) const;
    // The sheet row (from 1) of the range's row r.
    int rigaFoglio(int r) const;
    void scriviEsito(int r, const QString& tipo, const QString& messaggio) const;
};

// The per-user scratch database that holds the work tables.
db::Database apriDatabaseLavoro();

// The window's part in an analysis: after row r it shows the counters and lets the window work,
// telling whether the user asked to stop; then, with the rows staged so far written, it asks
// whether to stop indeed (true ends the analysis).
struct AvanzamentoAnalisi {
    std::function<bool(int r, const Contatori& contatori)> mostra;
    std::function<bool()> confermaStop;
};

// Calls the progress at most every 50 ms, and always after the last row, so a long sheet is not
// slowed by repaints while "Annulla" still answers. The rows are staged in one transaction,
// written before the question about a stop: no question waits inside a transaction.
class Cadenza {
public:
    Cadenza(db::Database& lavoro, AvanzamentoAnalisi avanza);
    ~Cadenza();
    // False when the analysis is to end.
    bool dopoRiga(int r, bool ultima, const Contatori& contatori);

private:
    db::Database& m_lavoro;
    AvanzamentoAnalisi m_avanza;
    QElapsedTimer m_t;
    std::unique_ptr<db::Transaction> m_lotto;
};

// The counters by name, in the order of the labels.
enum Contatore { Analizzate, Aggiunte, Modificate, Scartate, ConProblemi };

// Runs analizza over every data row of the range, keeping "Righe analizzate" the sum of the
// other counters and pacing the progress; ends early on a stop. The counters.
Contatori analizzaRighe(const DatiAnalisi& dati, db::Database& lavoro,
                        const AvanzamentoAnalisi& avanza,
                        const std::function<void(int r, Contatori& c)>& analizza);
// The outcome of a staged row: "E" with its messages, else "Modificato" or "Aggiunto".
void esitoStaging(const DatiAnalisi& dati, int r, bool errore, const QString& messaggio,
                  bool esiste, Contatori& c);

using common::valoreDaCella;
using common::valoreDaTesto;

// One row being staged: refused values and a failed save are told in its message, each line
// ending with a carriage return.
class RigaLavoro {
public:
    explicit RigaLavoro(db::Recordset& lavoro);
    // Sets the field (the value converted by the field's type); false, and the conversion line,
    // when the field refuses it or the table lacks it.
    bool imposta(const QString& campo, const QString& testo);
    // The same, the field's index in the work table (-1: none) found once for all the rows.
    bool imposta(int indice, const QString& campo, const QString& testo);
    bool impostaValore(const QString& campo, const QVariant& valore);
    bool impostaCella(const QString& campo, const sheet::Cell& cella);
    // Tells the field refused without writing it.
    void rifiuta(const QString& campo);
    // Saves the row; false, and the insert line, when it cannot be saved (nothing staged).
    bool salva();
    void annulla();

    bool errore() const { return m_errore; }
    const QString& messaggio() const { return m_messaggio; }
    // The database's words for the last error met.
    const QString& ultimoErrore() const { return m_ultimo; }

private:
    // Runs a write of the field; false, and the field told as refused, when it throws.
    template <typename Scrittura>
    bool scrivi(const QString& campo, Scrittura&& scrittura);

    db::Recordset& m_rs;
    QString m_messaggio;
    QString m_ultimo;
    bool m_errore = false;
};

QString rigaConversione(const QString& campo);

// A transfer that stopped: the row (its key) and the field it failed on, and why.
struct ProblemaTrasferimento {
    QString chiave;
    QString campo;  // empty when the row itself could not be saved
    QString descrizione;
    QString testo() const;
};

struct EsitoCopia {
    int copiate = 0;
    std::optional<ProblemaTrasferimento> problema;
};

// Copies every row of the work table into the main table of that name, found by its index on
// chiavi: an existing row is edited, a missing one added. Only the fields the analysis staged
// (campi, the keys among them) are copied, and only where not Null: a yes/no field is never
// Null, so one the sheet did not bring must not reach the stored row. LASTUPDATE becomes now
// where the main table has it and the row carries none. The caller holds the transaction and
// undoes it on a problem, which ends the copy.
EsitoCopia copiaRighe(db::Database& lavoro, db::Database& principale, const QString& tabella,
                      const QString& indice, const QStringList& chiavi, const QStringList& campi,
                      const std::function<void(int fatte, int totale)>& avanza);
// The names of the link table's fields (index 0 unused), of the product fields (false) or the
// price-list row fields (true); every field for clients.
QStringList campiCollegati(const std::vector<CampoCollegato>& campi,
                           std::optional<bool> listino = std::nullopt);

}  // namespace ordivo::exchange
