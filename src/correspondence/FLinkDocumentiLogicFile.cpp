// Where linked documents' files live and how they are named, made, associated and deleted.
#include "correspondence/FLinkDocumentiLogicFile.h"

#include "correspondence/FLinkDocumentiLogic.h"
#include "correspondence/SostituisciCampiDocumento.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace ordivo::correspondence {

namespace {

constexpr int kClasseNonTrovata = 432;  // the legacy automation server missing: nothing said

// The result ends in a slash, so callers append a file name directly. An empty agent code gives
// the folder's root; a code "A1" gives the root followed by "A1/".
QString cartellaAgente(const QString& codAge) {
    return codAge.isEmpty() ? CartellaDocumenti() : CartellaDocumenti() + codAge + u'/';
}

// A folder bearing the same name does not count as a file, hence the second test.
bool esisteFile(const QString& percorso) {
    const QFileInfo info(percorso);
    return info.exists() && info.isFile();
}

void apriSeRichiesto(ui::Prompter& prompter, const QString& domanda, const QString& percorso) {
    if (prompter.msgBox(domanda, ui::vbYesNo) == ui::vbYes) ApriFile(percorso);
}

// NomeNonAmmesso answers with the reason, empty when the name is admissible. True means refused
// and already explained to the user, so a caller only has to leave.
bool rifiuta(ui::Prompter& prompter, const QString& nome) {
    const QString motivo = NomeNonAmmesso(nome);
    if (motivo.isEmpty()) return false;
    prompter.msgBox(motivo, ui::vbInformation);
    return true;
}

}  // namespace

// For 5 March 2024 at 14:30:15.600 and casuale 42 the seconds are 52215.6, rounded to 52216, and
// the name is "050324" + "052216" + "0042". A day never gives more than 86400, so six digits
// suffice; the modulo keeps the last part at four digits for larger values of casuale.
QString NomeFileAutomatico(const QDateTime& adesso, int casuale) {
    const QTime ora = adesso.time();
    const double secondi = ora.msecsSinceStartOfDay() / 1000.0;
    return adesso.date().toString(QStringLiteral("ddMMyy")) +
           QStringLiteral("%1").arg(qRound(secondi), 6, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(casuale % 10000, 4, 10, QLatin1Char('0'));
}

QString NomeFileAutomatico() {
    // The random tail keeps names made within the same second apart in nearly all cases; it is not
    // a guarantee of uniqueness, and no folder is looked at here.
    return NomeFileAutomatico(vb::Clock::instance().now(),
                              int(QRandomGenerator::global()->bounded(10000)));
}

QString NomeConEstensione(const QString& nome, const QString& estensione) {
    const QString ext = u'.' + estensione.toUpper();
    // Four characters are compared, the dot and three letters, so the test fits three-letter
    // extensions. With "doc", "Lettera.Doc" stays as typed and "Lettera" becomes "Lettera.DOC".
    if (nome.right(4).toUpper() == ext) return nome;
    return nome + ext;
}

QStringList ElencoModelli(const QString& estensione) {
    QStringList nomi;
    QStringList visti;
    // The order decides which copy wins: a name met in the first folder hides the same name in the
    // second.
    for (const QString& cartella : {settings::PathProgramma, settings::ShippedFolder}) {
        // QDir takes an empty path as the working directory, whose files would otherwise be listed
        // as templates.
        if (cartella.isEmpty()) continue;
        const QFileInfoList files = QDir(cartella).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& f : files) {
            if (f.suffix().compare(estensione, Qt::CaseInsensitive) != 0) continue;
            const QString nome = f.fileName().left(f.fileName().size() - 4);
            // A file called just ".doc" leaves no name once the extension is cut. Names are
            // remembered in upper case, so "Offerta" and "OFFERTA" count as one and the first
            // spelling is kept.
            if (nome.isEmpty() || visti.contains(nome.toUpper())) continue;
            visti.append(nome.toUpper());
            nomi.append(nome);
        }
    }
    return nomi;
}

QString PercorsoModello(const QString& nome, const QString& estensione) {
    return settings::programFile(nome + u'.' + estensione);
}

