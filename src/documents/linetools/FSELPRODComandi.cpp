// The product picker's commands around the grid: search, packaging type, last-purchase hint,
// product card, client history and product picture.
#include "documents/linetools/FSELPROD.h"

#include "documents/linetools/FListaProdOrd.h"
#include "masterdata/products/Prod.h"
#include "masterdata/products/RicPr.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace ordivo::documents {

using namespace picker;

// Lays the packaging combo over the current cell when that cell is in ColTipoConf, and hides it
// for another column or when there is no current cell. The combo starts from the cell's own text,
// so opening it does not suggest a different value.
void FSELPROD::mostraTipoConf() {
    const QModelIndex current = DbgProd->currentIndex();
    if (current.column() != ColTipoConf || !current.isValid()) {
        Tipoconf->hide();
        return;
    }
    const QRect cell = DbgProd->visualRect(current);
    Tipoconf->setGeometry(cell);
    Tipoconf->setCurrentText(current.data().toString());
    Tipoconf->show();
    Tipoconf->raise();
    Tipoconf->setFocus();
}

// Runs a new search, or repeats the last one when ancora is true. A repeat reuses m_ultimaRicerca
// but reads the field from CmbRic again, so changing the combo in between applies the old text to
// the new field.
void FSELPROD::Ricerca(bool ancora) {
    const int indice = CmbRic->currentIndex();
    QString testo = m_ultimaRicerca;
    if (!ancora) {
        testo = masterdata::RicPr::instance().RichiestaTesto(
            this, CmbRic->currentText() + " da ricercare:", 2, QString());
        // An empty answer drops the search and reloads the products without a text.
        if (testo.isEmpty()) {
            CaricaProdotti();
            return;
        }
    }
    // Without a current cell this is -1, and cercaProdotto then starts from the first row.
    const int current = DbgProd->currentIndex().row();
    // A description search narrows the list itself to descriptions beginning with the text; the
    // other fields leave the list as it is and move to a matching row.
    if (indice == kRicercaDescrizione) {
        CaricaProdotti(testo);
        if (DbgProd->model()->rowCount() == 0) {
            ui::prompter().msgBox(kNessunProdotto, ui::vbInformation);
            PulsRic[1]->hide();
            CaricaProdotti();
            return;
        }
        DbgProd->setCurrentIndex(DbgProd->model()->index(0, ColQuantita));
    } else {
        // The match is by prefix, after the current row first and then from the top; daCapo tells
        // that it came from the top.
        const Trovato found = cercaProdotto(m_prodotti, current, campoRicerca(indice), testo);
        if (found.riga < 0) {
            ui::prompter().msgBox(kNessunProdotto, ui::vbInformation);
            PulsRic[1]->hide();
            return;
        }
        m_prodotti.setAbsolutePosition(found.riga);
        // A row found ahead is recorded as chosen; an exact code is taken with quantity 1, so
        // a code typed and confirmed is ordered.
        if (!found.daCapo) {
            const QString codice = m_prodotti.value("CODICE").toString();
            // The prefix match can stop on a longer code: typing A10 may land on A100, which is
            // registered but gets no quantity. Only a row whose code is exactly A10 gets quantity
            // 1.
            if (codice == testo) {
                scriviCella(found.riga, ColQuantita, 1);
            } else {
                const CodiciScelti::Esito e = m_codici.registra(codice);
                // Avviso means the code was stored but the list is nearly full or full, Rifiutato
                // that it was not stored. A code already registered passes silently.
                if (e == CodiciScelti::Esito::Avviso || e == CodiciScelti::Esito::Rifiutato)
                    ui::prompter().msgBox(QString::fromUtf8(kAvvisoMassimo));
            }
        }
        DbgProd->setCurrentIndex(DbgProd->model()->index(found.riga, ColQuantita));
        DbgProd->setFocus();
    }
    // Only a new search that found something gets here, so a failed one never replaces the text
    // kept for the repeat.
    if (!ancora) {
        PulsRic[1]->show();
        m_ultimaRicerca = testo;
        PulsRic[1]->setToolTip(CmbRic->currentText() + " = '" + testo + "'");
        Tm->start();
    }
}

