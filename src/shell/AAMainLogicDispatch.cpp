// Toolbar keys, their refusals, and the commands behind the calculator, manual and help keys.
#include "shell/AAMainLogicDispatch.h"

#include "platform/ui/Prompter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ordivo::shell {

namespace {

// The array order is the order of the buttons on the toolbar. Each key must be unique, since the
// lookup stops at the first match, and it also becomes the object name of the button's action.
// Where azione equals a menu entry's name, AAMainMenu gives that entry the button's icon. The
// table lives as long as the program, so the span and pointers handed out below stay valid.
const ToolbarButton kToolbar1[] = {
    {"Clienti", "Clienti", "Clienti", "Aggiungi", Rifiuto::Mai},
    {"Ditte", "Ditte Mandanti", "Ditte mandanti", "Aggiung", Rifiuto::UtenteLimitato},
    {"Agenti", "Agenti", "Agenti", "MnAgenti", Rifiuto::ModalitaRistretta},
    {"Svolgere", "AttSvolgere0", "Attività da svolgere", "AttSvolgere0", Rifiuto::Mai},
    {"Svolto", "AttSvolgere1", "Attività svolte", "AttSvolgere1", Rifiuto::Mai},
    {"Scadenze", "AttSvolgere2", "Scadenze da saldare", "AttSvolgere2", Rifiuto::Mai},
    {"Insoluti", "AttSvolgere3", "Insoluti", "AttSvolgere3", Rifiuto::Mai},
    {"Agenda", "Agenda_Calendario", "Agenda/Calendario", "Agenda_Calendario", Rifiuto::Mai},
    {"Note", "BloccoNote", "Blocco Note", "BloccoNote", Rifiuto::Mai},
    {"Calcola", "Calcolatrice", "Calcolatrice", "calc", Rifiuto::Mai},
    {"Parametri", "Param", "Preferenze e parametri generali", "Param", Rifiuto::UtenteLimitato},
    {"Accesso", "Password", "Password di accesso", "pswd2", Rifiuto::LimitatoOAmmRidotto},
    {"Path", "Area lavoro", "Area di lavoro - Directory archivi", "dirchange",
     Rifiuto::UtenteLimitato},
    {"Aggiorna", "Internet", "Aggiornamento", "Internet", Rifiuto::ModalitaRistretta},
    {"Copie", "Copie", "Salva archivi", "MnCopieArchivi(0)", Rifiuto::UtenteLimitato},
    // The reset window opens modeless from here, as from its menu entry.
    {"Reset", "Reset", "Reset file di stampe", "resprint", Rifiuto::Mai},
    {"Help", "Help", "Help", "Help", Rifiuto::Mai},
    {"Exit", "Esci", "Exit", "Exit", Rifiuto::Mai},
};

}  // namespace

std::span<const ToolbarButton> pulsantiToolbar1()
{
    return kToolbar1;
}

const ToolbarButton* pulsanteToolbar(const QString& key)
{
    for (const ToolbarButton& button : kToolbar1) {
        // The comparison is exact: "Esci" finds the last button, while "esci" or the caption
        // "Exit" falls through to nullptr.
        if (key == QString::fromUtf8(button.key))
            return &button;
    }
    return nullptr;
}

// Only answers the question from the button's rule and the login flags; showing a refusal is left
// to the caller.
bool tastoRifiutato(const ToolbarButton& button, const common::LoginState& login)
{
    switch (button.rifiuto) {
    case Rifiuto::Mai:
        return false;
    case Rifiuto::UtenteLimitato:
        return login.UtenteLimitato;
    // Both flags are needed: a limited user outside restricted mode is refused "Ditte" but still
    // gets "Agenti", and restricted mode alone turns nobody away.
    case Rifiuto::ModalitaRistretta:
        return login.UtenteLimitato && login.ModalitaRistretta;
    case Rifiuto::LimitatoOAmmRidotto:
        return login.UtenteLimitato || login.AmministratoreRidotto;
    }
    // Reached only by a value with no case above, so a new enumerator lets everyone through until
    // it gets its own case.
    return false;
}

void AvvisoFiltroAgente(const common::LoginState& login, ui::Prompter& prompter)
{
    if (!login.UtenteLimitato)
        return;
    prompter.msgBox(QStringLiteral("Sarà possibile visualizzare solo i documenti relativi "
                                   "all'agente corrente \rtramite un filtro implicitamente "
                                   "definito."),
                    ui::vbInformation);
}

bool programmaInstallato(const QString& programma)
{
    return !QStandardPaths::findExecutable(programma).isEmpty();
}

// A setting with words in it is taken as it stands, without asking presente: "kcalc --foo" gives
// program kcalc and the argument --foo, installed or not.
ComandoProgramma comandoCalcolatrice(const QString& impostazione,
                                     const std::function<bool(const QString&)>& presente)
{
    QStringList words = QProcess::splitCommand(impostazione.trimmed());
    for (const char* candidate : kCalcolatriciComuni) {
        // A filled list means the setting or an earlier candidate has already decided, so presente
        // is not called again.
        if (!words.isEmpty())
            break;
        if (presente(QString::fromLatin1(candidate)))
            words << QString::fromLatin1(candidate);
    }
    // Guarantees at least one word, which takeFirst below requires.
    if (words.isEmpty())
        words << QString::fromLatin1(kCalcolatricePredefinita);
    ComandoProgramma comando;
    // takeFirst also removes the program from the list, so what remains is exactly its arguments.
    comando.programma = words.takeFirst();
    comando.argomenti = words;
    // xcalc titles its window in English unless told otherwise; a line of the user's stays.
    if (comando.argomenti.isEmpty() && QFileInfo(comando.programma).fileName() == u"xcalc")
        comando.argomenti = {QStringLiteral("-title"), QStringLiteral("Calcolatrice")};
    return comando;
}

QString messaggioCalcolatrice(const ComandoProgramma& comando)
{
    return QStringLiteral("Impossibile avviare la calcolatrice \"") + comando.programma
        + QStringLiteral("\".\rIndicare il programma da usare nella chiave ")
        + QLatin1String(kChiaveCalcolatrice)
        + QStringLiteral(" della sezione Parametri di ordivo.ini.");
}

QString indirizzoGuide(const QString& sito)
{
    QString base = sito.trimmed();
    if (base.isEmpty())
        base = QString::fromLatin1(kSitoWebPredefinito);
    // Added only when missing, so a site stored with or without its final slash yields the same
    // address.
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + QStringLiteral("guide-tecniche/");
}

}  // namespace ordivo::shell
