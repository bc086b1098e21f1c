// "Gestione listini": the print options frame and the list or catalogue print of the rows the
// "Stampa" operation staged.
#include "pricing/pricelists/FGestListini.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "pricing/pricelists/FGestListiniLogicStampa.h"
#include "reports/FpreviewReport.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::pricing {

// Builds the print options box, hidden at first, and prints the selected rows of the current list.
// The controls made by creaStampa hold the options until Stampa reads them. stampaSelezione counts
// the selection, stages its rows in the scratch archive and then calls Stampa, which opens the
// preview, fills its state and shows it. Stampa takes no condition of its own, so the rows must be
// staged before it runs.
QWidget* FGestListini::creaStampa() {
    auto* frm = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    frm->setObjectName(QStringLiteral("FrmStampa"));
    auto* v = new QVBoxLayout(frm);
    const auto spunta = [&](const char* nome, const char* testo) {
        auto* c = new QCheckBox(QString::fromUtf8(testo), frm);
        c->setObjectName(QLatin1String(nome));
        v->addWidget(c);
        return c;
    };
    m_stNoGiac = spunta("StNoGiac", "Stampa solo gicenze non nulle");
    m_stCatalog = spunta("StCatalog", "Stampa catalogo con immagini se presenti");
    m_chkStSconti = spunta("ChkStSconti", "Includi Sconti");
    m_chkInclList = spunta("ChkInclList", "Includi caratteristiche di associaz del listino");
    m_chkStProvv = spunta("ChkStProvv", "Includi Provv.");
    // The catalogue has none of the listing's extras; their ticks wait for the next listing.
    connect(m_stCatalog, &QCheckBox::toggled, this, [this](bool catalogo) {
        for (QCheckBox* c : {m_chkStProvv, m_chkStSconti, m_chkInclList}) c->setEnabled(!catalogo);
    });
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Num. decimali"), frm));
    m_txtNumDec = new QLineEdit(QStringLiteral("2"), frm);
    m_txtNumDec->setObjectName(QStringLiteral("TxtNumDec"));
    // Without the filter on this box, eventFilter would never see its focus events.
    m_txtNumDec->installEventFilter(this);
    connect(m_txtNumDec, &QLineEdit::editingFinished, this,
            [this] { m_txtNumDec->setText(DecimaliStampa(m_txtNumDec->text())); });
    riga->addWidget(m_txtNumDec);
    riga->addStretch();
    v->addLayout(riga);
    frm->hide();
    m_frmStampa = frm;
    return frm;
}

// The box selects its first two characters on getting the focus.
bool FGestListini::eventFilter(QObject* watched, QEvent* event) {
    // The zero timer lets the box handle the focus event first; a selection made here at once
    // could be undone by that handling. With the box as context, the call is dropped if the box is
    // destroyed.
    if (watched == m_txtNumDec && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtNumDec, [box = m_txtNumDec] { box->setSelection(0, 2); });
    return QDialog::eventFilter(watched, event);
}

void FGestListini::stampaSelezione(const QString& condizione, const Avanzamento& avanza) {
    // Counting first lets an empty selection leave before the scratch archive is opened.
    if (ContaSelezione(db(), idCorrente(), condizione) == 0) {
        ui::prompter().msgBox(QLatin1String(kNessunArticolo), ui::vbInformation);
        return;
    }
    {
        // The block ends the wait cursor and this handle on the scratch archive before Stampa
        // opens the preview.
        ui::WaitCursor clessidra;
        db::Database stampe = db::Database::open(schema::scratchPath());
        PreparaStampa(db(), stampe, idCorrente(), condizione, avanza);
    }
    m_pBar->hide();
    Stampa();
}

void FGestListini::Stampa() {
    OpzioniStampaListino o;
    o.catalogo = m_stCatalog->isChecked();
    // A disabled box keeps its tick, so these flags can be true along with o.catalogo.
    o.caratteristiche = m_chkInclList->isChecked();
    o.provvigioni = m_chkStProvv->isChecked();
    o.sconti = m_chkStSconti->isChecked();
    o.soloGiacenze = m_stNoGiac->isChecked();
    // Normalised again because printing can start while the box is still being edited, before
    // editingFinished; writing it back shows the value the print uses.
    m_txtNumDec->setText(DecimaliStampa(m_txtNumDec->text()));
    o.decimali = m_txtNumDec->text();
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    // The state is filled only after the preview has opened, and before Mostra; if opening fails,
    // the state is left as it was.
    if (!anteprima.Apri(ReportStampaListino(o.catalogo), QLatin1String(kTabelleStampaListino)))
        return;
    {
        ui::WaitCursor clessidra;
        ImpostaStampaListino(reports::FpreviewReport::state(), idCorrente(), m_colonnaOrdine,
                             m_discendente, o);
    }
    // The staged rows are committed before the report reads them: no pause is needed.
    anteprima.Mostra();
}

}  // namespace ordivo::pricing
