// The small window that prints a card's records whose company name or town lies between two
// typed bounds, as a list or one detailed card each; the firm and agent list prints are this
// window with their own texts and selection.
#pragma once

#include "reports/StampaElenco.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::reports {

class FinestraStampaElenco : public QWidget {
    Q_OBJECT
public:
    struct Testi {
        QString nome, didascalia, testo1, intestazione, dettaglio, guida;
    };
    // indice "RAGSOC" or "LOC", the typed bounds and the detail box.
    using Selezione = std::function<StampaElenco(const QString& indice, const QString& da,
                                                 const QString& a, bool dettaglio)>;

    FinestraStampaElenco(const Testi& testi, Selezione selezione, QWidget* parent = nullptr);
    // The opener's mode: indice "RAGSOC" or "LOC", the caption and the label above the bounds.
    void imposta(const QString& indice, const QString& didascalia, const QString& testo1);
    // The preview of the selection; the window stays open for another print.
    void stampa();

private:
    Selezione m_selezione;
    QLineEdit* m_da = nullptr;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_indice = nullptr;
    QLabel* m_testo1 = nullptr;
    QCheckBox* m_dettaglio = nullptr;
};

}  // namespace ordivo::reports
