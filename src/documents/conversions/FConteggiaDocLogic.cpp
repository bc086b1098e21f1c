// Recount of listed documents.
#include "documents/conversions/FConteggiaDocLogic.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QDate>

namespace ordivo::documents {

// Recounts a recordset of documents one by one, after a test that there is something to recount.
// The loop walks the caller's own cursor, hands the current record to RicalcolaDocumento and
// reports progress after the commit. The first db::Error ends the run with a message and false.
bool ConteggioPossibile(const db::Recordset* documenti) {
    return documenti != nullptr && documenti->isOpen() && documenti->recordCount() > 0;
}

bool AvviaConteggio(db::Database& main, db::Recordset& documenti, const QString& tipo,
                    const std::function<void(int, int)>& avanzamento, ui::Prompter& prompter) {
    // The cursor goes to the end before the count is read; moveFirst in the loop brings it back.
    documenti.moveLast();
    const int totale = documenti.recordCount();
    if (avanzamento) avanzamento(0, totale);
    const QString numero = tipo == "F" ? QStringLiteral("NUMFAT") : QStringLiteral("NUMORD");
    int fatti = 0;
    for (documenti.moveFirst(); !documenti.eof(); documenti.moveNext()) {
        try {
            // One transaction per document: an error in the third leaves the first two committed.
            db::Transaction tx(main);
            double sconti = 0, spese = 0, pezzi = 0;
            RicalcolaDocumento(main, tipo, &documenti, nullptr, sconti, spese, pezzi);
            tx.commit();
        } catch (const db::Error& e) {
            const QVariant data = documenti.value("DATA");
            prompter.msgBox(QStringLiteral("Errore durante il conteggio del documento n. ")
                                + documenti.value(numero).toString() + QStringLiteral(" del ")
                                + data.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                + QStringLiteral(":\r") + QString::fromStdString(e.what()),
                            ui::vbOKOnly | ui::vbInformation);
            return false;
        }
        // Moves on after a commit: two documents give (0,2), (1,2), (2,2).
        if (avanzamento) avanzamento(++fatti, totale);
    }
    return true;
}

}  // namespace ordivo::documents
