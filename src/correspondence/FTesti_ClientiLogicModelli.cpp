// The mailing templates' register: files in the template folder that follow their rows.
#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "correspondence/FLinkDocumentiLogicFile.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/wordproc/DocumentEditing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <exception>

namespace ordivo::correspondence {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString percorso(const QString& cartella, const QString& nome) {
    return QDir(cartella).filePath(nome);
}

// A name from the user must stay inside the template folder.
bool nomeAmmesso(ui::Prompter& prompter, const QString& nome) {
    const QString errore = NomeNonAmmesso(nome);
    if (errore.isEmpty()) return true;
    prompter.msgBox(errore, ui::vbInformation);
    return false;
}

void problemaCreazione(ui::Prompter& prompter, const QString& descrizione) {
    prompter.msgBox(QStringLiteral("Problemi durante la creazione del file.") + kCrLf + descrizione,
                    ui::vbInformation);
}

// The modified row's file follows its new name; a missing old file leaves nothing to rename.
bool rinominaFile(ui::Prompter& prompter, const QString& cartella, const QString& vecchio,
                  const QString& nuovo) {
    if (vecchio.isEmpty() || vecchio == nuovo) return true;
    const QString da = percorso(cartella, vecchio);
    if (NomeNonAmmesso(vecchio).isEmpty() == false || !QFileInfo::exists(da)) return true;
    const QString a = percorso(cartella, nuovo);
    if (QFileInfo::exists(a)) {
        prompter.msgBox(QStringLiteral("Il file ") + nuovo +
                            QStringLiteral(" esiste già: il file del modello non può prenderne "
                                           "il nome."),
                        ui::vbInformation);
        return false;
    }
    if (!QFile::rename(da, a)) {
        prompter.msgBox(QStringLiteral("Impossibile rinominare il file ") + vecchio +
                            QStringLiteral("."),
                        ui::vbCritical);
        return false;
    }
    return true;
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

QString CodiceTipoModello(int tipo) {
    switch (tipo) {
    case kModelloTesto: return QStringLiteral("T");
    case kModelloWord: return QStringLiteral("W");
    case kModelloPdf: return QStringLiteral("P");
    case kModelloRtf: return QStringLiteral("R");
    default: return {};
    }
}

int TipoModelloDaCodice(const QString& codice) {
    if (codice == u"T") return kModelloTesto;
    if (codice == u"W") return kModelloWord;
    if (codice == u"P") return kModelloPdf;
    if (codice == u"R") return kModelloRtf;
    return -1;
}

QString EstensioneModello(int tipo) {
    switch (tipo) {
    case kModelloTesto: return QStringLiteral(".txt");
    case kModelloWord: return QStringLiteral(".doc");
    case kModelloPdf: return QStringLiteral(".pdf");
    case kModelloRtf: return QStringLiteral(".rtf");
    default: return {};
    }
}

QStringList DescrizioniTipiModello() {
    return {QStringLiteral("Documento Testo semplice "), QStringLiteral("Documento Microsoft Word"),
            QStringLiteral("Documento PDF"), QStringLiteral("Documento RTF")};
}

QString CartellaModelli() {
    const QString cartella = settings::PathProgramma + QStringLiteral("template");
    QDir().mkpath(cartella);
    return cartella;
}

QString NomeFileModello(const QString& nome, int tipo) {
    const QString n = nome.trimmed();
    const QString estensione = EstensioneModello(tipo);
    if (n.right(4).toLower() == estensione) return n;
    QString senzaPunti = n;
    senzaPunti.remove(u'.');
    return senzaPunti + estensione;
}

bool CreaFileModello(ui::Prompter& prompter, const QString& cartella, const QString& nome, int tipo) {
    if (tipo == kModelloPdf) return true;
    if (!nomeAmmesso(prompter, nome)) return false;
    const QString file = percorso(cartella, nome);
    if (QFileInfo::exists(file)) {
        if (prompter.msgBox(QStringLiteral("Il file specificato esiste già e verrà sovrascritto.") +
                                kCrLf + QStringLiteral("Proseguire ?"),
                            ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return false;
        if (!QFile::remove(file)) {
            prompter.msgBox(QStringLiteral("Impossibile eliminare il file."), ui::vbCritical);
            return false;
        }
    }
    if (tipo == kModelloWord) {
        try {
            wordproc::newDocumentFromBlank(settings::programFile(QStringLiteral("WordOrdivo.docx")),
                                           file);
        } catch (const std::exception& e) {
            problemaCreazione(prompter, QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        problemaCreazione(prompter, f.errorString());
        return false;
    }
    return true;
}

bool ValidaModello(ui::Prompter& prompter, const QString& cartella, DatiModello& dati, int tipo,
                   bool nuovo, const QString& fileRegistrato) {
    dati.file = dati.file.trimmed();
    if (dati.titolo.trimmed().isEmpty()) {
        prompter.msgBox(QStringLiteral("Errore !!!") + kCrLf + QStringLiteral("Titolo non valido"),
                        ui::vbInformation);
        return false;
    }
    if (!nuovo) {
        if (dati.file == fileRegistrato) return true;
        if (!dati.file.isEmpty() && !nomeAmmesso(prompter, dati.file)) return false;
        return rinominaFile(prompter, cartella, fileRegistrato, dati.file);
    }
    dati.file = NomeFileModello(dati.file, tipo);
    return CreaFileModello(prompter, cartella, dati.file, tipo);
}

bool SalvaModello(ui::Prompter& prompter, db::Recordset& testi, const QString& cartella,
                  DatiModello& dati, int tipo, bool nuovo) {
    const QString registrato = nuovo ? QString() : testo(testi.value("PATH"));
    const bool esisteva = nuovo && QFileInfo::exists(percorso(cartella, NomeFileModello(dati.file, tipo)));
    if (!ValidaModello(prompter, cartella, dati, tipo, nuovo, registrato)) return false;
    try {
        if (nuovo)
            testi.addNew();
        else
            testi.edit();
        testi.setValue("TIPO_DOC", CodiceTipoModello(tipo).isEmpty() ? testi.value("TIPO_DOC")
                                                                      : QVariant(CodiceTipoModello(tipo)));
        testi.setValue("TITOLO", dati.titolo);
        testi.setValue("PATH", dati.file);
        testi.setValue("CATEGORIA", dati.categoria);
        testi.update();
        testi.setBookmark(testi.lastModified());
        return true;
    } catch (const std::exception& e) {
        if (testi.editMode() != db::EditMode::None) testi.cancelUpdate();
        // The file follows the row: a row not written keeps its old file name.
        if (nuovo && !esisteva && tipo != kModelloPdf)
            QFile::remove(percorso(cartella, dati.file));
        else if (!nuovo && registrato != dati.file)
            rinominaFile(prompter, cartella, dati.file, registrato);
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
}

bool EliminaModello(ui::Prompter& prompter, db::Recordset& testi, const QString& cartella) {
    if (testi.bof() || testi.eof()) return false;
    if (prompter.msgBox(QStringLiteral("Eliminare il documento selezionato ?"),
                        ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return false;
    const QString nome = testo(testi.value("PATH"));
    if (!nome.isEmpty() && NomeNonAmmesso(nome).isEmpty()) {
        const QString file = percorso(cartella, nome);
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            prompter.msgBox(QStringLiteral("Problemi durante l'eliminazione del file collegato."),
                            ui::vbInformation);
            return false;
        }
    }
    try {
        testi.deleteRecord();
    } catch (const std::exception& e) {
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
    if (testi.recordCount() > 0) {
        if (testi.bof())
            testi.moveFirst();
        else
            testi.movePrevious();
    }
    return true;
}

QString SqlModelli(int colonna, const QString& verso) {
    static const char* const campi[] = {"TITOLO", "CATEGORIA", "TIPO_DOC", "PATH"};
    const int c = colonna >= 0 && colonna < 4 ? colonna : 0;
    return QStringLiteral("SELECT * FROM TESTI ORDER BY ") + QString::fromLatin1(campi[c]) + u' ' +
           (verso == u"DESC" ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

bool SalvaTestoModello(ui::Prompter& prompter, db::Recordset& testi, const QString& testo) {
    try {
        testi.edit();
        testi.setValue(QStringLiteral("TESTO"), testo);
        testi.update();
        return true;
    } catch (const std::exception& e) {
        if (testi.editMode() != db::EditMode::None) testi.cancelUpdate();
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
}

QStringList CategorieModelli(db::Database& main) {
    QStringList elenco;
    db::Recordset rs = main.openRecordset(
        QStringLiteral("SELECT DISTINCT CATEGORIA FROM TESTI ORDER BY CATEGORIA"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNull()) elenco << rs.value(0).toString();
    return elenco;
}

}  // namespace ordivo::correspondence
