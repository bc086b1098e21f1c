/*
 * Checks, stores and deletes activity types without touching a window control. The texts of the
 * boxes arrive as DatiTipoAttivita, and ValidaDati has to accept them first, because
 * ScriviTipoAttivita turns duration and cost into numbers with no check of its own. The writer
 * only fills fields: putting the row in add or edit mode and updating it is left to its caller.
 * Deletion asks through the prompter it is given and then repositions the same recordset.
 */
#include "planning/FTabAttivitaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::planning {

namespace {

// The order is the mapping itself: reordering the letters would change the meaning of rows already
// stored.
const QString kLettere = QStringLiteral("MHGA");

vb::Variant testo(const QString& t) { return vb::Variant::fromQVariant(QVariant(t)); }

}  // namespace

QString IdCombo2Durata(int index)
{
    // Index 0 and anything above 4 give an empty string; index 3 takes the letter at place 2, "G".
    if (index < 1 || index > kLettere.size())
        return {};
    return kLettere.mid(index - 1, 1);
}

int Durata2IdCombo(const QString& unita)
{
    if (unita.isEmpty())
        return 0;
    // An unknown letter gives -1 from indexOf, so the sum is 0, the undefined unit; "H" is at
    // place 1 and gives 2.
    return int(kLettere.indexOf(unita, 0, Qt::CaseSensitive)) + 1;
}

QString QueryTipiAttivita()
{
    return QStringLiteral("SELECT * FROM TIPOINT ORDER BY DESCR");
}

std::optional<ProblemaDati> ValidaDati(DatiTipoAttivita& dati)
{
    if (dati.codice.isEmpty())
        return ProblemaDati{QStringLiteral("Occorre specificare un codice univoco."),
                            kCasellaCodice};
    if (dati.descrizione.isEmpty())
        return ProblemaDati{QStringLiteral("Occorre specificare la descrizione."),
                            kCasellaDescrizione};
    if (!vb::IsNumeric(testo(dati.durata)))
        return ProblemaDati{QStringLiteral("La durata deve essere numerica."), kCasellaDurata};
    if (!vb::IsNumeric(testo(dati.costo)))
        return ProblemaDati{QStringLiteral("Il costo deve essere numerico."), kCasellaCosto};
    // Comes after the numeric checks because the text is converted here. It changes the caller's
    // data: "0" with unit 2 is then written with no letter.
    if (vb::CDbl(testo(dati.durata)) == 0)
        dati.unita = 0;
    return std::nullopt;
}

QString senzaApici(QString t)
{
    t.replace(QLatin1Char('\''), QChar(0xB4));
    t.replace(QLatin1Char('"'), QChar(0xB4));
    return t;
}

void ScriviTipoAttivita(db::Recordset& rs, const DatiTipoAttivita& dati)
{
    // The code is written only while adding; an edit leaves the stored one alone, whatever the box
    // holds.
    if (rs.editMode() == db::EditMode::Add)
        rs.setValue(QStringLiteral("COD"), senzaApici(dati.codice));
    rs.setValue(QStringLiteral("DESCR"), senzaApici(dati.descrizione));
    rs.setValue(QStringLiteral("DURATA_V"), int(vb::CInt(testo(dati.durata))));
    rs.setValue(QStringLiteral("DURATA_U"), IdCombo2Durata(dati.unita));
    rs.setValue(QStringLiteral("COSTO_DEF"), vb::CDbl(testo(dati.costo)));
}

QString messaggioSalvataggio(const ordivo::Error& e, bool withCause)
{
    if (e.number() != db::err::DuplicateKey)
        return QString::fromUtf8(e.what());
    return withCause ? QStringLiteral("Codice già esistente. ") + QString::fromUtf8(e.what())
                     : QStringLiteral("Codice già esistente.");
}

void posizionaDopoEliminazione(db::Recordset& rs)
{
    if (rs.recordCount() == 0)
        return;
    rs.movePrevious();
    if (rs.bof())
        rs.moveFirst();
}

bool EliminaTipoAttivita(db::Database& db, db::Recordset& rs, ui::Prompter& prompter)
{
    if (rs.eof() || rs.bof())
        return false;
    if (prompter.msgBox(QStringLiteral("Eliminare l'attività selezionata ?"),
                        ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return false;
    const QString codice = rs.value(QStringLiteral("COD")).toString();
    // One matching note is enough to raise the second question, so a single row is read.
    db::Recordset usate = db.openRecordset(
        QStringLiteral("SELECT TOP 1 ID_ATTIV FROM NOTECLI WHERE TIPO = ?"),
        db::RecordsetType::Snapshot, {codice});
    if (!usate.eof()
        && prompter.msgBox(QStringLiteral("Attenzione esistono delle note con questa attività.\r"
                                          "Eliminarla comunque ?"),
                           ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return false;
    rs.deleteRecord();
    posizionaDopoEliminazione(rs);
    return true;
}

}  // namespace ordivo::planning
