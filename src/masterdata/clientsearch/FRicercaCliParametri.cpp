// The parameter slots: prepared from definitions, entry aids, values for the run.
#include "masterdata/clientsearch/FRicercaCliParametri.h"

#include "masterdata/clientsearch/FRicercaCliLogic.h"

#include "common/CompletaData.h"
#include "common/clsControlloInsTxt.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ordivo::masterdata {

FRicercaCliParametri::FRicercaCliParametri(QWidget* avvia, QWidget* parent)
    : QWidget(parent), m_avvia(avvia)
{
    setObjectName(QStringLiteral("FParam"));
    auto* g = new QGridLayout(this);
    for (int i = 0; i < kNumeroParametri; ++i) {
        creaSlot(i);
        Slot& s = m_slot[i];
        g->addWidget(s.lpar, i * 2, 0, 1, 3);
        g->addWidget(s.txt, i * 2 + 1, 0);
        g->addWidget(s.cmb, i * 2 + 1, 0);
        g->addWidget(s.chk, i * 2 + 1, 0);
        g->addWidget(s.canc, i * 2 + 1, 1);
    }
    g->setRowStretch(kNumeroParametri * 2, 1);
    nascondiTutti();
}

void FRicercaCliParametri::creaSlot(int i)
{
    Slot& s = m_slot[i];
    s.lpar = new QLabel(this);
    s.lpar->setObjectName(QStringLiteral("LPar%1").arg(i));
    s.txt = new QLineEdit(this);
    s.txt->setObjectName(QStringLiteral("TxtPar%1").arg(i));
    (new common::clsControlloInsTxt(s.txt))->InizializzaTxt(s.txt);
    s.txt->installEventFilter(this);
    s.cmb = new QComboBox(this);
    s.cmb->setObjectName(QStringLiteral("DbCmbPar%1").arg(i));
    s.cmb->installEventFilter(this);
    s.chk = new QCheckBox(this);
    s.chk->setObjectName(QStringLiteral("ChkPar%1").arg(i));
    // Every change shows the text of the new state and keeps the other one.
    connect(s.chk, &QCheckBox::toggled, this, [&s] {
        const QString mostrato = s.chk->text();
        s.chk->setText(s.testoAltro);
        s.testoAltro = mostrato;
    });
    s.canc = new QPushButton(QStringLiteral("--"), this);
    s.canc->setObjectName(QStringLiteral("PulsCanc%1").arg(i));
    s.canc->setFixedWidth(30);
    connect(s.canc, &QPushButton::clicked, this, [this, i] { PulsCanc_Click(i); });
}

void FRicercaCliParametri::nascondiTutti()
{
    for (Slot& s : m_slot) {
        s.lpar->setText(QString());
        s.txt->hide();
        s.cmb->hide();
        s.chk->hide();
        s.canc->hide();
        s.definizione.clear();
    }
}

void FRicercaCliParametri::ImpostaParametro(int i, const QString& definizione, db::Database& db)
{
    prepara(m_slot[i], definizione, db);
}

void FRicercaCliParametri::prepara(Slot& s, const QString& definizione, db::Database& db)
{
    s.definizione = definizione;
    s.txt->hide();
    s.cmb->hide();
    s.chk->hide();
    s.canc->hide();
    const DefinizioneParametro d = LeggiDefinizione(definizione);
    s.lpar->setText(d.didascalia);
    if (definizione.isEmpty()) return;
    if (d.tipo == u"T") {
        caricaLista(s, d, db);
        s.cmb->show();
        s.canc->show();
    } else if (d.tipo == u"C") {
        const QSignalBlocker blocca(s.chk);
        s.chk->setChecked(true);
        s.chk->setText(d.testoSelezionato);
        s.testoAltro = d.testoDeselezionato;
        s.chk->show();
    } else {
        if (s.tipoTesto != d.tipo) s.txt->clear();
        s.tipoTesto = d.tipo;
        s.txt->show();
        s.canc->show();
    }
}

// The rows are read again at every choice, and the list starts with nothing chosen.
void FRicercaCliParametri::caricaLista(Slot& s, const DefinizioneParametro& d, db::Database& db)
{
    s.cmb->clear();
    try {
        db::Recordset rs = ApriListaParametro(db, d);
        for (; !rs.eof(); rs.moveNext())
            s.cmb->addItem(rs.value(0).toString(), rs.value(1));
    } catch (const db::Error&) {
        // a definition naming no table or field leaves the list empty: nothing chosen
    }
    s.cmb->setCurrentIndex(-1);
}

ValoriParametri FRicercaCliParametri::valori() const
{
    ValoriParametri v;
    for (int i = 0; i < kNumeroParametri; ++i) {
        const Slot& s = m_slot[i];
        v[i].definizione = s.definizione;
        v[i].testo = s.txt->text();
        v[i].selezionato = s.chk->isChecked();
        if (LeggiDefinizione(s.definizione).tipo == u"T") {
            v[i].testoMostrato = s.cmb->currentText();
            if (s.cmb->currentIndex() >= 0) v[i].voceLista = s.cmb->currentData();
        } else {
            v[i].testoMostrato = s.chk->text();
        }
    }
    return v;
}

void FRicercaCliParametri::abilitaTesti(bool abilita)
{
    for (Slot& s : m_slot) s.txt->setEnabled(abilita);
}

QLineEdit* FRicercaCliParametri::primoTesto() const
{
    return m_slot[0].txt->isVisible() ? m_slot[0].txt : nullptr;
}

void FRicercaCliParametri::PulsCanc_Click(int i)
{
    Slot& s = m_slot[i];
    if (!s.cmb->isHidden()) s.cmb->setCurrentIndex(-1);
    else if (s.tipoTesto == u"D") s.txt->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    else s.txt->clear();
}

// Only the next slot is looked at: a text box, else a list, else "&Avvia Ricerca".
void FRicercaCliParametri::avanti(int i)
{
    QWidget* dove = m_avvia;
    if (i + 1 < kNumeroParametri) {
        const Slot& n = m_slot[i + 1];
        if (!n.txt->isHidden()) dove = n.txt;
        else if (!n.cmb->isHidden()) dove = n.cmb;
    }
    if (dove) dove->setFocus();
}

void FRicercaCliParametri::entra(QLineEdit* txt, int i)
{
    const SelezioneTesto sel = SelezioneIngresso(txt->text(), m_slot[i].tipoTesto.isEmpty()
                                                                  ? QChar()
                                                                  : m_slot[i].tipoTesto.at(0));
    txt->setText(sel.testo);
    // After the focus event, which would reset the selection.
    QTimer::singleShot(0, txt, [txt, sel] { txt->setSelection(sel.inizio, sel.lunghezza); });
}

bool FRicercaCliParametri::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < kNumeroParametri; ++i) {
        Slot& s = m_slot[i];
        if (watched != s.txt && watched != s.cmb) continue;
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
                avanti(i);
                return true;
            }
        } else if (watched == s.txt && event->type() == QEvent::FocusIn) {
            entra(s.txt, i);
        } else if (watched == s.txt && event->type() == QEvent::FocusOut && s.tipoTesto == u"D") {
            s.txt->setText(common::CompletaData(s.txt->text()));
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
