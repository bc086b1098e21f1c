// The fax batch: checks, time and schedule, sending through the fax layer, clearing its files.
#include "FFaxingXPLogic.h"

#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>

namespace ordivo::sending {

// Holds the rows of a fax batch and carries them from entry to delivery. Aggiungi gathers the
// rows, VerificaFax marks them "S" or "P", and ControllaDestinatari and TrasmettiFax then go by
// that mark, both leaving out the "P" rows; the check therefore has to run first. LavoroFax joins
// one row with the options shared by the whole batch, and the job goes to the sender passed in.
// The current time and the prompter also come from the caller.
void FaxBatch::Inizializza(int nmFax)
{
    m_righe.clear();
    // A negative count becomes 0 here, because the size_t cast in reserve would turn -1 into an
    // enormous size.
    m_annunciati = std::max(0, nmFax);
    m_righe.reserve(size_t(m_annunciati));
}

void FaxBatch::Aggiungi(const QString& descr, const QString& nmFax, const QString& nmFile)
{
    // A caller may add more than it announced (a run with many client copies): the batch grows.
    m_righe.push_back({descr, nmFax, nmFile, QString()});
}

void VerificaFax(FaxRiga& riga)
{
    // isFile() is false for a folder and for an empty path too. The state is worked out afresh at
    // each call, so a "P" row turns to "S" once its number is typed and it is checked again.
    const bool pronta = !riga.numero.isEmpty() && QFileInfo(riga.file).isFile();
    riga.stato = pronta ? QStringLiteral("S") : QStringLiteral("P");
}

QString DescrizioneDaCasella(const QString& testo)
{
    const QString t = testo.trimmed();
    return t.isEmpty() ? QStringLiteral("?") : t;
}

QString NormalizzaOraInvio(const QString& testo, const QTime& adesso)
{
    // The length decides how the digits are split: "9" gives 09:00, "930" gives 9 and 30, "0930"
    // and "09:30" both use the first two and last two characters, so a separator in the middle is
    // not read.
    const QString t = testo.trimmed();
    auto valore = [](const QString& s) { return int(vb::Val(s)); };
    int ore = 0, minuti = 0;
    if (t.isEmpty()) {
        ore = adesso.hour();
        minuti = adesso.minute();
    } else if (t.size() <= 2) {
        ore = valore(t);
    } else if (t.size() == 3) {
        ore = valore(t.left(1));
        minuti = valore(t.right(2));
    } else {
        ore = valore(t.left(2));
        minuti = valore(t.right(2));
    }
    // Out-of-range parts are pulled to the nearest limit, not refused: "2575" splits into 25 and
    // 75 and reads "23:59".
    ore = std::clamp(ore, 0, 23);
    minuti = std::clamp(minuti, 0, 59);
    return QStringLiteral("%1:%2").arg(ore, 2, 10, QChar('0')).arg(minuti, 2, 10, QChar('0'));
}

QDateTime MomentoInvio(const QTime& t, const QDateTime& adesso)
{
    QDateTime m(adesso.date(), t);
    // The comparison is strict, so a time equal to now stays today. With now at 14:00:20, 14:00
    // goes to tomorrow and 14:01 stays today.
    if (t < adesso.time())
        m = m.addDays(1);
    return m;
}

fax::FaxSenderData CaricaDatiMittente(db::Database& db)
{
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA"),
                                        db::RecordsetType::Snapshot);
    fax::FaxSenderData d;
    if (rs.eof())
        return d;
    auto testo = [&](const char* campo) { return rs.value(campo).toString(); };
    d.name = testo("RAG");
    d.address = testo("IND") + "\r\n" + testo("CAP") + " " + testo("LOC") + " " + testo("PR");
    d.phone = testo("TEL");
    d.fax = testo("FAX");
    d.email = testo("EMAIL");
    d.stationId = testo("FAX");
    return d;
}

