#include "masterdata/clients/FOpClientiLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::masterdata {

const QList<OperazioneClienti>& OperazioniClienti() {
    static const QList<OperazioneClienti> operazioni = {
        {"Assegna valuta preferita.", "Valuta", true, "VALUTA", "VALUTE", "VALUTA", "VALUTA"},
        {"Assegna Zona", "Zona", true, "ZONA", "ZONE", "DESCR", "DESCR"},
        {"Assegna Categoria Listino", "Categoria Listino", true, "CAT_LISTINO", "CATEG", "CATEGORIA", "CATEGORIA"},
        {"Assegna Categoria Cliente", "Categoria Cliente", true, "CATEG", "CATEG", "CATEGORIA", "CATEGORIA"},
        {"Assegna Stato ", "Stato", false, "STATO", "", "", ""},
        {"Imposta Esito", "Esito", true, "ESITO", "ESITI", "DESCR", "DESCR"},
        {"Imposta Gruppo/Insegna", "Gruppo", true, "INSEGNA", "INSEGNE", "DESCR", "DESCR"},
        {"Imposta Agenzia (banca)", "AGENZIA", false, "AGENZIA", "", "", ""},
        {"Modifica provincia", "", false, "PROV", "", "", ""},
    };
    return operazioni;
}

QList<VoceCombo> ValoriOperazione(db::Database& db, const OperazioneClienti& op) {
    QList<VoceCombo> voci;
    if (!op.combo) return voci;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
            .arg(QString::fromLatin1(op.campoCod), QString::fromLatin1(op.campoDescr), QString::fromLatin1(op.tabExt)),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) voci.append({rs.value(0).toString(), rs.value(1).toString()});
    return voci;
}

QStringList CodiciOperazione(db::Recordset& clienti, const std::optional<QList<db::Bookmark>>& scelti) {
    QStringList codici;
    const QString campo = QStringLiteral("CODICE");
    if (scelti) {
        for (db::Bookmark b : *scelti) {
            clienti.setBookmark(b);
            codici << clienti.value(campo).toString();
        }
        return codici;
    }
    if (clienti.bof() && clienti.eof()) return codici;
    for (clienti.moveFirst(); !clienti.eof(); clienti.moveNext()) codici << clienti.value(campo).toString();
    return codici;
}

void EseguiOperazione(db::Database& db, const QString& campoCli, const QVariant& valore,
                      const QStringList& codici, const QDateTime& adesso,
                      const std::function<void(int)>& avanzamento) {
    const QString sql = QStringLiteral("UPDATE CLIENTI SET [%1] = ?, LASTUPDATE = ? WHERE CODICE = ?").arg(campoCli);
    db::Transaction tx(db);
    for (int i = 0; i < codici.size(); ++i) {
        db.execute(sql, db::ExecuteMode::FailOnError, {valore, adesso, codici.at(i)});
        if (avanzamento) avanzamento(i + 1);
    }
    tx.commit();
}

}  // namespace ordivo::masterdata
