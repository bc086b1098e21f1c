// The extra-filter builder: the user composes conditions on a host's fields, and the host reads
// the report selection formula and its description.
#pragma once

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QColor>
#include <QWidget>

#include <memory>

namespace ordivo::common {

class clsCampiRagg;

class ctlSelExtra : public QWidget {
public:
    explicit ctlSelExtra(QWidget* parent = nullptr);

    // The archive the values of the chosen field are read from; without one, the main archive.
    void setDatabase(const db::Database& database) { m_db = database; }

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);

    void Aggiungi_Categoria(const QString& NmTab, const QString& NmCmp, const QString& DESCR,
                            const QString& NmTabCod, const QString& NmCmpCod, bool Distinct);
    // Ticked and at least one line composed.
    bool FiltroAttivo() const;
    void setFiltroAttivo(bool active);
    QString Descrizione_Filtro() const { return m_lines.Descrizione_Filtro(); }
    QString FormulaCR_Filtro() const { return m_lines.FormulaCR_Filtro(); }
    // Shares the host's list; Cancella empties the field combo before filling it.
    void AssegnaGruppi(std::shared_ptr<clsCampiRagg> selGruppi, bool Cancella = true);
    std::shared_ptr<clsCampiRagg> Gruppo();

private:
    void buildSurface();
    void onCheck();
    void CaricaValoriFiltro();
    QString valoreScelto() const;
    void onAggiungi();
    void onRimuovi();
    void onRaggruppa();
    void mostraRighe();
    void setControlsEnabled(bool on);

    db::Database m_db;
    std::shared_ptr<clsCampiRagg> m_gruppi;
    FilterLines m_lines;
    QCheckBox* ChkSelGruppo;
    QGroupBox* FrmFiltro;
    QComboBox* cmbFiltro;
    QListView* DBLstFiltro;
    db::RecordsetModel* DataR;
    QPushButton* PulsFiltro[3];
    QRadioButton* OptLog[2];
    QGroupBox* FrmSegno;
    QRadioButton* OptSegno[2];
    QTreeWidget* LstFiltro;
};

}  // namespace ordivo::common
