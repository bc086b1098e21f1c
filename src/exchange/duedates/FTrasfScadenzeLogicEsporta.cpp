// The work file is made under a temporary name and takes its own only when complete, so a
// failed run never leaves a half-filled file a later copy could send.
#include "exchange/duedates/FTrasfScadenzeLogicEsporta.h"

#include "exchange/duedates/ArchivioScadenzeIncassi.h"

#include "common/CopyFileReplacing.h"
#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace ordivo::exchange {

namespace {

constexpr int kAvviso = ui::vbOKOnly | ui::vbInformation;
constexpr int kDomanda = ui::vbYesNo | ui::vbInformation;

// A file that isn't there just makes remove return false, so this can be called whether or not an
// earlier run left anything.
void rimuoviDatabase(const QString& percorso) {
    QFile::remove(percorso);
    QFile::remove(db::Database::lockFilePath(percorso));
}

// Builds and fills the file at W through a file beside it; false after telling the user.
bool creaFileLavoro(db::Database& main, const RichiestaTrasf& r, const QString& w,
                    AvanzamentoTrasf& video, ui::Prompter& prompter) {
    // Kept in the same folder as w, so that taking the final name is a rename within one volume
    // and not a second copy.
    const QString provvisorio = w + QStringLiteral(".partial");
    rimuoviDatabase(provvisorio);
    try {
        CreaFileTrasferimento(main, provvisorio, r.note);
        video.avanza(1);
        video.stato(QStringLiteral("Esportazione Dati in corso ..."));
        const ElencoTrasferimento elenco = ElencoDi(r.stato);
        auto avanza = [&video](int n) { video.avanza(n); };
        if (elenco.scadenze)
            CopiaScadenze(main, provvisorio, elenco, avanza);
        else
            CopiaPagamenti(main, provvisorio, elenco, avanza);
        // QFile::rename doesn't overwrite, so this depends on EseguiEsportazione having removed w
        // before the build. If the old file could not be deleted, the rename fails and is raised
        // as error 75.
        if (!QFile::rename(provvisorio, w))
            throw vb::Error(75, ("Impossibile scrivere il file " + w).toStdString());
        // Only the database was renamed, so a lock file would still carry the temporary name.
        db::Database::deleteLockFile(provvisorio);
        return true;
    } catch (const ordivo::Error& e) {
        rimuoviDatabase(provvisorio);
        prompter.msgBox(QStringLiteral("Problemi durante la creazione del file da eportare...\r") +
                            QString::fromUtf8(e.what()),
                        ui::vbOKOnly);
        return false;
    }
}

// Compares the paths as text once cleanPath has dropped doubled separators, "." and "..":
// "C:/Ordivo//dati/.." equals "C:/Ordivo".
bool stessaCartella(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// The destination loop: a folder accepted, or empty when the user gave up.
QString scegliDestinazione(const RichiestaTrasf& r, const QString& nome, ui::Prompter& prompter) {
    // A refused folder leads back to the chooser. The loop ends only with a folder that passes the
    // checks or with a Yes to the question about stopping.
    for (;;) {
        QString d = prompter
                        .chooseFolder("Indicare la cartella in cui esportare il file <<" + nome +
                                      ">> ...")
                        .value_or(QString());
        // A lone "/" keeps its separator: without it the text would be empty and would read as a
        // cancelled choice.
        if (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))))
            d.chop(1);
        if (d.isEmpty()) {
            if (prompter.msgBox(QStringLiteral("Interrompere l'esportazione ?"), kDomanda) ==
                ui::vbYes)
                return {};
            continue;
        }
        // The work file already sits in the program folder under the same name, so source and
        // destination of the copy would be one file.
        if (stessaCartella(d, r.cartellaProgramma)) {
            prompter.msgBox(QString::fromUtf8("Non è possibile specificare come destinazione la "
                                              "stessa cartella di installazione di Ordivo"),
                            kAvviso);
            continue;
        }
        // Tests that the folder exists and can be read and entered. Whether it can be written to
        // shows only when the copy is tried.
        const QFileInfo info(d);
        if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
            prompter.msgBox(QStringLiteral("Cartella o Unità specificata non valida."), kAvviso);
            continue;
        }
        return d;
    }
}

}  // namespace

