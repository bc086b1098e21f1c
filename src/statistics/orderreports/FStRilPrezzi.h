// "Statistiche su Rilevamento prezzi": the price surveys narrowed by firms, client categories,
// clients, zones, lines and products and the survey period. Modal from the main window.
#pragma once

#include "statistics/orderreports/FStRilPrezziLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common {
class IntervData;
}

namespace ordivo::statistics {

class FStRilPrezzi : public QDialog {
    Q_OBJECT
public:
    FStRilPrezzi();
    static void Apri();

    void Stampa();

private:
    void CaricaElenchi();
    void ChkSel_Click(int index);
    void TrVwSel_NodeCheck(QTreeWidgetItem* nodo);
    std::vector<NodoRilPrezzi> LeggiAlbero() const;

    ElenchiRilPrezzi m_elenchi;
    std::array<QCheckBox*, 6> ChkSel{};
    std::array<QLabel*, 4> LDescr{};
    std::array<QListWidget*, 4> LstSel{};
    std::array<QRadioButton*, 8> OptSel{};
    QTreeWidget* TrVwSel = nullptr;
    common::IntervData* IntData = nullptr;
    QMenu* MnLst = nullptr;
    QMenu* MnTree = nullptr;
    int ListaMenu = 0;
};

}  // namespace ordivo::statistics
