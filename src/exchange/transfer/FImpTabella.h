// "Importazione Tabella": the small modal progress window an import's work runs in; it starts
// the work once shown and closes when it ends.
#pragma once

#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QElapsedTimer>

#include <exception>

namespace ordivo::exchange {

class FImpTabella : public QDialog {
    Q_OBJECT
public:
    // One table's work (ImportaDati hands it over); its result.
    static bool Importa(const LavoroTabella& lavoro);
    // The orders ("O") or invoices ("F") of the file at pDb; pMsg as the documents import
    // leaves it.
    static bool Importa_OF(db::Database& db, const QString& pTipo, const QString& pDb,
                           QString& pMsg, bool rinumeraOrdini, ImportLog& log);

private:
    explicit FImpTabella(LavoroTabella lavoro);
    void showEvent(QShowEvent* event) override;
    void reject() override {}  // no stop: the work ends by itself
    void esegui();
    void passo(int valore, int massimo);

    LavoroTabella m_lavoro;
    bool m_attivazione = true;
    bool m_esito = false;
    std::exception_ptr m_errore;  // carried out of the event loop to the opener
    QLabel* m_lDescr = nullptr;
    QProgressBar* m_pBar = nullptr;
    QElapsedTimer m_ultimoDisegno;
};

}  // namespace ordivo::exchange
