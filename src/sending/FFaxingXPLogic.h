// The fax window's batch without its widgets: rows and their check, the time box, the moment
// a scheduled fax leaves, the recipients check, the hand-over to the fax layer and the files
// the window clears when it closes.
#pragma once

#include "platform/db/Database.h"
#include "platform/fax/FaxSender.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::sending {

// One fax of the batch; stato "S" ready, "P" problem, empty before its first check.
struct FaxRiga {
    QString descrizione;
    QString numero;  // as passed or typed
    QString file;    // full path of the document
    QString stato;
};

// The batch: room for as many faxes as announced, and more when a caller adds more.
class FaxBatch {
public:
    void Inizializza(int nmFax);
    void Aggiungi(const QString& descr, const QString& nmFax, const QString& nmFile);
    std::vector<FaxRiga>& righe() { return m_righe; }
    const std::vector<FaxRiga>& righe() const { return m_righe; }
    int annunciati() const { return m_annunciati; }

private:
    std::vector<FaxRiga> m_righe;
    int m_annunciati = 0;
};

// Ready when the number is not empty and the file exists.
void VerificaFax(FaxRiga& riga);
// The description a row takes from its box: trimmed, "?" when blank.
QString DescrizioneDaCasella(const QString& testo);

// The time box as it reads after leaving it ("930" -> "09:30", "" -> now's hour and minute).
QString NormalizzaOraInvio(const QString& testo, const QTime& adesso);
// Today at t, or tomorrow at t when t is earlier than now (seconds counted).
QDateTime MomentoInvio(const QTime& t, const QDateTime& adesso);

// The schedule list's items.
enum class PianificazioneFax { Adesso = 0, TariffazioneRidotta = 1, Alle = 2 };

struct OpzioniFax {
    std::optional<fax::FaxSenderData> mittente;  // nothing: the service's default sender
    PianificazioneFax pianificazione = PianificazioneFax::Adesso;
    QTime ora;              // with Alle
    QString frontespizio;   // empty: no cover page
};

// The sender boxes from the first AGENZIA row (address: IND, CRLF, CAP LOC PR; IDST = FAX).
fax::FaxSenderData CaricaDatiMittente(db::Database& db);

// False when nothing is to be sent: no ready row, or the user declined sending only some.
bool ControllaDestinatari(const std::vector<FaxRiga>& righe, ui::Prompter& prompter);

// The job for one row.
fax::FaxJob LavoroFax(const FaxRiga& riga, const OpzioniFax& opzioni, const QDateTime& adesso);

// Hands every ready row to sender, in order; progress(position, rows) before each. A refusal
// is told for its row and the next follows. Returns how many were handed over.
int TrasmettiFax(const std::vector<FaxRiga>& righe, const OpzioniFax& opzioni,
                 fax::FaxSender& sender, ui::Prompter& prompter, const QDateTime& adesso,
                 const std::function<void(int, int)>& progress = {});

// The per-user fax folder: PathLocale/faxing.
QString CartellaFax();
// Deletes the batch's files that lie in folder; other files there are left alone.
void EliminaFileBatch(const std::vector<FaxRiga>& righe, const QString& folder);

// The closing question of a fax hand-over, asked only when the installation names where the
// queue is followed (a viewer program or the spool folder); Yes opens it.
void ApriCodaFax(ui::Prompter& prompter, const QString& domanda);

}  // namespace ordivo::sending