// Every check comes before the first change on disk. nomeDigitato is rewritten once they have all
// passed, and keeps the completed name even when the copy is then not made.
QString CreaDaModello(db::Database& db, ui::Prompter& prompter, QString& nomeDigitato, int tipo,
                      const QString& modello, const ProprietariDocumento& proprietari) {
    const QString nome = nomeDigitato.trimmed();
    if (nome.isEmpty()) {
        prompter.msgBox(QStringLiteral("Occorre specificare il nome del file."), ui::vbInformation);
        return {};
    }
    // tipo is an index into TipiDocumento(), so it must be in range before the element is read
    // below.
    if (tipo < 0 || tipo >= TipiDocumento().size()) {
        prompter.msgBox(QStringLiteral("Occorre specificare il tipo di documento."),
                        ui::vbInformation);
        return {};
    }
    const TipoDocumento& t = TipiDocumento()[tipo];
    const QString ext = t.estensione.toUpper();
    const QString percorsoModello = PercorsoModello(modello, ext);
    // The template name becomes part of a path, so it is checked like a typed one; an inadmissible
    // name gets the same message as a missing file.
    if (modello.isEmpty() || !NomeNonAmmesso(modello).isEmpty() || !esisteFile(percorsoModello)) {
        prompter.msgBox(QStringLiteral("Impossibile trovare il file modello [") +
                            percorsoModello + QStringLiteral("]."),
                        ui::vbInformation);
        return {};
    }
    const QString completo = NomeConEstensione(nome, t.estensione);
    // The agent code becomes a folder name, so it passes the same check as the file name.
    if (rifiuta(prompter, completo) || rifiuta(prompter, proprietari.codAge)) return {};
    nomeDigitato = completo;
    QDir().mkpath(cartellaAgente(proprietari.codAge));  // silent: it may exist already
    const QString destinazione = cartellaAgente(proprietari.codAge) + completo;
    if (!common::CopiaConConferma(prompter, percorsoModello, destinazione)) return {};
    // The copy is linked whatever the filling gives.
    try {
        SostituisciCampiDocumento(db, destinazione, t.codice, proprietari);
    } catch (const ordivo::Error& e) {
        // An error reported here does not end the operation: the document is still offered for
        // opening and its name returned. Exceptions of other types go on to the caller.
        if (e.number() != kClasseNonTrovata)
            prompter.msgBox(QStringLiteral("Attenzione  \r") + QString::fromUtf8(e.what()),
                            ui::vbInformation);
    }
    apriSeRichiesto(prompter, QStringLiteral("Documento correttamente creato. Si desidera aprirlo ?"),
                    destinazione);
    return completo;
}

QString AssociaFileEsistente(ui::Prompter& prompter, int tipo) {
    if (tipo < 0 || tipo >= TipiDocumento().size()) {
        prompter.msgBox(QStringLiteral("Occorre specificare il tipo di documento."),
                        ui::vbInformation);
        return {};
    }
    const TipoDocumento& t = TipiDocumento()[tipo];
    ui::FileDialogRequest richiesta;
    richiesta.filter = VoceTipoDocumento(tipo) + QStringLiteral("|*.") + t.estensione;
    richiesta.mustExist = true;
    const std::optional<QString> scelto = prompter.openFile(richiesta);
    // A cancelled dialog is no error, so it ends without a message.
    if (!scelto || scelto->isEmpty()) return {};
    const std::optional<common::FileCollegato> f = common::PortaInCartella(prompter, *scelto);
    if (!f) return {};
    apriSeRichiesto(prompter,
                    QStringLiteral("Documento correttamente associato. Si desidera aprirlo ?"),
                    f->percorso);
    // The name comes from the result of PortaInCartella, not from the path the user picked, so the
    // link follows the file in the documents folder.
    return f->nome;
}

QByteArray readDocumentBytes(const QString& path) {
    QFile f(path);
    // Only a failed opening throws here; an empty file gives an empty array.
    if (!f.open(QIODevice::ReadOnly))
        throw ordivo::Error(75, (f.errorString() + u' ' + path).toStdString());
    return f.readAll();
}

void writeDocumentBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target at commit. The conditions run
    // left to right, so a short write never reaches the commit and the previous content stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ordivo::Error(75, (f.errorString() + u' ' + path).toStdString());
}

}  // namespace ordivo::correspondence
