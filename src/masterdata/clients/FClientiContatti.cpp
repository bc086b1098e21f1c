// The card's contacts tab.
#include "masterdata/clients/FClientiContatti.h"

#include "masterdata/clients/FClientiLogicDestinazioni.h"
#include "masterdata/clients/PannelloContatti.h"
#include "common/UcTxtAutoCall.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

// Puts a row of four buttons over the contact panel and lets the first two change meaning with the
// mode: while browsing they start an add or an edit, while editing they confirm or drop it. The
// mode is held by the panel, and EditMode_Contatti keeps captions and call buttons in step with
// it. On Ok the panel's boxes go into the contacts recordset, and SalvaContattoCliente then writes
// it with the client row that rigaCliente supplies. rigaCliente must be set before a contact is
// confirmed, since calling an empty std::function throws.
FClientiContatti::FClientiContatti(db::Database& db, QWidget* parent) : QWidget(parent) {
    m_pannello = new PannelloContatti(db, 47, -1, this);
    auto* riga = new QHBoxLayout;
    const char* const didascalie[] = {"&Aggiungi", "&Modifica", "Elimina", "Refresh"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(didascalie[i]), this);
        b->setObjectName(QStringLiteral("PulsCont_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { PulsCont_Click(i); });
        riga->addWidget(b);
        m_puls << b;
    }
    riga->addStretch(1);
    // UcAutoCall 6 to 9: telephone, fax, mobile, e-mail of the contact.
    for (int i = 0; i < 4; ++i) {
        // Boxes 7 to 10 are paired with calls 6 to 9; the last pair, box 10 with call 9, passes 1
        // instead of 0 because it is the e-mail.
        m_chiamate << common::attachAutoCall(m_pannello->casella(7 + i),
                                             i == 3 ? 1 : 0, 6 + i, this);
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(riga);
    l->addWidget(m_pannello, 1);
    EditMode_Contatti(false);
}

void FClientiContatti::Carica(const QString& codCli) {
    if (inModifica()) EditMode_Contatti(false);
    m_pannello->Carica(codCli, QStringLiteral("C"));
}

void FClientiContatti::abilitaPulsanti(bool abilita) {
    for (QPushButton* b : m_puls) b->setEnabled(abilita);
}

bool FClientiContatti::inModifica() const { return m_pannello->inModifica(); }

void FClientiContatti::EditMode_Contatti(bool attiva) {
    m_pannello->impostaModifica(attiva);
    m_puls[0]->setText(attiva ? QStringLiteral("&Ok") : QStringLiteral("&Aggiungi"));
    m_puls[1]->setText(attiva ? QStringLiteral("&Annulla") : QStringLiteral("&Modifica"));
    m_puls[2]->setVisible(!attiva);
    for (common::UcTxtAutoCall* c : m_chiamate) c->setVisible(!attiva);
}

void FClientiContatti::PulsCont_Click(int indice) {
    db::Recordset& rs = m_pannello->contatti();
    if (!rs.isOpen()) return;
    // The same index means different things on either side of this test. While editing, Refresh
    // (3) stays visible but matches neither branch below, so it does nothing.
    if (!inModifica()) {
        if (indice == 0) {
            NuovoContatto(rs, m_pannello->codice(), QStringLiteral("C"));
            m_pannello->mostra();
        } else if (indice == 1) {
            if (!m_pannello->haCorrente()) return;
            rs.edit();
        } else if (indice == 2) {
            if (EliminaContatto(rs, ui::prompter())) m_pannello->rileggi(false);
            return;
        } else {
            try {
                m_pannello->rileggi(false);
            } catch (const ordivo::Error&) {
                // Nothing read again: the list stays as it was.
            }
            return;
        }
        EditMode_Contatti(true);
        if (fuocoCodice) fuocoCodice();
        return;
    }
    if (indice == 0) {
        if (validaCliente && !validaCliente()) return;
        // The boxes must reach the edit buffer before SalvaContattoCliente reads it. If the write
        // throws, the lines after it are skipped and the tab stays in editing.
        m_pannello->scrivi();
        SalvaContattoCliente(rs, rigaCliente(), vb::Clock::instance().now());
        EditMode_Contatti(false);
        m_pannello->rileggi(true);
    } else if (indice == 1) {
        rs.cancelUpdate();
        EditMode_Contatti(false);
        m_pannello->mostra();
    }
}

}  // namespace ordivo::masterdata
