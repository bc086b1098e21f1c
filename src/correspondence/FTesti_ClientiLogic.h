// The mailing wizard without its window: the pages and the way between them, their title and
// help lines, the recipient count and the e-mail settings it reads at load.
#pragma once

#include <QString>

namespace ordivo::correspondence {

// Delivery kinds, the list index of CmbTipoOp.
enum TipoOperazioneInvio { kInvioFax = 0, kInvioMail = 1, kInvioFile = 2, kInvioStampa = 3 };

// The SMTP password read at load; only the e-mail run reads it. Never shown or logged.
inline QString PasswordSmtp;

// The eight [Parametri] keys of the wizard: a key missing or empty reads as one blank.
struct ImpostazioniMail {
    QString mailMittente;        // EMAIL
    QString serverPostaUscita;   // SMTP
    QString nomeMittente;        // USER
    QString utenteSmtp;          // UT
    QString autenticazioneSmtp;  // AUTENTICAZIONE
    QString portaSmtp;           // PORTASMTP
    QString usaOutlook;          // CHKOUTLOOK
    bool autenticazione() const { return autenticazioneSmtp == u"S"; }
    bool outlook() const { return usaOutlook == u"S"; }
};

// Reads the settings and puts PW into PasswordSmtp.
ImpostazioniMail LeggiImpostazioniMail();

// Title and help line of a page (0 to 6); the help is empty where the page hides it.
QString TitoloPasso(int passo);
QString AiutoPasso(int passo);
bool AiutoVisibile(int passo);

// The page "Avanti" leads to from passo for the kind, before its check; -1: it does nothing.
int PassoSuccessivo(int passo, int tipoOperazione);
// The page "Indietro" leads to; -1: it does nothing.
int PassoPrecedente(int passo, int tipoOperazione);
// The exit button asks "Si desidera uscire ?" everywhere but on pages 0 and 5.
bool UscitaChiedeConferma(int passo);

// "Nessuno" for no recipient, else the count as a plain number.
QString TestoTotaleDestinatari(int totale);

}  // namespace ordivo::correspondence
