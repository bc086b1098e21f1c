// The agent list print window: bounds on the company name or the town, list or one card each.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ordivo::masterdata {

class StaAge : public QWidget {
    Q_OBJECT
public:
    explicit StaAge(QWidget* parent = nullptr);
    // The opener's mode: indice "RAGSOC" or "LOC", the caption and the label above the bounds.
    void imposta(const QString& indice, const QString& didascalia, const QString& testo1);
    void stampa();

private:
    QLineEdit* m_da = nullptr;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_indice = nullptr;
    QLabel* m_testo1 = nullptr;
    QCheckBox* m_dettaglio = nullptr;
};

}  // namespace ordivo::masterdata
