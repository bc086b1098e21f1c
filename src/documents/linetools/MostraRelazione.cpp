// Shared by the order and invoice windows, which show the terms in the same boxes.
#include "documents/linetools/MostraRelazione.h"

#include "documents/linetools/HeaderLists.h"

#include <QComboBox>
#include <QLineEdit>

namespace ordivo::documents {

void MostraRelazione(const RelazioneOrdine& r, HeaderLists& lists, QLineEdit* TxtCodCliDit,
                     QComboBox* DbCmbAge, QComboBox* DbCmbAgenzia) {
    if (r.TxtCodCliDit) TxtCodCliDit->setText(*r.TxtCodCliDit);
    if (r.agente) {
        if (*r.agente >= 0) lists.agenti.setAbsolutePosition(*r.agente);
        DbCmbAge->setCurrentIndex(*r.agente);
    }
    if (r.agenzia) {
        lists.agenzie.setAbsolutePosition(*r.agenzia);
        DbCmbAgenzia->setCurrentIndex(*r.agenzia);
    }
}

}  // namespace ordivo::documents
