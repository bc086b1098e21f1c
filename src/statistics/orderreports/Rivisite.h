// "Clienti da visitare / richiamare": the clients whose next visit falls due in a period, in a
// grid narrowed by agent and zone, and their print. Modal, from the client card.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::statistics {

class FiltroLista;
struct SceltaRivisite;

class Rivisite : public QDialog {
    Q_OBJECT
public:
    Rivisite();
    static Rivisite& instance();
    static void Apri();

private:
    void Form_Load();
    SceltaRivisite scelta() const;
    void CercaClientiDaVisitare();
    void Stampa();

    common::IntervData* IntData = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    FiltroLista* m_agente = nullptr;
    FiltroLista* m_zona = nullptr;
    ui::BoundGrid* DBGrid1 = nullptr;
    db::DataSource m_data1;
};

}  // namespace ordivo::statistics
