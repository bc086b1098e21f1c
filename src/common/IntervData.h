// The date-interval control: two masked date boxes with captions, quick choices and a state.
#pragma once

#include "platform/ui/Forward.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QWidget>

namespace ordivo::common {

enum class ScelteIntervallo;

class IntervData : public QWidget {
    Q_OBJECT

public:
    explicit IntervData(QWidget* parent = nullptr);

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    int Orientamento() const { return m_orientamento; }
    void setOrientamento(int orientation);
    // Empties both boxes; the stored dates stay.
    void Clear();
    // Reading takes the box's date when it holds a valid one, else the date last stored.
    QDate DataIniziale();
    void setDataIniziale(const QDate& date);
    QDate DataFinale();
    void setDataFinale(const QDate& date);
    // 0: a box is not a valid date; 1: start after end; 2: usable.
    int Stato();
    QColor SfondoLabel() const;
    void setSfondoLabel(const QColor& color);
    QFont Font() const;
    void setFont(const QFont& font);
    QColor ColoreTesto() const;
    void setColoreTesto(const QColor& color);
    QColor ColoreSfondoDate() const;
    void setColoreSfondoDate(const QColor& color);

signals:
    void Successivo();
    void Modifica(int Index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void buildMenu();
    void applica(ScelteIntervallo choice);
    void scriviBox(int index, const QDate& date, bool notify);
    QDate leggiBox(int index);
    void onBoxLeft(int index);
    void mostraEsteso(int index);
    void mostraMaschera(int index);
    QString testoBox(int index) const;
    void applySizeRule();
    void layoutParts();

    QLabel* m_caption[2] = {};
    QLineEdit* m_box[2] = {};
    QMenu* m_menu = nullptr;
    QDate m_date[2] = {QDate(1899, 12, 30), QDate(1899, 12, 30)};
    QDate m_shown[2];  // the date a left box shows in long form
    int m_orientamento = 0;
    int m_current = 0;
    bool m_notify = true;
};

}  // namespace ordivo::common
