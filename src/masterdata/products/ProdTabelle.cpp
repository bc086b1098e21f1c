// The product card's tables tree, its colours menu, the copy of a product and the help page.
#include "masterdata/products/Prod.h"

#include "masterdata/codetables/FTabella.h"
#include "masterdata/codetables/TabTaglie.h"
#include "masterdata/products/DefColor.h"
#include "masterdata/products/DefColorLogic.h"
#include "masterdata/products/FVarianti.h"
#include "masterdata/products/Notepro.h"
#include "masterdata/products/ProdCampi.h"
#include "common/ApriGuida.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <optional>

namespace ordivo::masterdata {

QWidget* Prod::costruisciAlbero() {
    m_trv = new QTreeWidget(this);
    m_trv->setObjectName(QStringLiteral("Trv"));
    m_trv->setHeaderHidden(true);
    m_trv->setMaximumWidth(220);
    connect(m_trv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) {
        nodoCliccato(nodo->data(0, Qt::UserRole).toString());
    });
    m_mnColori = new QMenu(this);
    m_mnColori->setObjectName(QStringLiteral("MnColori"));
    QAction* tabella = m_mnColori->addAction(QStringLiteral("Tabella colori"));
    tabella->setObjectName(QLatin1String(kChiaveTabellaColori));
    connect(tabella, &QAction::triggered, this,
            [this] { apriTabella(QLatin1String(kChiaveTabellaColori)); });
    QAction* colori = m_mnColori->addAction(QStringLiteral("Definizione colori per questo articolo"));
    colori->setObjectName(QStringLiteral("MnDefColori"));
    connect(colori, &QAction::triggered, this, [this] { definizioneColori(); });
    return m_trv;
}

void Prod::CaricaAlberoTabelle() {
    m_trv->clear();
    const QIcon cartella = style()->standardIcon(QStyle::SP_DirIcon);
    QTreeWidgetItem* radice = nullptr;
    for (const NodoTabelle& n : NodiAlberoTabelle(settings::ParametriIni.TaglieColori,
                                                  settings::ParametriIni.DisVar)) {
        auto* nodo = radice ? new QTreeWidgetItem(radice) : new QTreeWidgetItem(m_trv);
        nodo->setText(0, QString::fromUtf8(n.testo));
        nodo->setData(0, Qt::UserRole, QString::fromUtf8(n.chiave));
        nodo->setIcon(0, cartella);
        if (!radice) radice = nodo;
    }
    radice->setExpanded(true);
}

// Errors are reported and the card stays as it was.
void Prod::nodoCliccato(const QString& chiave) {
    try {
        if (chiave == u"C1") {
            if (!haProdotto()) return;
            m_salvaRelAbilitato = false;
            struct Riabilita {
                bool& flag;
                ~Riabilita() { flag = true; }
            } riabilita{m_salvaRelAbilitato};
            Notepro::instance().Apri(m_prodotti.recordset());
        } else if (chiave == u"C3" || chiave == u"C4" || chiave == u"C7") {
            apriTabella(chiave);
        } else if (chiave == u"C5") {
            m_mnColori->popup(QCursor::pos());
        } else if (chiave == u"C6") {
            TabTaglie::instance().Apri();
        } else if (chiave == u"C8") {
            FVarianti::instance().Apri(testoDi(m_txtFld[kCampoCodice]),
                                       testoDi(m_txtFld[kCampoDescr]));
        }
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
}

void Prod::apriTabella(const QString& chiave) {
    const ArgomentiTabella a = TabellaDelNodo(chiave);
    FTabella::instance().Apri(a.Tabella, a.colore, a.titolo, a.dati);
    if (chiave == u"C3") rileggiCombo(m_linea, TabellaDiRicerca(Ricerca::Linee));
    else if (chiave == u"C4") rileggiCombo(m_tipo, TabellaDiRicerca(Ricerca::Tipi));
    else if (chiave == u"C7") rileggiCombo(m_stagione, TabellaDiRicerca(Ricerca::Stagioni));
}

// The combo offers the edited table and keeps the choice it showed.
void Prod::rileggiCombo(Combo& c, const TabellaRicerca& tabella) {
    const QSignalBlocker blocco(c.combo);
    const QVariant scelta = c.combo->currentData();
    caricaCombo(c, tabella);
    if (scelta.isValid()) c.combo->setCurrentIndex(c.combo->findData(scelta));
}

void Prod::definizioneColori() {
    if (!haProdotto()) return;
    const db::Recordset& rs = m_prodotti.recordset();
    m_salvaRelAbilitato = false;
    struct Riabilita {
        bool& flag;
        ~Riabilita() { flag = true; }
    } riabilita{m_salvaRelAbilitato};
    try {
        DefColor::instance().Apri(rs.value("CODICE").toString(), rs.value("FORNITORE").toString());
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
}

void Prod::CopiaArticolo() {
    if (!haProdotto()) return;
    const auto risposta = ui::prompter().inputBox(
        QStringLiteral("Inserire il codice per il nuovo articolo?"),
        QStringLiteral("Copia articolo"));
    const QString codice = risposta ? risposta->trimmed() : QString();
    if (codice.isEmpty()) return;
    std::optional<ui::WaitCursor> clessidra(std::in_place);
    primaDiLasciare();
    const db::Recordset& rs = m_prodotti.recordset();
    const QString fornitore = rs.value("FORNITORE").toString();
    try {
        masterdata::CopiaArticolo(db(), rs.value("CODICE").toString(), fornitore, codice);
    } catch (const db::Error& e) {
        clessidra.reset();
        ui::prompter().msgBox(e.what(), ui::vbInformation);
        return;
    }
    CaricaProdotti();  // the copy joins the card's set, in its order
    m_prodotti.recordset().findFirst(QStringLiteral("CODICE = %1 AND FORNITORE = %2")
                                         .arg(db::jetText(codice), db::jetText(fornitore)));
    prodottoCambiato();
}

void Prod::ApriGuida() { common::ApriGuida(QStringLiteral("inserire_listino_prezzi.htm")); }

}  // namespace ordivo::masterdata
