// "Gestione provvigioni per classi di sconto / prezzo": a firm's commission classes for the
// whole firm, a product line or a product, with class files to reuse them.
#pragma once

#include "accounts/commissions/ClassiPrLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <optional>

namespace ordivo::db {
class Database;
class Recordset;
}

namespace ordivo::accounts {

class ClassiPrGriglia;

class ClassiPr : public QDialog {
    Q_OBJECT
public:
    explicit ClassiPr(db::Database* database = nullptr, QWidget* parent = nullptr);
    static ClassiPr& instance();

    // The firm card's recordset on FORNIT, on the firm; saves its CLASSIPROV at closing.
    void Apri(db::Recordset& pRsForn);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database& db();
    void creaControlli();
    QWidget* creaImpostazioni();
    QWidget* creaPulsanti();
    TipoClassi tipoScelto() const;
    void impostaTipo(TipoClassi t);
    bool modoPrezzi() const;
    std::optional<ChiaveClassi> chiaveSelezione() const;
    void Check1_Click();
    void ImpostaSelezione();
    void CaricaClassi();
    bool salvaPendente();
    void ripristinaSelezione();
    void btImposta_Click();
    void btAnnulla_Click();
    void azzera();
    void PulsAzzera_Click();
    void copia();
    void incolla();
    void salvaFile();
    void recuperaFile();
    void OptPrezzi_Click();
    void esegui(const std::function<void()>& azione);

    db::Database* m_db = nullptr;
    db::Recordset* m_rsForn = nullptr;
    QString m_ditta;
    bool m_inCaricamento = false;
    QList<VoceSelettore> m_selettore;
    // What the grid shows: the selection's row, found or not, and whether it was edited.
    std::optional<ChiaveClassi> m_mostrata;
    TipoClassi m_tipoMostrato = TipoClassi::Ditta;
    int m_indiceMostrato = -1;
    bool m_rigaPresente = false;
    bool m_modificata = false;
    std::optional<CopiaClassi> m_copia;

    QLabel* m_ragSoc = nullptr;
    QCheckBox* Check1 = nullptr;
    QRadioButton* OptDitta = nullptr;
    QRadioButton* Optlinea = nullptr;
    QRadioButton* Optprodot = nullptr;
    QCheckBox* OptPrezzi = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* PulsAzzera = nullptr;
    QGroupBox* m_frameGriglia = nullptr;
    ClassiPrGriglia* m_griglia = nullptr;
    QPushButton* m_copiaPuls = nullptr;
    QPushButton* m_incollaPuls = nullptr;
    QPushButton* m_azzeraPuls = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btRecupera = nullptr;
    QPushButton* btImposta = nullptr;
    QPushButton* btAnnulla = nullptr;
    QPushButton* Command12 = nullptr;
};

}  // namespace ordivo::accounts
