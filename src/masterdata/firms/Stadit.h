// "Stampa ditte mandanti": the firms whose company name or town lies between two bounds, as a
// list or one card each.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ordivo::masterdata {

class Stadit : public QWidget {
    Q_OBJECT
public:
    explicit Stadit(QWidget* parent = nullptr);
    // The opener's mode: indice "RAGSOC" or "LOC", the caption and the label above the bounds.
    void imposta(const QString& indice, const QString& didascalia, const QString& testo1);

private:
    void stampa();

    QLineEdit* m_da = nullptr;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_indice = nullptr;
    QLabel* m_testo1 = nullptr;
    QCheckBox* m_dettaglio = nullptr;
};

}  // namespace ordivo::masterdata
