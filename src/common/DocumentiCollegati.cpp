// The shared folder of linked documents: paths, names, types and the copy into the folder.
#include "common/DocumentiCollegati.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace ordivo::common {

namespace {

bool esisteFile(const QString& percorso) {
    const QFileInfo info(percorso);
    return info.exists() && info.isFile();
}

// The overwrite question, then the deletion: false when the user refused or it failed.
bool liberaDestinazione(ui::Prompter& prompter, const QString& destinazione) {
    if (!QFileInfo::exists(destinazione)) return true;
    if (prompter.msgBox(QStringLiteral("Il file [") + destinazione +
                            QStringLiteral("] già esiste e verrà sovrascritto.\rProseguire ?"),
                        ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) != ui::vbYes)
        return false;
    QString errore;
    if (!EliminaFile(destinazione, errore)) {
        prompter.msgBox(QStringLiteral("Impossibile eliminare [") + destinazione +
                            QStringLiteral("].\r") + errore,
                        ui::vbInformation);
        return false;
    }
    return true;
}

bool copiaFile(ui::Prompter& prompter, const QString& da, const QString& a) {
    QFile sorgente(da);
    if (sorgente.copy(a)) return true;
    prompter.msgBox(QStringLiteral("Problemi durante la copia del file.\r") +
                        sorgente.errorString(),
                    ui::vbInformation);
    return false;
}

}  // namespace

QString CartellaDocumenti() {
    QString dati = settings::PathArchivi;
    if (!dati.isEmpty() && !dati.endsWith(u'/')) dati += u'/';
    return dati + QStringLiteral("Documenti_Collegati/");
}

QString PercorsoDocumento(const QString& nomeFile, const QString& codAge) {
    if (nomeFile.isEmpty() || !NomeNonAmmesso(nomeFile).isEmpty()) return {};
    const QString comune = CartellaDocumenti() + nomeFile;
    if (esisteFile(comune)) return comune;
    if (codAge.isEmpty() || !NomeNonAmmesso(codAge).isEmpty()) return {};
    const QString agente = CartellaDocumenti() + codAge + u'/' + nomeFile;
    return esisteFile(agente) ? agente : QString();
}

QString NomeNonAmmesso(const QString& nome) {
    static const QString vietati = QStringLiteral("/\\<>:\"|?*");
    bool rifiutato = nome == u"." || nome.contains(QStringLiteral(".."));
    for (const QChar c : nome)
        if (c.unicode() < 32 || vietati.contains(c)) rifiutato = true;
    if (!rifiutato) return {};
    return QStringLiteral("Il nome [") + nome +
           QStringLiteral("] non è valido: non può contenere separatori di cartella, \"..\" né "
                          "i caratteri < > : \" | ? *.");
}

bool EliminaFile(const QString& percorso, QString& errore) {
    QFile f(percorso);
    if (f.remove()) return true;
    errore = f.errorString();
    return false;
}

bool ApriFile(const QString& percorso) {
    if (percorso.isEmpty() || !esisteFile(percorso)) return false;
    mail::Desktop::current().openUrl(QUrl::fromLocalFile(percorso));
    return true;
}

const QList<TipoDocumento>& TipiDocumento() {
    static const QList<TipoDocumento> tipi = {
        {QStringLiteral("Testo semplice"), QStringLiteral("txt"), QStringLiteral("TXT")},
        {QStringLiteral("Ritch text format"), QStringLiteral("rtf"), QStringLiteral("RTF")},
        {QStringLiteral("Documento Microsoft Word"), QStringLiteral("doc"), QStringLiteral("DOC")},
        {QStringLiteral("Documento Microsoft Excel"), QStringLiteral("xls"), QStringLiteral("XLS")},
        {QStringLiteral("Portable document format"), QStringLiteral("pdf"), QStringLiteral("PDF")},
    };
    return tipi;
}

int IndiceTipoDocumento(const QString& codice) {
    const QList<TipoDocumento>& tipi = TipiDocumento();
    for (int i = 0; i < tipi.size(); ++i)
        if (tipi[i].codice == codice) return i;
    return -1;
}

QString VoceTipoDocumento(int i) {
    const TipoDocumento& t = TipiDocumento().at(i);
    return t.descrizione + QStringLiteral(" (*.") + t.estensione + QLatin1Char(')');
}

QString TipoDaNomeFile(const QString& nomeFile) {
    const QString coda = nomeFile.right(4).toUpper();
    for (const TipoDocumento& t : TipiDocumento())
        if (coda == u'.' + t.estensione.toUpper()) return t.codice;
    // The newer Office files: four letters, no dot left in the last four characters.
    if (coda == u"DOCX") return QStringLiteral("DOC");
    if (coda == u"XLSX") return QStringLiteral("XLS");
    return {};
}

bool FileNominatoAltrove(db::Database& db, const QString& nomeFile, int idLink) {
    db::Recordset altri = db.openRecordset(
        QStringLiteral("SELECT TOP 1 ID_LINK FROM LINK_DOCUMENTI WHERE NOME_FILE = ? AND "
                       "ID_LINK <> ?"),
        db::RecordsetType::Snapshot, {nomeFile, idLink});
    return !altri.eof();
}

bool CopiaConConferma(ui::Prompter& prompter, const QString& da, const QString& a) {
    return liberaDestinazione(prompter, a) && copiaFile(prompter, da, a);
}

std::optional<FileCollegato> PortaInCartella(ui::Prompter& prompter, const QString& scelto) {
    const QString sorgente = QFileInfo(scelto).absoluteFilePath();
    const QString radice = QFileInfo(CartellaDocumenti()).absoluteFilePath();
    if (sorgente.toUpper().startsWith(radice.toUpper()) &&
        prompter.msgBox(QStringLiteral("Si sta cercando di collegare un documento collegato con "
                                       "un altro testo.\rProseguire ?"),
                        ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) != ui::vbYes)
        return std::nullopt;
    // Only the bare name: whatever the picked path holds, the copy stays in the folder.
    const QString nome = QFileInfo(sorgente).fileName();
    if (const QString motivo = NomeNonAmmesso(nome); nome.isEmpty() || !motivo.isEmpty()) {
        if (!motivo.isEmpty()) prompter.msgBox(motivo, ui::vbInformation);
        return std::nullopt;
    }
    FileCollegato f{nome, CartellaDocumenti() + nome, false};
    if (QFileInfo(f.percorso).absoluteFilePath().toUpper() == sorgente.toUpper()) return f;
    QDir().mkpath(CartellaDocumenti());  // silent: start-up makes it, a test folder may not
    if (!CopiaConConferma(prompter, sorgente, f.percorso)) return std::nullopt;
    f.copiato = true;
    return f;
}

}  // namespace ordivo::common
