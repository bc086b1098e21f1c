// Nothing reaches the archive until all twelve lines pass; the row itself is left in editing
// for the order window's recount to write.
#include "documents/textile/ImpGreg.h"

#include "documents/textile/FDettOrdTLogicGreggio.h"

#include "documents/linetools/NamedWidget.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

namespace {
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

ImpGreg::ImpGreg(QWidget* parent) : QDialog(parent) {
    setObjectName("ImpGreg");
    setWindowTitle("Impegno di greggio da disporre");
    auto* g = new QGridLayout(this);
    LabProd = named<QLabel>(this, "LabProd");
    LabProd->setText("Codice prodotto / Articolo:");
    g->addWidget(LabProd, 0, 0, 1, 3);
    g->addWidget(new QLabel("Metri:"), 1, 0);
    g->addWidget(new QLabel("Entro:"), 1, 1);
    g->addWidget(new QLabel("x Cons.:"), 1, 2);
    for (int i = 0; i < textile::kRigheImpegno; ++i) {
        TxMetri[i] = named<QLineEdit>(this, QStringLiteral("TxMetri_%1").arg(i));
        TxEntro[i] = named<QLineEdit>(this, QStringLiteral("TxEntro_%1").arg(i));
        TxCons[i] = named<QLineEdit>(this, QStringLiteral("TxCons_%1").arg(i));
        g->addWidget(TxMetri[i], 2 + i, 0);
        g->addWidget(TxEntro[i], 2 + i, 1);
        g->addWidget(TxCons[i], 2 + i, 2);
        connect(TxMetri[i], &QLineEdit::editingFinished, this, [this] { AggiornaTotaliMetri(); });
    }
    MTot = named<QLineEdit>(this, "MTot");
    MScar = named<QLineEdit>(this, "MScar");
    Diff = named<QLineEdit>(this, "Diff");
    const int r = 2 + textile::kRigheImpegno;
    g->addWidget(new QLabel("Metri in totale:"), r, 0);
    g->addWidget(MTot, r, 1);
    g->addWidget(new QLabel("Scaricati con disposiz.:"), r + 1, 0);
    g->addWidget(MScar, r + 1, 1);
    g->addWidget(new QLabel("Differenza:"), r + 2, 0);
    g->addWidget(Diff, r + 2, 1);
    btOk = named<QPushButton>(this, "btOk");
    btOk->setText("Ok");
    btOk->setAutoDefault(false);
    g->addWidget(btOk, r + 3, 2);
    connect(btOk, &QPushButton::clicked, this, [this] { onOk(); });
}

void ImpGreg::prepara(db::Database& main, db::Recordset& row) {
    m_main = &main;
    m_row = &row;
    m_impegno = textile::apriImpGreg(main, row.value("ID_KEY").toInt(), row.value("RIGA").toDouble());
    const textile::LineeImpegno l = textile::lineeDa(m_impegno);
    for (int i = 0; i < textile::kRigheImpegno; ++i) {
        TxMetri[i]->setText(l.metri[size_t(i)]);
        TxEntro[i]->setText(l.entro[size_t(i)]);
        TxCons[i]->setText(l.cons[size_t(i)]);
    }
    LabProd->setText("Cod. Prodotto / Articolo: " + testo(row.value("CODPRO")) + " / " +
                     testo(row.value("COD_AGENTE")));
    MScar->setText(RicavaDispOrdine());
    AggiornaTotaliMetri();
}

QString ImpGreg::RicavaDispOrdine() const {
    if (!m_main || !m_row) return "0";
    return textile::RicavaDispOrdine(*m_main, m_row->value("ID_KEY").toInt(),
                                     testo(m_row->value("CODPRO")), testo(m_row->value("DITTA")));
}

void ImpGreg::AggiornaTotaliMetri() {
    QStringList metri;
    for (QLineEdit* m : TxMetri) metri << m->text();
    const double totale = textile::totaleMetri(metri);
    MTot->setText(textile::testoMetri(totale));
    Diff->setText(textile::differenzaMetri(totale, MScar->text()));
}

void ImpGreg::onOk() {
    textile::LineeImpegno l;
    for (int i = 0; i < textile::kRigheImpegno; ++i) {
        l.metri[size_t(i)] = TxMetri[i]->text();
        l.entro[size_t(i)] = TxEntro[i]->text();
        l.cons[size_t(i)] = TxCons[i]->text();
    }
    double totale = 0;
    const textile::DataErrata e = textile::controllaLinee(l, totale);
    for (int i = 0; i < textile::kRigheImpegno; ++i) TxMetri[i]->setText(l.metri[size_t(i)]);
    if (e.presente()) {
        ui::prompter().msgBox("Data non valida", ui::vbOKOnly, QString());
        (e.consegna ? TxCons : TxEntro)[e.linea]->setFocus();
        return;
    }
    if (m_impegno.isOpen() && !m_impegno.eof()) textile::salvaImpGreg(m_impegno, l);
    if (m_row) textile::applicaMetri(*m_row, totale);
    accept();
}

}  // namespace ordivo::documents
