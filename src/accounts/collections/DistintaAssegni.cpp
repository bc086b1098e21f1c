// The cheque dispatch list's header, selection and formula values.
#include "accounts/collections/DistintaAssegni.h"

#include "common/CompletaData.h"
#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::accounts {

// Turns a sent cheque list into the pieces its report needs: a record selection, formula values
// and the agency header text. SelezioneDistinta keeps the rows flagged 'S' that share the list's
// firm, protocol and sending date. The header from IntestazioneAgenzia travels separately, staged
// by PreparaTestiDistinta in the TESTI table of the scratch database.
QString SelezioneDistinta(const DistintaInviata& d) {
    return "{RISOLTI.FLAG}='S' AND {RISOLTI.DITTA} = " + common::FormulaTextLiteral(d.ditta) +
           " AND {RISOLTI.PROTOCOLLO} = " + common::FormulaTextLiteral(d.protocollo) +
           " AND {RISOLTI.DATAINVIO}=" + common::CreaFormulaData(d.dataInvio);
}

QString DataDistinta(const QDate& data) {
    return vb::Format(vb::Variant::fromQVariant(data), QStringLiteral("dd/mmm/yyyy"));
}

// Works on a copy of the note: a note "L'anno", CRLF, "nuovo" comes out as "L´anno nuovo" before
// it is quoted.
FormuleDistinta ValoriDistinta(const DistintaInviata& d) {
    QString note = d.note;
    // The legacy report took the notes inside quotes on one line.
    note.replace(u'\'', QChar(0xB4)).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // The values are placed by position, so their order must follow the fields of FormuleDistinta.
    return {common::FormulaTextLiteral(d.protocollo),
            common::FormulaTextLiteral(DataDistinta(d.dataInvio)),
            common::FormulaTextLiteral(note), common::FormulaTextLiteral(d.valuta)};
}

QString IntestazioneAgenzia(const db::Recordset& agenzia) {
    if (!agenzia.isOpen() || agenzia.eof() || agenzia.bof()) return {};
    const auto c = [&agenzia](const char* campo) {
        return agenzia.value(QString::fromLatin1(campo)).toString();
    };
    // Captions such as "Tel:" are written whatever the fields hold.
    const QString a = QStringLiteral("\r\n");
    return c("RAG") + a + c("IND") + a + c("CAP") + u' ' + c("LOC") + a +
           QStringLiteral("Email:") + c("EMAIL") + QStringLiteral("   ") + c("EMAIL2") + a +
           QStringLiteral("Tel:") + c("TEL") + QStringLiteral(" Fax:") + c("FAX");
}

QString FileStampe() { return settings::PathLocale + QStringLiteral("/stampe.db"); }

// Emptying comes first, so the inserted header is the one row left.
void PreparaTestiDistinta(const QString& fileStampe, const QString& intestazione) {
    common::SvuotaTabella(fileStampe, QStringLiteral("TESTI"));
    db::Database scratch = db::Database::open(fileStampe);
    scratch.execute(QStringLiteral("INSERT INTO TESTI (TESTORTF) VALUES (?)"),
                    db::ExecuteMode::FailOnError, {intestazione});
}

}  // namespace ordivo::accounts