// Queries the last purchase on a right click only; other buttons just show how to ask for it.
void FSELPROD::suggerimento(Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        Label1->setText("Tasto destro per visualizzare");
        Label2->setText("data e quant. ultimo acquisto.");
        return;
    }
    if (m_context.chiamante.isEmpty()) {
        Label1->clear();
        Label2->clear();
        return;
    }
    try {
        ui::WaitCursor wait;
        // Only callers "O" and "F" have a table to read; for others there is no hint and the
        // labels keep their text. A product never bought still gives a hint, with dashes.
        if (const auto hint = ultimoAcquisto(mainDb(), m_context, campo("CODICE"), campo("FORNITORE"))) {
            Label1->setText(hint->first);
            Label2->setText(hint->second);
        }
    } catch (const db::Error&) {
    }
}

void FSELPROD::onModificaLista() {
    // The history window must edit the same archive this picker reads, so a given one is passed
    // on.
    if (m_main) {
        FListaProdOrd history(m_main, this);
        history.Apri(m_context.codCli);
    } else {
        FListaProdOrd::instance().Apri(m_context.codCli);
    }
    ChkListProd->setChecked(false);
    // The pruned history must reach the copy the "already ordered" filter reads.
    const QString failed = AggiornaStorico(scratchDb(), mainDb().name(), m_context);
    if (!failed.isEmpty()) ui::prompter().msgBox(failed, ui::vbExclamation);
    CaricaProdotti();
}

// Opens the product card, then rebuilds lists and products and returns to the same list and row.
// The three keys are read first because the reloads replace the recordsets they come from.
void FSELPROD::schedaProdotto() {
    const QString listino = !onRow(m_listini) ? QString() : m_listini.value("ID_INTERNO").toString();
    const QString codice = campo("CODICE");
    const QString ditta = campo("FORNITORE");
    masterdata::Prod::instance().Apri(codice, ditta, listino);
    {
        ui::WaitCursor wait;
        // A server archive is listed from these copies, so changes made in the card show only once
        // they are refreshed.
        const QString failed = PreparaCopieLocali(scratchDb(), mainDb().name(), m_context);
        if (!failed.isEmpty()) ui::prompter().msgBox(failed, ui::vbExclamation);
    }
    CaricaListini();
    if (!listino.isEmpty() && m_listini.isOpen() && m_listini.recordCount() > 0 &&
        !m_listini.findFirst("ID_INTERNO=" + db::jetText(listino))) {
        ui::prompter().msgBox(QString::fromUtf8(
            "Attenzione il listino precedentemente utilizzato è stato eliminato.Verrà "
            "reimpostato il listino con maggiore priorità."), ui::vbInformation);
        m_listini.moveFirst();
    }
    mostraListino();
    CaricaProdotti();
    if (codice.isEmpty()) return;
    // Code and firm are matched together, since two firms may use the same code.
    if (m_prodotti.findFirst("CODICE=" + db::jetText(codice) + " AND FORNITORE=" + db::jetText(ditta))) {
        DbgProd->setCurrentIndex(DbgProd->model()->index(m_prodotti.absolutePosition(), ColQuantita));
    } else {
        ui::prompter().msgBox(
            "Il prodotto precedentemente selezionato non è presente nel listino attuale oppure è "
            "stato eliminato.", ui::vbInformation);
        if (DbgProd->model()->rowCount() > 0) DbgProd->setCurrentIndex(DbgProd->model()->index(0, ColQuantita));
    }
}

void FSELPROD::mostraImmagine() {
    if (!ChkImmagini->isChecked()) return;
    const QString link = campo("LINK");
    if (link.isEmpty()) {
        Picture1->hide();
        return;
    }
    // Read as a picture only: a path that is no picture shows nothing.
    QImageReader reader(percorsoImmagine(link));
    // The size is asked before decoding, so an oversized picture is refused without loading its
    // pixels.
    const QSize size = reader.size();
    if (!size.isValid()) return;
    // The limit is in twips, so the pixels allowed depend on screen resolution: at 96 dpi a pixel
    // is 15 twips and 200 pixels make 3000.
    if (ui::pixelsToTwips(size.width(), ui::Axis::X) > kMaxTwipsImmagine ||
        ui::pixelsToTwips(size.height(), ui::Axis::Y) > kMaxTwipsImmagine) {
        ui::prompter().msgBox("Immagine troppo grande per essere visualizzata in questo contesto");
        Picture1->clear();
        Picture1->hide();
        return;
    }
    Picture1->setPixmap(QPixmap::fromImage(reader.read()));
    Picture1->show();
    Picture1->raise();
}

}  // namespace ordivo::documents
