// "Gestione stampe personalizzate": the four order and offer layouts replaced for all firms or
// for one, and the custom print packages installed and removed.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::statistics {

class FiltroLista;

class FStampePers : public QDialog {
    Q_OBJECT
public:
    FStampePers();
    static FStampePers& instance();
    // Opens the window modally, on the firm of that code ("Ditta") or the general layouts.
    static void Apri(const QString& pCodDit);

private:
    void InizializzaListe();
    void AggiornaStatoStampe();
    void OptTipo_Click(int i);
    void premuto(const QString& chiave);
    void ImportaStampa();
    void RimuoviStampa();
    void ImportaPacchetto();
    void RimuoviPacchetto();
    void segna(int riga, bool attiva);

    std::array<QRadioButton*, 2> OptTipo{};
    FiltroLista* m_ditte = nullptr;
    QTabWidget* SSTab = nullptr;
    QTreeWidget* LvwStampe = nullptr;
    QTreeWidget* LVwStat = nullptr;
    QString CartellaBase;
    QString CartellaStampe;
    bool InApertura = false;
};

}  // namespace ordivo::statistics
