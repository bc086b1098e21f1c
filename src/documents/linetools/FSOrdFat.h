// The print options dialog of orders, offers and invoices: ten ticks and the price decimals.
#pragma once

#include "documents/linetools/FSOrdFatLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <cstdint>

namespace ordivo::documents {

class FSOrdFat : public QDialog {
    Q_OBJECT
public:
    explicit FSOrdFat(QWidget* parent = nullptr);
    static FSOrdFat& instance();

    // pDoc "O" order, "P" offer, "F" invoice; x, y the top-left corner in screen twips, both -1
    // to centre; pNDec -1 when no decimals are asked, otherwise given and given back. Returns
    // the sum of 2^i over the ticked boxes, or -1 when cancelled or closed.
    std::int16_t RichiestaStampa(const QString& pDoc, float x, float y, bool pTaglieCol,
                                 std::int16_t& pNDec);

    void CaricaLayout();
    void SalvaLayout();

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apri(float x, float y, bool taglieCol, std::int16_t nDec);
    void committaDecimali();
    void onOk();

    QString m_doc;
    std::int16_t m_risultato = -1;
    std::int16_t m_decimali = 2;
    std::array<QCheckBox*, kOpzioniStampa> ChkOpz{};
    QLabel* LDescr = nullptr;
    QLineEdit* TxtNDec = nullptr;
    std::array<QPushButton*, 2> Puls{};
};

}  // namespace ordivo::documents
