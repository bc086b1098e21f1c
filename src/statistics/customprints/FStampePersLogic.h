// Custom print layouts and packages as file work: the four replaceable order and offer layouts
// for all firms or one, and the package slots __PERS_1 to __PERS_20, all below CartellaBase.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::statistics {

struct StampaSostituibile {
    const char* testo;
    const char* file;
};
inline constexpr std::array<StampaSostituibile, 4> kStampeSostituibili{{
    {"Stampa Ordine", "staord.rpt"},
    {"Stampa Ordine [Taglie & Colori]", "staorTc1.rpt"},
    {"Stampa Ordine [Settore Tessuti]", "staordtess.rpt"},
    {"Stampa Offerta", "staoff1.rpt"},
}};

inline constexpr int kSlotPacchetti = 20;

// Stampe_Personalizzate in the program folder (found without regard to case).
QString CartellaBase();
// The layouts' folder: the base, or the firm's sub-folder named by its trimmed code.
QString CartellaStampe(const QString& base, const std::optional<QString>& ditta);
// The file of that name in the folder, found without regard to case.
QString FileInCartella(const QString& cartella, const QString& file);
bool StampaAttiva(const QString& cartellaStampe, const QString& file);

QString CartellaSlot(const QString& base, int n);
// The first slot without a folder, 0 when all are taken.
int PrimoSlotLibero(const QString& base);

// The package's name when the folder holds config.ini with [PARAMETRI] DESCRIZIONE and ui.exe.
std::optional<QString> DescrizionePacchetto(const QString& cartella);

// Deletes the folder and all it holds, only when it lies inside the base folder; links are
// removed as links, read-only files lose that mode first. False (nothing or part deleted) when
// the folder is outside or could not be removed.
bool CancellaCartella(const QString& base, const QString& cartella);

// ControllaCartella: a valid slot gives its name; an invalid one is deleted without asking
// when noPrompt, else after the question (kept on No).
std::optional<QString> ControllaCartella(const QString& base, const QString& cartella,
                                         bool noPrompt, ui::Prompter& prompter);

struct Pacchetto {
    QString descrizione;
    QString cartella;
};
// The valid slots in slot order; corrupt ones asked about as ControllaCartella does.
QList<Pacchetto> ElencoPacchetti(const QString& base, ui::Prompter& prompter);

// Extracts every entry into the slot folder; an entry whose name is absolute, holds a ".."
// part or is a link refuses the whole archive. The error text on failure.
std::optional<QString> EstraiPacchetto(const QString& archivio, const QString& cartella);

enum class EsitoPacchetto { Installato, SlotEsauriti, Corrotto };
struct Installazione {
    EsitoPacchetto esito = EsitoPacchetto::Corrotto;
    Pacchetto pacchetto;
    QString errore;  // the last error, for the corrupt package's message
};
// Installs into the first free slot; a corrupt package's slot is removed.
Installazione InstallaPacchetto(const QString& base, const QString& archivio);

enum class EsitoImportazione { Importata, Coincidenti, Annullata, Fallita };
// Copies the chosen file over the layout: refused when it is the very file written (compared
// without regard to case), asked before replacing, copied to a temporary name and renamed over
// the old copy so a failure keeps it. errore holds the failure's description.
EsitoImportazione ImportaStampa(const QString& sorgente, const QString& cartellaStampe,
                                const StampaSostituibile& stampa, ui::Prompter& prompter,
                                QString& errore);

inline constexpr char kMsgCoincidenti[] = "File non valido! - (sorgente e destinazione coincidenti).";
inline constexpr char kMsgLimitePacchetti[] =
    "E' stato raggiunto il numero massimo di stampe personalizzate gestibili.";
inline constexpr char kMsgPacchettoCorrotto[] =
    "Il file specificato è corrotto o non contiene una stampa personalizzata valida.";
inline constexpr char kMsgProblemiImportazione[] =
    "Attenzione !!! Problemi nell'importazione del file: ";

}  // namespace ordivo::statistics