bool ControllaDestinatari(const std::vector<FaxRiga>& righe, ui::Prompter& prompter)
{
    const auto valide = std::count_if(righe.begin(), righe.end(),
                                      [](const FaxRiga& r) { return r.stato != "P"; });
    // An empty batch also ends here, before the question about sending only some rows.
    if (valide == 0) {
        prompter.msgBox(QStringLiteral("Impossibile inviare fax:\rNessun destinatario valido"),
                        ui::vbInformation);
        return false;
    }
    if (size_t(valide) < righe.size())
        return prompter.msgBox(QStringLiteral("Attenzione esistono dei destinatari non validi "
                                              "verso i quali non verrà inviato nessun fax.\r"
                                              "Proseguire ?"),
                               ui::vbYesNo) == ui::vbYes;
    return true;
}

fax::FaxJob LavoroFax(const FaxRiga& riga, const OpzioniFax& opzioni, const QDateTime& adesso)
{
    fax::FaxJob job{riga.numero, riga.descrizione, riga.file};
    job.sender = opzioni.mittente;
    switch (opzioni.pianificazione) {
    case PianificazioneFax::Adesso: job.schedule = fax::FaxSchedule::Now; break;
    case PianificazioneFax::TariffazioneRidotta:
        job.schedule = fax::FaxSchedule::DiscountPeriod;
        break;
    case PianificazioneFax::Alle:
        job.schedule = fax::FaxSchedule::SpecificTime;
        // Only this case sets a time; the other two leave scheduleTime as the job was built.
        job.scheduleTime = MomentoInvio(opzioni.ora, adesso);
        break;
    }
    job.coverPage = opzioni.frontespizio;
    job.priority = fax::FaxPriority::High;
    return job;
}

int TrasmettiFax(const std::vector<FaxRiga>& righe, const OpzioniFax& opzioni,
                 fax::FaxSender& sender, ui::Prompter& prompter, const QDateTime& adesso,
                 const std::function<void(int, int)>& progress)
{
    int consegnati = 0;
    const int totale = int(righe.size());
    for (int i = 0; i < totale; ++i) {
        // The position counts skipped rows as well: with three rows and the second marked "P", the
        // calls are 1/3, 2/3 and 3/3.
        if (progress)
            progress(i + 1, totale);
        const FaxRiga& r = righe[size_t(i)];
        if (r.stato == "P")
            continue;
        const fax::FaxResult esito = sender.send(LavoroFax(r, opzioni, adesso));
        if (esito.ok)
            ++consegnati;
        else
            prompter.msgBox("Problemi durante invio fax a " + r.descrizione + "\r" + esito.message,
                            ui::vbInformation);
    }
    return consegnati;
}

QString CartellaFax()
{
    return settings::PathLocale + QStringLiteral("/faxing");
}

void EliminaFileBatch(const std::vector<FaxRiga>& righe, const QString& folder)
{
    // canonicalFilePath() is empty when the folder does not exist, and then there is nothing to
    // delete.
    const QString cartella = QFileInfo(folder).canonicalFilePath();
    if (cartella.isEmpty())
        return;
    for (const FaxRiga& r : righe) {
        const QFileInfo f(r.file);
        // The file's own parent folder is compared in resolved form, so links or ".." in a path
        // still match, while a file in a subfolder does not.
        if (f.isFile() && QFileInfo(f.absolutePath()).canonicalFilePath() == cartella)
            QFile::remove(f.absoluteFilePath());  // a failure is left alone, as before
    }
}

void ApriCodaFax(ui::Prompter& prompter, const QString& domanda)
{
    // Where the queue is followed: a viewer program or the spool folder; none, no question.
    const QString coda = fax::faxQueueViewer();
    if (coda.isEmpty())
        return;
    if (prompter.msgBox(domanda, ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return;
    // The folder test comes before the command is split, since a folder path with spaces would be
    // cut into pieces.
    if (QFileInfo(coda).isDir()) {
        mail::Desktop::current().openUrl(QUrl::fromLocalFile(coda));
    } else {
        QStringList parole = QProcess::splitCommand(coda);
        const QString programma = parole.isEmpty() ? QString() : parole.takeFirst();
        if (programma.isEmpty() || !QProcess::startDetached(programma, parole))
            prompter.msgBox(QStringLiteral("Programma della coda fax non avviato: ") + coda,
                            ui::vbInformation);
    }
}

}  // namespace ordivo::sending
