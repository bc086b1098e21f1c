// "Promozioni Attive": the promotions that hold for an order's client and the rows each reaches.
#pragma once

#include "pricing/promotions/FControlloPromozioniLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::pricing {

class FControlloPromozioni : public QDialog {
    Q_OBJECT
public:
    explicit FControlloPromozioni(db::Database* main = nullptr, QWidget* parent = nullptr);
    static FControlloPromozioni& instance();

    // Offers the promotions for the rows of pRsDett still without one, the window shown once
    // per row that starts a check; the chosen one is written through pRsDett. True once the
    // window was shown; false when nothing could be offered.
    bool Controlla(const QString& CodCli, qint16 Dest, db::Recordset& pRsDett);

protected:
    void reject() override;  // the title bar's close box acts as "Chiudi"
    void showEvent(QShowEvent* e) override;

private:
    db::Database& db();
    void costruisci();
    void mostra(const VerificaRiga& v);
    void caricaCandidati();
    void cambiaCandidato(int candidato);
    void riempiLista();
    void applica();
    void legenda(bool visibile);

    db::Database* m_main = nullptr;
    QString m_fileRighe;
    db::Recordset* m_righe = nullptr;
    VerificaRiga m_verifica;
    bool m_caricando = false;
    QLabel* m_lDato[2] = {};
    QLabel* m_lSiExtra = nullptr;
    QTableWidget* m_promo = nullptr;
    QTreeWidget* m_prod = nullptr;
    QTreeWidget* m_leg = nullptr;
    QCheckBox* m_chkFlagPromo = nullptr;
    QPushButton* m_puls[2] = {};
    QPushButton* m_pulsLeg = nullptr;
};

}  // namespace ordivo::pricing
