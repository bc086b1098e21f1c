// "Calcolo provvigioni su incassi": tick the collections of a due date whose commissions have
// matured; "Ok" stores the matured amounts on the due date.
#pragma once

#include "accounts/duedates/FProvvSuIncassiLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::accounts {

class FProvvSuIncassi : public QDialog {
    Q_OBJECT
public:
    // True when new matured commissions were saved.
    static bool Apri(db::Database& db, int IDPag, QWidget* parent = nullptr);

    FProvvSuIncassi(db::Database& db, ScadenzaProvvigioni scadenza, QWidget* parent = nullptr);

    void CalcolaMaturate();
    bool risultato() const { return m_risultato; }
    void conferma();

    std::array<QLabel*, 8> LDato{};
    std::array<QLineEdit*, 2> TxtProvv{};
    QTreeWidget* lvwInc = nullptr;
    std::array<QPushButton*, 2> Puls{};

private:
    db::Database& m_db;
    ScadenzaProvvigioni m_s;
    double m_maturate[2] = {0, 0};
    bool m_risultato = false;
};

}  // namespace ordivo::accounts
