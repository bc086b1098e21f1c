// The planning page: the dashboard's title, grid and control strip, and the frame that moves
// the selected activities to another day.
#pragma once

#include "shell/AAMainDashboardLogic.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::shell {

class AAMainPagesModel;

class AAMainPagesPlanning : public QWidget {
    Q_OBJECT
public:
    explicit AAMainPagesPlanning(QWidget* parent = nullptr);

    void Caricadati();
    void ImpostaTipoElenco(const QString& tipo);
    QString TipoElenco() const { return m_tipoElenco; }
    // 0 previous period, 1 next period, 2 print.
    void ComandoNavigazione(int indice);
    QString PIvaAgenzia() const { return m_pIvaAgenzia; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* creaStriscia();
    QToolBar* creaNavigazione();
    QFrame* frameSpostaDate();
    void CmbPlanning_Click(int indice);
    void applicaLarghezze();
    int larghezzaCampione(const QString& campione) const;
    void DbgStat_MouseUp();
    void DbgStat_DblClick();
    void btSpostaDate_Click();
    void Stampa();
    bool visibileAllUtente() const;

    QString m_tipoElenco;
    int m_scostamentoPeriodo = 0;
    QString m_pIvaAgenzia;
    QLabel* m_lTitolo = nullptr;
    QTableView* m_dbgStat = nullptr;
    AAMainPagesModel* m_model = nullptr;
    QComboBox* m_cmbPlanning = nullptr;
    QButtonGroup* m_option1 = nullptr;
    QFrame* m_frameSpostaDate = nullptr;  // see frameSpostaDate()
    QDateEdit* m_dtPicker = nullptr;
};

}  // namespace ordivo::shell
