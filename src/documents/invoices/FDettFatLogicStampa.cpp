// The customised layout is taken only when the user asks for it, unlike the other prints, which
// always prefer it.
#include "documents/invoices/FDettFatLogicStampa.h"

#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Convert.h"

#include <QFileInfo>

namespace ordivo::documents {

namespace {

// Turns the print options and header data into what a report needs: its file, its formula texts
// and the one-row filter for labels. Options are read bit by bit, and a negative answer counts as
// none set, since -1 would otherwise have every bit on.
bool bit(int opzioni, int n) { return opzioni >= 0 && (opzioni & (1 << n)) != 0; }
QString virgolette(const QString& t) { return '"' + t + '"'; }
QString siNo(bool on) { return virgolette(on ? "S" : "N"); }

}  // namespace

QList<std::pair<QString, QString>> formuleStampaFattura(const DatiStampaFattura& d) {
    // The header's rate is rounded to a whole number, so 22.0 gives 22 without quotes; without
    // one, the default text goes in as it stands.
    const QString aliquota = d.IVABASE.isNull()
                                 ? d.ivaPredefinita
                                 : QString::number(qRound64(d.IVABASE.toDouble()));
    return {{"Ext_Aliquota", aliquota},
            {"Ext_Intestazione", siNo(bit(d.opzioni, kBitIntestazione))},
            {"Ext_NDec", virgolette(QString::number(d.decimali))},
            {"ValProdOmaggio", virgolette(vb::numberText(d.ValoreOmaggiDoc))},
            {"TipDoc", virgolette(d.tipoDocumento)},
            {"Ext_Art62", siNo(bit(d.opzioni, kBitArt62))},
            {"StNote", siNo(bit(d.opzioni, kBitNoteCliente))}};
}

QString reportStampaFattura(int opzioni) {
    if (bit(opzioni, kBitPersonalizzata)) {
        const QString personalizzata = settings::pathInFolder(
            settings::PathProgramma, {"Stampe_Personalizzate", "Stafat1.rpt"});
        // A missing file, or a folder of that name, falls through to the standard layout.
        if (QFileInfo(personalizzata).isFile()) return personalizzata;
    }
    return settings::programFile("Stafat1.rpt");
}

QString reportEtichetta(int destinazione) {
    return destinazione == 0 ? "staetic.rpt" : "staeticdest.rpt";
}

void preparaFiltroEtichetta(db::Database& scratch, const QString& codCli, int destinazione) {
    common::FiltroDocRaffronto = false;
    // Emptying the table first leaves exactly one row, so the label is not printed for an earlier
    // client.
    scratch.execute("DELETE * FROM FILTRODOC");
    scratch.execute("INSERT INTO FILTRODOC (CODCLI, DESTINAZ) VALUES (?, ?)",
                    db::ExecuteMode::FailOnError, {codCli, destinazione});
}

}  // namespace ordivo::documents
