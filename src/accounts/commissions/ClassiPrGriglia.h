// The 150 band boxes of the commission classes: two groups of 15 bands side by side over the
// class row shown, each box editable, locked or hidden.
#pragma once

#include "accounts/commissions/ClassiPrLogic.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::accounts {

class ClassiPrGriglia : public QWidget {
public:
    explicit ClassiPrGriglia(QWidget* parent = nullptr);

    CaselleClassi caselle() const;
    void setCaselle(const CaselleClassi& c);
    // No class row: every box grey and hidden.
    void nascondi();
    // Every box shown; the columns of the other mode locked.
    void AbilitaColonne(bool prezzi);
    QString testo(int i) const;

    // A box the user changed; a box left with a text that is no number.
    std::function<void()> modificata;
    std::function<void(QLineEdit*)> lasciataNonNumerica;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stato(QLineEdit* box, bool visibile, bool modificabile);

    QLineEdit* m_caselle[kCaselleClassi] = {};
    bool m_impostando = false;
};

}  // namespace ordivo::accounts
