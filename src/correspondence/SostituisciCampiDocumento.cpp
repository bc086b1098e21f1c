// The placeholders of a linked document made from a template, filled from its owners' records.
#include "correspondence/SostituisciCampiDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/rtf/RtfEscape.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/vb/Windows1252.h"
#include "platform/wordproc/WordReplace.h"


namespace ordivo::correspondence {

namespace {

struct Sezione {
    const char* nome;
    const char* tabella;
    const char* chiave;
};
constexpr Sezione kSezioni[] = {
    {"CLIENTI", "CLIENTI", "CODICE"}, {"FORNITORI", "FORNIT", "COD"}, {"AGENTI", "AGENTI", "CODAGE"}};

const Sezione* sezione(const QString& nome) {
    for (const Sezione& s : kSezioni)
        if (nome == QLatin1String(s.nome)) return &s;
    return nullptr;
}

}  // namespace

Sostituzioni SostituisciSezione(db::Database& db, const QString& nomeSezione,
                                const QString& codice) {
    const Sezione* s = sezione(nomeSezione);
    if (!s || codice.isEmpty()) return {};
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(QLatin1String(s->tabella),
                                                          QLatin1String(s->chiave)),
        db::RecordsetType::Snapshot, {codice});
    if (rs.eof()) return {};
    const QString lista = settings::programFile(QStringLiteral("sostituzioni.ini"));
    // The whole section, however long: the legacy buffer cut it at 1,024 characters.
    const auto righe = settings::ProfileFile(lista).readSection(nomeSezione);
    Sostituzioni risultato;
    for (const auto& [nome, campo] : righe) {
        if (nome.isEmpty()) continue;
        const QVariant valore = rs.value(campo);  // a missing column throws 3265
        risultato.append({QStringLiteral("(@") + nome + u')',
                          valore.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(valore))});
    }
    return risultato;
}

QString SostituisciTesto(QString testo, const Sostituzioni& sostituzioni) {
    for (const auto& [segnaposto, valore] : sostituzioni)
        testo.replace(segnaposto, valore, Qt::CaseSensitive);
    return testo;
}

void SostituisciCampiDocumento(db::Database& db, const QString& percorso, const QString& tipo,
                               const ProprietariDocumento& proprietari) {
    const bool testo = tipo == u"TXT" || tipo == u"RTF";
    if (!testo && tipo != u"DOC") return;
    Sostituzioni tutte = SostituisciSezione(db, QStringLiteral("CLIENTI"), proprietari.codCli);
    tutte += SostituisciSezione(db, QStringLiteral("FORNITORI"), proprietari.codDit);
    tutte += SostituisciSezione(db, QStringLiteral("AGENTI"), proprietari.codAge);
    if (tipo == u"DOC") {
        // Without an office suite a legacy Word file stays as copied, as without Word.
        wordproc::replaceInWordFile(percorso, tutte);
        return;
    }
    if (tipo == u"RTF") {
        // A value is text, not RTF source: \ { } and accents are escaped so the file stays whole.
        for (auto& [segnaposto, valore] : tutte)
            valore = QString::fromLatin1(rtf::escapeRtf(valore));
    }
    const QString contenuto = vb::fromWindows1252(readDocumentBytes(percorso));
    writeDocumentBytes(percorso, vb::toWindows1252(SostituisciTesto(contenuto, tutte)));
}

}  // namespace ordivo::correspondence
