/*
 * Shows a modal window for one due date and works out how much of the agency's and the agent's
 * commissions has matured from the collections ticked in it. Apri reads the due date and opens the
 * window only when it has collections; the constructor fills the widgets from m_s. Ticks and edits
 * of the two maturable amounts lead to CalcolaMaturate, which keeps its results in m_maturate, and
 * conferma writes those after a question. In each agency/agent pair the agency has the lower
 * index.
 */
#include "accounts/duedates/FProvvSuIncassi.h"

#include "common/CentraForm.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

const QString kMoneta = QStringLiteral("###,###,##0.00");

QString soldi(double v) { return vb::Format(vb::Variant(v), kMoneta); }
// A NULL becomes an empty text, so a missing invoice date shows as a blank label.
QString testo(const QVariant& v) {
    return v.isNull() ? QString() : vb::Format(vb::Variant::fromQVariant(v), QString());
}

}  // namespace

// False covers a due date that does not exist, one without collections, a cancelled window and a
// "No" to the question. The answer comes from risultato() and not from exec(), because conferma
// accepts the dialog even when nothing was saved.
bool FProvvSuIncassi::Apri(db::Database& db, int IDPag, QWidget* parent) {
    std::optional<ScadenzaProvvigioni> s = LeggiScadenzaProvvigioni(db, IDPag);
    if (!s) return false;
    if (s->incassi.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Non sono stati trovati incassi associati alla scadenza."),
                              ui::vbInformation);
        return false;
    }
    FProvvSuIncassi finestra(db, std::move(*s), parent);
    finestra.exec();
    return finestra.risultato();
}

FProvvSuIncassi::FProvvSuIncassi(db::Database& db, ScadenzaProvvigioni scadenza, QWidget* parent)
    : QDialog(parent), m_db(db), m_s(std::move(scadenza)) {
    setObjectName(QStringLiteral("FProvvSuIncassi"));
    setWindowTitle(QStringLiteral("Calcolo provvigioni su incassi"));
    for (int i = 0; i < 8; ++i) {
        LDato[i] = new QLabel(this);
        LDato[i]->setObjectName(QStringLiteral("LDato_%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        TxtProvv[i] = new QLineEdit(this);
        TxtProvv[i]->setObjectName(QStringLiteral("TxtProvv_%1").arg(i));
        connect(TxtProvv[i], &QLineEdit::returnPressed, this, &FProvvSuIncassi::CalcolaMaturate);
        connect(TxtProvv[i], &QLineEdit::editingFinished, this, &FProvvSuIncassi::CalcolaMaturate);
    }
    lvwInc = new QTreeWidget(this);
    lvwInc->setObjectName(QStringLiteral("lvwInc"));
    lvwInc->setRootIsDecorated(false);
    lvwInc->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Rif."), QStringLiteral("Importo"),
                             QStringLiteral("Saldo per...")});
    Puls[0] = new QPushButton(QStringLiteral("Annulla"), this);
    Puls[1] = new QPushButton(QStringLiteral("Ok"), this);
    Puls[0]->setObjectName(QStringLiteral("Puls_0"));
    Puls[1]->setObjectName(QStringLiteral("Puls_1"));
    connect(Puls[0], &QPushButton::clicked, this, &QDialog::reject);
    connect(Puls[1], &QPushButton::clicked, this, &FProvvSuIncassi::conferma);

    auto* f = new QFormLayout;
    auto riga = [&](const char* a, QWidget* wa, const char* b = nullptr, QWidget* wb = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(wa, 1);
        if (b) {
            h->addWidget(new QLabel(QString::fromUtf8(b), this));
            h->addWidget(wb, 1);
        }
        f->addRow(QString::fromUtf8(a), h);
    };
    riga("Scadenza del", LDato[0], "Importo", LDato[1]);
    riga("Fattura N°", LDato[2], "Del", LDato[3]);
    riga("Cliente", LDato[4]);
    riga("Ditta", LDato[5]);
    riga("Provvigioni agenzia maturabili", TxtProvv[0]);
    riga("Provvigioni agente maturabili", TxtProvv[1]);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(new QLabel(QStringLiteral("Elenco incassi associati"), this));
    l->addWidget(lvwInc, 1);
    auto* g = new QFormLayout;
    g->addRow(QStringLiteral("Provvigioni agenzia maturate"), LDato[6]);
    g->addRow(QStringLiteral("Provvigioni agente maturate"), LDato[7]);
    l->addLayout(g);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Puls[0]);
    p->addWidget(Puls[1]);
    l->addLayout(p);

    // CaricaScadenza
    LDato[0]->setText(testo(m_s.scadenza));
    LDato[1]->setText(soldi(m_s.importoVal));
    LDato[2]->setText(m_s.numFat);
    LDato[3]->setText(testo(m_s.datFat));
    LDato[4]->setText(m_s.cliente);
    LDato[5]->setText(m_s.ditta);
    // A NULL maturable amount leaves the box empty instead of showing 0.00; ProvvigioneMaturata
    // returns 0 for both.
    TxtProvv[0]->setText(m_s.totProv.isNull() ? QString() : soldi(m_s.totProv.toDouble()));
    TxtProvv[1]->setText(m_s.totProvSub.isNull() ? QString() : soldi(m_s.totProvSub.toDouble()));
    for (const IncassoScadenza& inc : m_s.incassi) {
        auto* voce = new QTreeWidgetItem(lvwInc, {testo(inc.data), inc.numero, soldi(inc.importo),
                                                  soldi(inc.saldo)});
        // The number is kept beside its formatted text, so the sum needs no parsing. It is the
        // part allotted to this due date: a collection of 500 with 300 allotted counts 300.
        voce->setData(3, Qt::UserRole, inc.saldo);
        voce->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        voce->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        voce->setCheckState(0, Qt::Unchecked);
    }
    // Connected once the rows are in; setData and setCheckState on a new row would otherwise fire
    // itemChanged and recalculate over a half-filled list.
    connect(lvwInc, &QTreeWidget::itemChanged, this, [this] { CalcolaMaturate(); });
    CalcolaMaturate();
    resize(560, 460);
    common::CentraForm(*this);
}

void FProvvSuIncassi::CalcolaMaturate() {
    double spuntato = 0;
    for (int i = 0; i < lvwInc->topLevelItemCount(); ++i) {
        QTreeWidgetItem* v = lvwInc->topLevelItem(i);
        if (v->checkState(0) == Qt::Checked) spuntato += v->data(3, Qt::UserRole).toDouble();
    }
    for (int i = 0; i < 2; ++i) {
        // The maturable amount comes from the box, so the user's edit counts and not the stored
        // value. With 300 ticked, an amount of 1000 and 50 in the box, the label shows 15.00.
        m_maturate[i] = ProvvigioneMaturata(spuntato, m_s.importoVal, TxtProvv[i]->text());
        LDato[6 + i]->setText(soldi(m_maturate[i]));
    }
}

void FProvvSuIncassi::conferma() {
    // Brings m_maturate in line with the ticks and boxes even if the last edit has not yet sent
    // editingFinished.
    CalcolaMaturate();
    if (ui::prompter().msgBox(QStringLiteral("Aggiornare l'importo delle provvigioni ?"),
                              ui::vbYesNo | ui::vbInformation) == ui::vbYes) {
        SalvaProvvigioniMaturate(m_db, m_s.idPag, m_maturate[0], m_maturate[1]);
        m_risultato = true;
    }
    // Both answers close the window; after "No" m_risultato stays false.
    accept();
}

}  // namespace ordivo::accounts
