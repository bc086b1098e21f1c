// The OFFERTE rows of one owner and the owner's data the text editor inserts.
#include "masterdata/clients/OffCliLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

QString CodiceDestinatario(const db::Recordset& RsDest, const QString& TipoDest,
                           const QString& precedente) {
    QString campo;
    if (TipoDest == u"C") campo = QStringLiteral("CODICE");
    else if (TipoDest == u"F") campo = QStringLiteral("COD");
    else if (TipoDest == u"A") campo = QStringLiteral("CODAGE");
    else return precedente;
    // Reads the current row, so RsDest must be positioned; Apri leaves early when it is not.
    return RsDest.value(campo).toString();
}

void CaricaValori(const db::Recordset& RsDest, common::CorrespondenceOwner& owner) {
    // Pairs each field name with the address of the owner's text, so the loop writes straight into
    // owner.
    const std::pair<const char*, QString*> campi[] = {
        {"RAGSOC", &owner.t2}, {"INDIR", &owner.t3}, {"LOC", &owner.t4},
        {"CAP", &owner.t5},    {"PROV", &owner.t6}};
    for (const auto& [nome, testo] : campi) {
        const int indice = RsDest.fieldIndex(QString::fromLatin1(nome));
        if (indice < 0) continue;
        const QVariant valore = RsDest.value(indice);
        // A Null cannot be assigned to a text: the text keeps what it had.
        if (!valore.isNull()) *testo = valore.toString();
    }
}

QString TitoloCorrispondenza(const QString& TipoDest) {
    // An unknown kind gets the opening words alone, without an ending.
    QString titolo = QStringLiteral("Gestione Corrispondenza con ");
    if (TipoDest == u"C") titolo += QStringLiteral("il cliente.");
    else if (TipoDest == u"F") titolo += QStringLiteral("la ditta.");
    else if (TipoDest == u"A") titolo += QStringLiteral("l'agente.");
    return titolo;
}

db::Recordset DocumentiDestinatario(db::Database& db, const QString& codice, const QString& TipoDest) {
    // The kind is part of the filter, so a client and an agent with the same code do not see each
    // other's documents. The values bind in the order of the question marks.
    return db.openRecordset(
        QStringLiteral("SELECT * FROM OFFERTE WHERE CODICE = ? AND TIPODEST = ? ORDER BY DATA"),
        db::RecordsetType::Dynaset, {codice, TipoDest});
}

void AggiungiDocumento(db::Recordset& documenti, const QString& codice, const QString& TipoDest,
                       const QDate& oggi) {
    // Stands outside the try: if addNew itself fails there is no pending row to cancel.
    documenti.addNew();
    try {
        documenti.setValue(QStringLiteral("CODICE"), codice);
        documenti.setValue(QStringLiteral("TIPODEST"), TipoDest);
        documenti.setValue(QStringLiteral("DATA"), oggi);
        // The three texts are stored as a single space, not as Null or an empty string.
        for (const char* campo : {"NOMEFILE", "TITOLO", "TESTO"})
            documenti.setValue(QString::fromLatin1(campo), QStringLiteral(" "));
        documenti.update();
    } catch (...) {
        documenti.cancelUpdate();  // the list stays as it was
        throw;
    }
    // After update() the new row is not taken to be the current one; moving to lastModified makes
    // it so, and OffCli::aggiungi relies on this when it reads the bookmark.
    documenti.setBookmark(documenti.lastModified());
}

void EliminaDocumento(db::Recordset& documenti) {
    // If the delete throws, the move is skipped and the current row stays the one that could not
    // be deleted.
    documenti.deleteRecord();
    documenti.movePrevious();
}

bool TitoloAccettabile(const QVariant& titolo) {
    // A title of 30 characters passes and one of 31 does not. Spaces count, since nothing is
    // trimmed, and Null is accepted.
    return titolo.isNull() || titolo.toString().size() <= kLunghezzaTitolo;
}

QString PosizioneDocumento(int posizione, int righe) {
    // Only the position decides whether the text is empty; righe is printed as given.
    if (posizione < 0) return {};
    return QStringLiteral("%1/%2").arg(posizione + 1).arg(righe);
}

}  // namespace ordivo::masterdata
