/*
 * Builds the due-dates panel inside a host widget and returns pointers to its grid and two
 * buttons. No rows are loaded and no click is connected here, so the calling window does both
 * through the returned struct.
 */
#include "documents/linetools/DueDatesGrid.h"

#include "documents/linetools/NamedWidget.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace ordivo::documents {

DueDatesGrid buildDueDatesGrid(QWidget* host) {
    DueDatesGrid g;
    g.DBGPag = named<ui::BoundGrid>(host, "DBGPag");
    QList<ui::GridColumn> colonne;
    // The list order is the column order on screen; the amounts carry an empty format, the two
    // dates a fixed one.
    for (const auto& [caption, field, format] :
         {std::tuple{"Scadenza", "SCADENZA", "dd-mmm-yyyy"}, {"Importo", "IMPORTO_VAL", ""},
          {"Imp.Pagato", "PAGATO_VAL", ""}, {"Data Pag.", "DATPAG", "dd-mmm-yyyy"},
          {"Note", "ANNOT", ""}}) {
        ui::GridColumn c;
        c.caption = caption;
        c.field = field;
        c.numberFormat = format;
        colonne << c;
    }
    g.DBGPag->setColumns(colonne);
    // The due dates change through "Rigenera" and the due-date window only.
    g.DBGPag->setAllowUpdate(false);
    g.DBGPag->setAllowAddNew(false);
    g.DBGPag->setAllowDelete(false);
    g.PulsScad[0] = named<QPushButton>(host, "PulsScad_0");
    g.PulsScad[0]->setText("Rigenera");
    g.PulsScad[1] = named<QPushButton>(host, "PulsScad_1");
    g.PulsScad[1]->setText("Pagamenti");
    // Constructing the layout on host installs it there, so host must not have one already.
    auto* v = new QVBoxLayout(host);
    v->addWidget(g.DBGPag);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(g.PulsScad[0]);
    pulsanti->addWidget(g.PulsScad[1]);
    // The stretch takes the spare width and keeps both buttons at the left.
    pulsanti->addStretch(1);
    v->addLayout(pulsanti);
    return g;
}

}  // namespace ordivo::documents
