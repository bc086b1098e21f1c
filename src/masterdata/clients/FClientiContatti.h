// The card's "Contatti" tab: the client's contacts, edited apart from the client itself; the
// card's own checks run before a contact is written.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace ordivo::common { class UcTxtAutoCall; }

namespace ordivo::masterdata {

class PannelloContatti;

class FClientiContatti : public QWidget {
    Q_OBJECT
public:
    FClientiContatti(db::Database& db, QWidget* parent = nullptr);

    void Carica(const QString& codCli);
    void abilitaPulsanti(bool abilita);
    // Enters or leaves the editing of a contact.
    void EditMode_Contatti(bool attiva);
    bool inModifica() const;
    PannelloContatti* pannello() const { return m_pannello; }

    std::function<bool()> validaCliente;          // the card's ValidaDati
    std::function<db::Recordset&()> rigaCliente;  // the client row the default is copied into
    std::function<void()> fuocoCodice;            // the card's code box

private:
    void PulsCont_Click(int indice);

    PannelloContatti* m_pannello = nullptr;
    QList<QPushButton*> m_puls;
    QList<common::UcTxtAutoCall*> m_chiamate;
};

}  // namespace ordivo::masterdata
