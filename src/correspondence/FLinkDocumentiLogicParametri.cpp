// The six document parameters and their definition editor.
#include "correspondence/FLinkDocumentiLogicParametri.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

namespace ordivo::correspondence {

namespace {

const QString kTabella = QStringLiteral("LINK_DOCUMENTI");
const QString kProprieta = QStringLiteral("NOME_PARAMETRO");

QString campo(int slot) { return QStringLiteral("KEY") + QString::number(slot); }

QString domanda(bool definito) {
    QString testo = QStringLiteral(
        "Attenzione!!!\rPrima di utilizzare i parametri da associare ai documenti è "
        "consigliabile pianificarne con cura l'utilizzo.\r\r");
    // The hint about the minus sign appears only when there is a definition to delete.
    if (definito) testo += QStringLiteral("Inserire - (<--- segno meno) per eliminare)\r\r");
    return testo + QStringLiteral("Nome Parametro");
}

// An empty nuovo means deletion. The definition and the documents' values go together: commit is
// reached only when every step has succeeded, so a slot does not lose its name while old values
// remain.
void salva(db::Database& db, int slot, const QString& nuovo) {
    db::Transaction tx(db);
    if (!nuovo.isEmpty()) {
        db.setProperty(kTabella, campo(slot), {kProprieta, db::FieldType::Text, nuovo});
    } else {
        // The property is looked up first, so that deletion is asked only for one that exists.
        if (db.property(kTabella, campo(slot), kProprieta))
            db.deleteProperty(kTabella, campo(slot), kProprieta);
        db.execute(QStringLiteral("UPDATE LINK_DOCUMENTI SET ") + campo(slot) + "=''",
                   db::ExecuteMode::FailOnError);
    }
    tx.commit();
}

}  // namespace

NomiParametri LeggiParametri(db::Database& db) {
    NomiParametri nomi;
    // A slot without the property stays empty in the array. Slot 1 is read from KEY1 and put at
    // index 0.
    for (int n = 1; n <= 6; ++n)
        if (const auto p = db.property(kTabella, campo(n), kProprieta)) nomi[n - 1] = p->value.toString();
    return nomi;
}

std::array<bool, 6> ParametriDefiniti(const NomiParametri& nomi) {
    std::array<bool, 6> definiti{};
    for (int i = 0; i < 6; ++i) definiti[i] = nomi[i].has_value();
    return definiti;
}

std::optional<QString> ModificaParametro(db::Database& db, ui::Prompter& prompter, int slot,
                                         const std::optional<QString>& attuale) {
    if (slot < 1 || slot > 6) return attuale;
    // An undefined slot is treated as an empty old name, which selects the creation text further
    // down.
    const QString vecchio = attuale.value_or(QString());
    const std::optional<QString> risposta =
        prompter.inputBox(domanda(attuale.has_value()), QStringLiteral("Inserimento parametro"), vecchio);
    QString nuovo = risposta.value_or(QString()).trimmed();
    // Cancelling, clearing the box and confirming the same name all mean no change. Since an empty
    // answer cannot ask for deletion, the minus sign does.
    if (nuovo.isEmpty() || nuovo == vecchio) return attuale;
    const bool elimina = nuovo == u"-";
    QString conferma;
    if (elimina)
        conferma = QStringLiteral("Il parametro [") + vecchio +
                   QStringLiteral("] non sarà più utilizzato e verranno cancellati tutti i dati "
                                  "corrispondenti.\rProseguire ?");
    else if (!vecchio.isEmpty())
        conferma = QStringLiteral("La modifica del parametro [") + vecchio + QStringLiteral("] in [") +
                   nuovo + QStringLiteral("] non modificherà i dati finora impostati in sua "
                                          "corrispondenza.\rProseguire ?");
    else
        conferma = QStringLiteral("Verrà creato il nuovo parametro [") + nuovo +
                   QStringLiteral("].\rProseguire ?");
    // The second button, No, is the default, so pressing Enter alone changes nothing.
    if (prompter.msgBox(conferma, ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) !=
        ui::vbYes)
        return attuale;
    // The minus sign is only the user's way to ask; salva expects an empty name for deletion, and
    // without this line "-" would be stored as a name.
    if (elimina) nuovo.clear();
    try {
        salva(db, slot, nuovo);
    } catch (const ordivo::Error& e) {
        prompter.msgBox(QStringLiteral("Impossibile salvare la definizione del parametro.\r") +
                            QString::fromUtf8(e.what()),
                        ui::vbExclamation);
        // The old state is returned because nothing was committed, so the caller keeps showing
        // what the database holds.
        return attuale;
    }
    return nuovo.isEmpty() ? std::nullopt : std::optional<QString>(nuovo);
}

}  // namespace ordivo::correspondence
