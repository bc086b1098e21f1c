// The template is written at build time from the schema definition, so every field the device
// returns exists in the main archive under the same name.
#include "exchange/device/FileVuotoPPC.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"

namespace ordivo::exchange::device {

const QStringList& tabelleRientro()
{
    static const QStringList tabelle = {
        QStringLiteral("CLIENTI"), QStringLiteral("AGENTI"), QStringLiteral("AGENZIA"),
        QStringLiteral("FORNIT"), QStringLiteral("VENDITE"), QStringLiteral("DETT_ORD"),
        QStringLiteral("NOTECLI"), QStringLiteral("PRODINT"), QStringLiteral("CONTATTI_DITTE"),
        QStringLiteral("RUBRICA"), QStringLiteral("RISOLTI"), QStringLiteral("PAGAM_RISOLTI"),
        QStringLiteral("PAGAM"), QStringLiteral("RILPREZZI")};
    return tabelle;
}

void creaFileVuotoPPC(const QString& path)
{
    db::Database target = db::Database::create(path);
    for (const QString& nome : tabelleRientro()) {
        const schema::TableSpec* spec = schema::findTable(nome.toStdString());
        Q_ASSERT(spec);
        // The device's keys (ID_KEY, IDRIS) are kept as it wrote them: no counter, no index.
        db::TableDef def = schema::transferCopyOf(schema::toTableDef(*spec));
        bool conStato = false;
        for (db::Field& f : def.fields) {
            f.autoIncrement = false;
            conStato |= f.name.compare(QStringLiteral("STATO_ESPORTAZIONE"),
                                       Qt::CaseInsensitive) == 0;
        }
        if (!conStato) {
            db::Field stato;
            stato.name = QStringLiteral("STATO_ESPORTAZIONE");
            stato.type = db::FieldType::Text;
            stato.size = 1;
            stato.allowZeroLength = true;
            def.fields.push_back(stato);
        }
        target.createTable(def);
    }
    target.close();
}

}  // namespace ordivo::exchange::device
