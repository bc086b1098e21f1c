// "Stampa scadenze di pagamento": the choices of the due-date print, grouped by up to three
// fields; the print itself is set up in ScadPagamLogicStampa.
#pragma once

#include "accounts/duedates/ScadPagamLogicStampa.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <memory>

namespace ordivo::common {
class clsCampiRagg;
class ctlSelDate;
class ctlSelExtra;
}  // namespace ordivo::common

namespace ordivo::accounts {

class ScadPagam : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit ScadPagam(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~ScadPagam() override;
    static ScadPagam& instance();

    void Apri();
    void InizializzaCampi();
    void Stampa();

private:
    db::Database& db();
    void costruisci();
    void cambiaGruppo(int livello);
    void attivaLivello(int i);
    void cambiaColonna(int i);
    OpzioniReport leggiOpzioni() const;

    db::Database* m_db = nullptr;
    std::shared_ptr<common::clsCampiRagg> m_campi;  // CampiRaggruppamento
    std::array<QComboBox*, 3> m_cmbGrp{};
    std::array<QCheckBox*, 2> m_chkGrp{};
    std::array<QCheckBox*, 3> m_chkSel{};
    std::array<QComboBox*, 3> m_filtro{};  // DbCmbFiltro
    std::array<QCheckBox*, 3> m_chkTot{};
    std::array<QComboBox*, 4> m_elenca{};
    std::array<QCheckBox*, 3> m_noNull{};
    std::array<QComboBox*, 2> m_ordina{};
    QComboBox* m_valuta = nullptr;  // DbCmbVal
    QComboBox* m_tipoScad = nullptr;
    QComboBox* m_statoScad = nullptr;
    QComboBox* m_statoFattProvv = nullptr;
    QComboBox* m_statoProvvAge = nullptr;
    QCheckBox* m_intPage = nullptr;
    QCheckBox* m_stPers = nullptr;
    common::ctlSelDate* m_selDate = nullptr;
    common::ctlSelExtra* m_selExtra = nullptr;
    bool m_caricamento = false;
};

}  // namespace ordivo::accounts
