// Sending the listed linked documents to their recipients (client, firm, agent) by e-mail or
// fax; no widgets here, the fax window and the stop button reached through the caller.
#pragma once

#include "correspondence/FLinkDocumentiLogicParametri.h"
#include "correspondence/FLinkDocumentiLogicRecord.h"

#include "platform/db/Forward.h"
#include "platform/mail/SmtpSettings.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ordivo::ui { class Prompter; }
namespace ordivo::sending { class clsOutLookWrapper; }

namespace ordivo::correspondence {

enum TipoInvio { InvioEmail = 0, InvioFax = 1 };

// What the send panel holds when the run starts.
struct OpzioniInvioDocumenti {
    int tipoInvio = InvioEmail;
    bool oggettoDaTitolo = true;       // chkLockMail(0)
    bool corpoDaDocumento = false;     // chkLockMail(1)
    QString oggetto, corpo;            // txtMail(0), txtMail(1)
    bool contattoPredefinito = false;  // chkMailCnt
    std::optional<int> slotParametro;  // 1..6: "Dopo l'invio imposta il parametro"
    QString valoreParametro;
};

// The fax window as the run fills it.
struct CanaleFax {
    std::function<bool(ui::Prompter&)> TestInstallazione;
    std::function<void(int)> Inizializza;
    std::function<void(const QString& descr, const QString& numero, const QString& file)> Aggiungi;
    std::function<void()> Mostra;
};

struct AmbienteInvioDocumenti {
    db::Database* db = nullptr;
    ui::Prompter* prompter = nullptr;
    CanaleFax fax;
    // The mail server of EMAIL_CLIENT 1; empty: the program's settings.
    std::function<mail::SmtpSettings()> smtp;
    // After each document: lets pending window events run; false once the user stopped.
    std::function<bool()> prosegui;
    // Documents done so far, after each one.
    std::function<void(int fatti, int totale)> avanzamento;
};

struct EsitoInvioDocumenti {
    bool avviato = false;     // past the checks that end a run before it starts
    bool interrotto = false;  // stopped by the user
    bool errore = false;      // ended by an unexpected error (already shown)
    int falliti = 0;          // recipients that got nothing
};

// The run over documenti, in order; every message is shown through the prompter, except
// the closing one (MessaggioFineInvio).
EsitoInvioDocumenti InviaDocumenti(const QList<DocumentoCollegato>& documenti,
                                   const OpzioniInvioDocumenti& opzioni,
                                   AmbienteInvioDocumenti& ambiente);

// "Invio documenti completato.", with how many recipients got nothing.
QString MessaggioFineInvio(const EsitoInvioDocumenti& esito);

// The e-mail address of the owner's default contact (tipo "C" client, "D" firm); empty when
// there is none or it has no address.
QString EmailContattoPredefinito(db::Database& db, const QString& tipo, const QString& codice);

// One mail: EMAIL_CLIENT 0 or 2 hands it to the desktop's mail program, 1 sends it through
// the wrapper. False when the address is not valid or the mail could not be handed over;
// errore then tells why when the layer said so.
bool InviaMailDocumento(int clientEmail, const QString& indirizzo, const QString& oggetto,
                        const QString& corpo, sending::clsOutLookWrapper* wrapper,
                        const QString& percorso, const QString& nomeFile, QString& errore);

// The slot (1..6) of the defined parameter named nome; nothing when none has that name.
std::optional<int> SlotParametro(const NomiParametri& nomi, const QString& nome);

// The explanation a locked subject (0) or body (1) box shows instead of its text.
QString TestoBloccoMail(int indice);

}  // namespace ordivo::correspondence
