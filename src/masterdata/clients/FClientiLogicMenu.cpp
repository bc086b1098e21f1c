/*
 * Supplies the card's client prints and user scripts with what they need outside the window. For
 * prints it picks the layout and builds the selection for one client. For scripts, the names found
 * in the program and shipped folders are merged into one list, a chosen name is turned into a
 * caption or a full path, and the script's Main is called with the client's code field. A script
 * error is left to the caller, which can have it put into words here.
 */
#include "masterdata/clients/FClientiLogicMenu.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/script/FieldObject.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/ScriptError.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>

namespace ordivo::masterdata {

namespace {

const QStringList kCartella = {QStringLiteral("scripting"), QStringLiteral("clienti")};

QStringList fileVbs(const QString& base) {
    // An empty base means that folder is not in use and adds no scripts.
    if (base.isEmpty()) return {};
    const QDir cartella(settings::pathInFolder(base, kCartella));
    return cartella.entryList({QStringLiteral("*.vbs")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

QString ReportSchedaCliente(int tipo) {
    if (tipo == 0) return QStringLiteral("TotCli.rpt");
    if (tipo == 1) return QStringLiteral("TotCliDe.rpt");
    return QStringLiteral("StPrivacy.rpt");
}

QString SelezioneCliente(const QString& codice) {
    return QStringLiteral("{CLIENTI.CODICE} = ") + common::FormulaTextLiteral(codice);
}

QString CartellaScriptClienti() { return settings::pathInFolder(settings::PathProgramma, kCartella); }

QStringList ScriptClienti() {
    QStringList nomi = fileVbs(settings::PathProgramma);
    // Names are compared without case, so an own "Lista.vbs" hides a shipped "LISTA.VBS". The sort
    // comes after the merge, or the shipped names would all trail at the end.
    for (const QString& spedito : fileVbs(settings::ShippedFolder))
        if (!nomi.contains(spedito, Qt::CaseInsensitive)) nomi << spedito;
    nomi.sort(Qt::CaseInsensitive);
    return nomi;
}

// "Lista.vbs" becomes "Lista"; the minimum keeps a name shorter than four characters from being
// cut beyond its length, and gives an empty caption.
QString DidascaliaScript(const QString& nomeFile) { return nomeFile.chopped(qMin(4, nomeFile.size())); }

QString PercorsoScriptCliente(const QString& nomeFile) {
    QStringList parti = kCartella;
    parti << nomeFile;
    return settings::programFile(parti);
}

void EseguiMainCliente(script::ScriptControl& wsc, db::Database& db, const QString& codice) {
    // The row is held by a shared pointer because the field object given to the script works on
    // it. As a snapshot it lets the script read the client, not change it.
    auto riga = std::make_shared<db::Recordset>(db.openRecordset(
        QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?"), db::RecordsetType::Snapshot, {codice}));
    const int campo = riga->fieldIndex(QStringLiteral("CODICE"));
    wsc.run(QStringLiteral("Main"),
            {script::Value(script::ObjectRef(std::make_shared<script::FieldObject>(riga, campo)))});
}

QString MessaggioErroreScript(const script::ScriptError& errore) {
    // The run time's error and the script host's are one error here: both texts are the same.
    return QStringLiteral("VB-ERR: ") + errore.description() + QStringLiteral("\r\n") +
           QStringLiteral("SCRIPT-ERR: ") + errore.description() + QStringLiteral("\r\n") +
           QString::number(errore.line());
}

}  // namespace ordivo::masterdata
