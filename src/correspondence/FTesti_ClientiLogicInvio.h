// The runs of a mailing over its recipient list, without the send page: the window hands in its
// options as plain data and follows the run through the callbacks.
#pragma once

#include "sending/FFaxingXPLogic.h"

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace ordivo::ui {
class Prompter;
}
namespace ordivo::fax {
class FaxSender;
}

namespace ordivo::correspondence {

// The template of the run: its file in the template folder and its kind (TipoModello).
struct ModelloInvio {
    QString file;
    int tipo = -1;
};

// How a run shows its progress and learns that "Annulla invio fax" was pressed.
struct AndamentoInvio {
    std::function<void(int k)> avanzamento;  // before the k-th recipient, from 1
    std::function<bool()> fermato;           // after each recipient: true once a stop was asked
};

// The file page's options: folder, base name and naming (0 code, 1 company name, 2 progressive).
struct OpzioniFile {
    QString cartella;
    QString base;
    int nome = 2;
};

// The name a recipient's file gets (without extension); characters a file name cannot hold
// (separators, "..") become "_", so a file never lands outside the folder.
QString NomeFileDestinatario(const OpzioniFile& opzioni, const QString& codice,
                             const QString& ragioneSociale, int progressivo);

// The file names given in one run. Renaming may give two different names one file name: the
// later one gets " (2)", " (3)"... so it never replaces the other's file. The same name again
// gets the file it had (the recipients sharing a code share one file, the last one's).
class NomiFileRun {
public:
    // The file name (without extension) for the recipient's name nome, as the option builds
    // it before renaming.
    QString assegna(const QString& nome);

private:
    QHash<QString, QString> m_perNome;
    QSet<QString> m_usati;
};

// The run's own folder for its documents, PathLocale/faxing/invio_testi (radice replaces
// PathLocale/faxing), emptied: no document of an earlier run is ever handed on. Throws
// ordivo::Error 75 when it cannot be emptied.
QString PreparaCartellaRun(const QString& radice = {});

// The folder of recipient k's document inside the run's folder ("000001" for the first).
QString CartellaDestinatario(const QString& cartellaRun, int k);

// How a walk over the recipients ended.
enum class EsitoRun { Completo, Interrotto, Fallito };

// The walk every run makes: a Word template merged from its preparation (a failed one ends the
// walk, its message shown), then for each recipient from the first: progress, the recipient's
// document made as base in a folder of its own under cartellaRun, handed to consegna with its
// number k, then the stop question once a stop was asked (Yes ends, No goes on). An error
// making a document or thrown by consegna is shown and ends the walk.
EsitoRun PercorriDestinatari(ui::Prompter& prompter, db::Recordset& destinatari,
                             db::Database& main, const ModelloInvio& modello,
                             const QString& cartellaRun, const QString& base,
                             const AndamentoInvio& andamento, const QString& domandaStop,
                             const std::function<void(const QString& documento, int k)>& consegna);

// "Creazione file nella cartella": each recipient's document copied into the chosen folder.
// The closing question offers to open the folder through the desktop. False when the run was
// stopped or a copy failed (its message shown).
bool EseguiCreazioneFile(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                         const ModelloInvio& modello, const QString& cartellaRun,
                         const OpzioniFile& opzioni, const AndamentoInvio& andamento);

// "Invio fax": each recipient's document turned into PDF and handed to sender with the row's
// FAX and RAGIONE_SOCIALE, the sender, schedule (at a time already past: tomorrow) and cover
// page of opzioni, priority high. A refusal is shown with the recipient's name and the run goes
// on. The closing question offers the fax queue as the fax window does. False when stopped or
// ended by an error.
bool EseguiInvioFax(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                    const ModelloInvio& modello, const QString& cartellaRun,
                    const sending::OpzioniFax& opzioni, fax::FaxSender& sender,
                    const AndamentoInvio& andamento,
                    const QDateTime& adesso = QDateTime::currentDateTime());

// "Stampa": each recipient's document handed to stampante (empty: the default printer) through
// stampa, which answers only once it is spooled (empty text) or why not; a refused document is
// not reported, as a refused shell print was not. False when stopped or ended by an error.
using StampaDocumentoFn = std::function<QString(const QString& documento, const QString& stampante)>;
bool EseguiStampa(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                  const ModelloInvio& modello, const QString& cartellaRun,
                  const QString& stampante, const AndamentoInvio& andamento,
                  const StampaDocumentoFn& stampa = {});

}  // namespace ordivo::correspondence
