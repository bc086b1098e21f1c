// "Stampa ...": the optional parts of a document print, chosen just before it is printed.
#pragma once

#include "documents/linetools/FSOrdFatLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::documents {

class FSOrdFat : public QDialog {
    Q_OBJECT
public:
    explicit FSOrdFat(QWidget* parent = nullptr);
    static FSOrdFat& instance();

    // Modal: the sum of the ticked options' bits, or -1 when cancelled; pNDec (-1: not asked)
    // takes the decimals committed in the box. x and y both -1 centre the dialog.
    qint16 RichiestaStampa(const QString& pDoc, float x, float y, bool pTaglieCol,
                           qint16& pNDec);

protected:
    void done(int result) override;

private:
    void apertura(bool taglieCol, qint16 nDec);
    void confermaDecimali();

    std::array<QCheckBox*, 10> ChkOpz{};
    QLabel* LDescr = nullptr;
    QLineEdit* TxtNDec = nullptr;
    std::array<QPushButton*, 2> Puls{};
    QString m_doc;
    qint16 m_risultato = -1;
    qint16 m_nDec = 2;
};

}  // namespace ordivo::documents