QString NomeFileTrasf(int tipo) { return DescrElementi(tipo) + QStringLiteral(".ovy"); }

bool VerificaSpazioDestinazione(const QString& cartella, const QString& file, double liberabili,
                                const std::function<double(const QString&)>& spazioDisco,
                                ui::Prompter& prompter) {
    const double libero =
        spazioDisco ? spazioDisco(cartella) : common::RicavaSpazioDisco(cartella);
    // With 1,000 bytes free, 500 to be reclaimed and a file of 2,000, x is -500 and the message
    // asks for 500 more. Exactly 0 is enough. The sums are in double because sizes in bytes can
    // exceed an int.
    const double x = libero + liberabili - static_cast<double>(QFileInfo(file).size());
    if (x >= 0) return true;
    prompter.msgBox("Liberare almeno " +
                        vb::Format(std::fabs(x), QStringLiteral("###,###,###,##0")) +
                        " byte sull'unità di destinazione o specificarne un'altra.",
                    kAvviso);
    return false;
}

// The work file is built first and stays in the program folder when the run ends, copied or not;
// the next confirmed run of the same kind removes it. Only a copy that succeeded returns true.
bool EseguiEsportazione(db::Database& main, const RichiestaTrasf& r, AvanzamentoTrasf& video,
                        ui::Prompter& prompter) {
    // The count is the caller's and is not read again here, so it should belong to the state
    // passed with it.
    if (r.NumRecord == 0) {
        prompter.msgBox(QStringLiteral("Niente da esportare."), kAvviso);
        return false;
    }
    if (prompter.msgBox(QStringLiteral("Avviare l'esportazione ?"), kDomanda) != ui::vbYes)
        return false;
    const QString nome = NomeFileTrasf(r.stato.TipoEsportazione);
    const QString w = QDir(r.cartellaProgramma).filePath(nome);
    // Done only after the Yes, so declining leaves the file of an earlier run in place. It also
    // clears the name the finished file is renamed to.
    rimuoviDatabase(w);
    // The ten steps beyond the row count leave room for those made outside the row copy: one once
    // the file is created, one just before it goes to the destination.
    video.inizio(r.NumRecord + 10);
    video.stato(QStringLiteral("Creazione file in corso ..."));
    // Has to come before the choice of folder, because the space check needs the finished file's
    // size.
    bool riuscita = creaFileLavoro(main, r, w, video, prompter);
    // Only a lack of room starts another round and asks for a new folder. Giving up, refusing to
    // overwrite and a failed copy all end the run with false.
    while (riuscita) {
        const QString d = scegliDestinazione(r, nome, prompter);
        if (d.isEmpty()) {
            riuscita = false;
            break;
        }
        const QString destinazione = QDir(d).filePath(nome);
        // Declared inside the loop so that the size of an older copy in a rejected folder doesn't
        // count for the next one.
        double liberabili = 0;
        if (QFileInfo::exists(destinazione)) {
            if (prompter.msgBox("Il file <<" + nome + QString::fromUtf8(
                                    ">>, già presente nella cartella specificata, verrà "
                                    "sovrascritto.\rProseguire ?"),
                                kDomanda) != ui::vbYes) {
                riuscita = false;
                break;
            }
            // The older copy stays whole until the new one replaces it; its room is the new one's.
            liberabili = static_cast<double>(QFileInfo(destinazione).size());
        }
        if (!VerificaSpazioDestinazione(d, w, liberabili, r.spazioDisco, prompter)) continue;
        video.avanza(1);
        video.stato(QStringLiteral("Copia file in corso ..."));
        if (const QString errore = common::copyFileReplacing(w, destinazione); !errore.isEmpty()) {
            prompter.msgBox("Impossibile copiare il file <<" + nome + ">> nella cartella " + d +
                                ":\r" + errore,
                            ui::vbOKOnly | ui::vbCritical);
            riuscita = false;
        }
        break;
    }
    // Closes what inizio opened after a failed build, a refusal or a copy, and before the
    // completion message, so the window is enabled again by then.
    video.fine();
    if (riuscita)
        prompter.msgBox(QStringLiteral("Esportazione Completata Correttamente."), kAvviso);
    return riuscita;
}

}  // namespace ordivo::exchange
