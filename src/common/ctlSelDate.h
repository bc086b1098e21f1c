// The period picker: a list of named periods the user ticks and dates, and the conditions,
// descriptions and checks hosts read from it period by period (numbered from 1).
#pragma once

#include "common/ctlSelDateLogic.h"
#include "platform/ui/Forward.h"

#include <QColor>
#include <QWidget>

namespace ordivo::common {

class ctlSelDate : public QWidget {
    Q_OBJECT

public:
    explicit ctlSelDate(QWidget* parent = nullptr);

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);
    void Refresh();

    // Triples of name, start, end (a date or a text); replaces every period and tick.
    void Inizializza(const QVariantList& pIntervalli);
    int NumeroPeriodi() const { return static_cast<int>(m_periodi.size()); }
    // Row IdPer as its texts and tick stand, for logic that builds from plain data.
    Periodo Dati(int IdPer) const { return periodo(IdPer); }

    bool Selezionata(int IdPer) const;
    void setSelezionata(int IdPer, bool ticked);
    QString Descrizione_Periodo(int IdPer) const;
    // An invalid date when the text is not a date.
    QDate DataIni(int IdPer) const;
    void setDataIni(int IdPer, const QDate& date);
    QDate DataFine(int IdPer) const;
    void setDataFine(int IdPer, const QDate& date);
    bool InteroAnno(int IdPer) const;
    QString QuerySqlPeriodo(int IdPer, const QString& Campo) const;
    QString QuerySqlPeriodoEx(int IdPer, const QString& CampoIni, const QString& CampoFine,
                              int TipoInclusione) const;
    QString QueryCrystalPeriodo(int IdPer, const QString& Campo) const;
    bool SelPeriodoOk(int IdPer) const;
    bool PeriodoContenuto(int IdContenitore, int IdContenuto) const;
    bool VoceAttiva(int IdPer) const;
    void setVoceAttiva(int IdPer, bool active);

signals:
    void SelezioneModificata(int Index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const Periodo& periodo(int IdPer) const;
    void buildMenu();
    void refreshRow(int row);
    void setColumnWidths();
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onItemClicked(QTreeWidgetItem* item, int column);
    void placeButton(int row);
    void openEditor(int row, int column);
    void commitEditor(bool moveOn);
    void writeRange(const DateRange& range);

    QTreeWidget* m_list = nullptr;
    QLineEdit* m_editor = nullptr;
    QPushButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QList<Periodo> m_periodi;
    bool m_filling = false;
    bool m_tickedByBox = false;
};

}  // namespace ordivo::common
