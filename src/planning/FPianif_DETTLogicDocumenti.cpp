// The activity's linked file: its row, the copy in the shared folder, opening and removal.
#include "planning/FPianif_DETTLogicDocumenti.h"

#include "common/DocumentiCollegati.h"
#include "common/OpenOnDesktop.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QFile>
#include <QFileInfo>

namespace ordivo::planning {

namespace {

const QString kAttenzione = QStringLiteral("Attenzione");

// Writes the link and returns its ID_LINK. An invalid date and an empty firm code are stored as
// null; a failure reaches AssociaDocumento as an exception.
int scriviRiga(db::Database& db, const DatiAssociazione& d, const common::FileCollegato& f)
{
    db::Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO LINK_DOCUMENTI (DATA, TITOLO, CODCLI, NOME_FILE, TIPO, "
                              "CODAGE, ID_ATTIV, CODDIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               db::ExecuteMode::FailOnError,
               {d.data.isValid() ? QVariant(d.data.startOfDay()) : QVariant(),
                QStringLiteral("Associato ad attività"), d.proprietari.codCli, f.nome,
                common::TipoDaNomeFile(f.nome), d.codAge, d.idAttiv,
                d.proprietari.codDit.isEmpty() ? QVariant() : QVariant(d.proprietari.codDit)});
    // The new id is found as the highest of this activity, which relies on ID_LINK growing with
    // each insert. It is read before the commit, inside the same transaction as the insert.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT MAX(ID_LINK) AS N FROM LINK_DOCUMENTI WHERE ID_ATTIV = ?"),
        db::RecordsetType::Snapshot, {d.idAttiv});
    const int id = rs.value(0).toInt();
    tx.commit();
    return id;
}

}  // namespace

ProprietariLink ProprietariDaElenco(const StatoElenco& stato)
{
    // For list types other than "D" the firm code stays empty, and scriviRiga then stores CODDIT
    // as null.
    return {stato.CodCliente, stato.TipoAttElenco == u"D" ? stato.CodDitta : QString()};
}

// When an activity has several links, the one with the lowest ID_LINK is returned.
std::optional<DocumentoAttivita> DocumentoDiAttivita(db::Database& db, int idAttiv)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ID_LINK, NOME_FILE FROM LINK_DOCUMENTI WHERE ID_ATTIV = ? "
                       "ORDER BY ID_LINK"),
        db::RecordsetType::Snapshot, {idAttiv});
    if (rs.eof())
        return std::nullopt;
    return DocumentoAttivita{rs.value(0).toInt(), rs.value(1).toString()};
}

std::optional<DocumentoAttivita> AssociaDocumento(db::Database& db, ui::Prompter& prompter,
                                                  const DatiAssociazione& dati)
{
    // Type and agent are checked before the file dialog, so nothing is copied for an activity that
    // would be refused.
    if (dati.tipoAttivita.isEmpty()) {
        prompter.msgBox(QStringLiteral("Tipo attivita non definita"), ui::vbOKOnly, kAttenzione);
        return std::nullopt;
    }
    if (dati.codAge.isEmpty()) {
        prompter.msgBox(QStringLiteral("Agente non definito"), ui::vbOKOnly, kAttenzione);
        return std::nullopt;
    }
    const std::optional<QString> scelto = prompter.openFile(ui::FileDialogRequest{});
    if (!scelto || scelto->isEmpty())
        return std::nullopt;
    const std::optional<common::FileCollegato> f = common::PortaInCartella(prompter, *scelto);
    if (!f)
        return std::nullopt;
    // The id stays 0 until the row exists; EliminaDocumento takes 0 as no link.
    DocumentoAttivita doc{0, f->nome};
    // A failed insert deletes the file only when copiato is set, so a file that was not copied by
    // this call stays where it is.
    try {
        doc.idLink = scriviRiga(db, dati, *f);
    } catch (const db::Error& e) {
        // No row, no copy: the folder keeps only files some link names.
        if (f->copiato)
            QFile::remove(f->percorso);
        prompter.msgBox(QStringLiteral("Problemi durante la registrazione del collegamento.\r")
                            + QString::fromUtf8(e.what()),
                        ui::vbInformation);
        return std::nullopt;
    }
    // The outcome of opening is ignored: the link is already stored and is returned even if the
    // file does not open.
    if (prompter.msgBox(QStringLiteral("Documento correttamente associato. Si desidera aprirlo ?"),
                        ui::vbYesNo | ui::vbInformation)
        == ui::vbYes)
        VisualizzaDocumento(prompter, doc);
    return doc;
}

bool VisualizzaDocumento(ui::Prompter& prompter, const DocumentoAttivita& doc)
{
    // The name is joined to the folder path, so an empty one, or one that NomeNonAmmesso objects
    // to, is turned away before a path is built. This return shows no message.
    if (doc.nomeFile.isEmpty() || !common::NomeNonAmmesso(doc.nomeFile).isEmpty())
        return false;
    return common::openFileOnDesktop(common::CartellaDocumenti() + doc.nomeFile, prompter);
}

bool EliminaDocumento(db::Database& db, ui::Prompter& prompter, const DocumentoAttivita& doc)
{
    if (doc.idLink == 0)
        return false;
    const QString percorso = common::CartellaDocumenti() + doc.nomeFile;
    // The second button is the default, so pressing Enter answers No.
    if (prompter.msgBox(QStringLiteral("Eliminare il documento associato ?"),
                        ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2)
        != ui::vbYes)
        return false;
    // The link's own id is passed along so that the search concerns the other links. It is asked
    // while the row still exists.
    const bool tenuto = common::FileNominatoAltrove(db, doc.nomeFile, doc.idLink);
    QString errore;
    // The file goes before the row: if deletion fails, the link remains and the user can try
    // again. EliminaFile stands last because it acts, so it runs only when no other link needs the
    // file, the name is admitted and the file exists. When one of those tests fails, deletion is
    // skipped and the row is still removed.
    if (!tenuto && !doc.nomeFile.isEmpty() && common::NomeNonAmmesso(doc.nomeFile).isEmpty()
        && QFileInfo::exists(percorso) && !common::EliminaFile(percorso, errore)) {
        prompter.msgBox(QStringLiteral("Problemi durante l'eliminazione di [") + percorso
                            + QStringLiteral("].\r") + errore
                            + QStringLiteral("\rL'associazione non verrà eliminata."),
                        ui::vbInformation);
        return false;
    }
    db.execute(QStringLiteral("DELETE FROM LINK_DOCUMENTI WHERE ID_LINK = ?"),
               db::ExecuteMode::FailOnError, {doc.idLink});
    return true;
}

}  // namespace ordivo::planning
