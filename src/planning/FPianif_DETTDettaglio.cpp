// The detail panel shows the activity; writing it back is the activity entry's.
#include "planning/FPianif_DETTDettaglio.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::planning {

namespace {

void riempi(QComboBox* c, db::Database& db, const Interrogazione& q, const char* codice,
            const char* testo)
{
    c->clear();
    db::Recordset rs = db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
    for (; !rs.eof(); rs.moveNext())
        c->addItem(rs.value(QLatin1String(testo)).toString(),
                   rs.value(QLatin1String(codice)).toString());
    c->setCurrentIndex(-1);
}

void scegli(QComboBox* c, const QString& codice)
{
    c->setCurrentIndex(codice.isEmpty() ? -1 : c->findData(codice));
}

QDate dataDi(const QString& testo)
{
    return QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

FPianif_DETTDettaglio::FPianif_DETTDettaglio(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrmDett"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));  // &HC0FFFF
    setPalette(pal);
    auto* g = new QGridLayout(this);
    const char* const etichette[] = {"Data", "Ora", "", "", "Data Esec.", "Giorni"};
    for (int i : {0, 1, 4, 5}) {
        m_txtFld[i] = new QLineEdit(this);
        m_txtFld[i]->setObjectName(QStringLiteral("TxtFld_%1").arg(i));
        m_txtFld[i]->setReadOnly(true);
    }
    m_chkStato = new QCheckBox(this);
    m_chkStato->setObjectName(QStringLiteral("ChkStato"));
    m_chkStato->setEnabled(false);
    m_prior = picker("DbCmbPrior");
    const char* const nomi[] = {"DbCmbCli", "DbCmbDitta", "DBCmbDitta2", "DbCmbAge"};
    const char* const labels[] = {"LDescr_7", "Label3", "Label5", "LAgente"};
    const char* const testi[] = {"Cliente", "Ditta", "Ditta", "Agente"};
    int riga = 0;
    for (int i : {0, 1, 4, 5}) {
        g->addWidget(new QLabel(QString::fromLatin1(etichette[i]), this), riga, 0);
        g->addWidget(m_txtFld[i], riga++, 1);
    }
    g->addWidget(m_chkStato, riga++, 1);
    g->addWidget(new QLabel(QStringLiteral("Priorità"), this), riga, 0);
    g->addWidget(m_prior, riga++, 1);
    for (int i = 0; i < 4; ++i) {
        m_picker[i] = picker(nomi[i]);
        m_etichetta[i] = new QLabel(QString::fromLatin1(testi[i]), this);
        m_etichetta[i]->setObjectName(QLatin1String(labels[i]));
        g->addWidget(m_etichetta[i], riga, 2);
        g->addWidget(m_picker[i], riga++, 3);
    }
    m_label2 = new QLabel(QStringLiteral("Ditta di riferimento"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(m_label2, riga++, 2);
    m_conferma = new QPushButton(QStringLiteral("Conferma"), this);
    m_conferma->setObjectName(QStringLiteral("PulsChiudiDett"));
    m_annulla = new QPushButton(QStringLiteral("Annulla"), this);
    m_annulla->setObjectName(QStringLiteral("PulsAnnullaDett"));
    g->addWidget(m_conferma, riga, 2);
    g->addWidget(m_annulla, riga, 3);
    for (QPushButton* b : {m_conferma, m_annulla})
        connect(b, &QPushButton::clicked, this, [this] {
            if (chiudi)
                chiudi();
        });
    hide();
}

QComboBox* FPianif_DETTDettaglio::picker(const char* nome)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(nome));
    return c;
}

void FPianif_DETTDettaglio::caricaPicker(db::Database& db, const common::LoginState& login)
{
    riempi(m_picker[kPickerCli], db, {QueryClientiElenco(), {}}, "CODICE", "RAGSOC");
    riempi(m_picker[kPickerDitta], db, {QueryDitteElenco(), {}}, "COD", "RAGSOC");
    riempi(m_picker[kPickerDitta2], db, {QueryDitteElenco(), {}}, "COD", "RAGSOC");
    riempi(m_picker[kPickerAge], db, QueryAgentiElenco(login), "CODAGE", "RAGSOC");
    riempi(m_prior, db, {QueryPrioritaElenco(), {}}, "DESCR", "DESCR");
}

void FPianif_DETTDettaglio::impostaModo(const ImpostazioniModo& modo)
{
    for (int i = 0; i < 4; ++i) {
        m_picker[i]->setEnabled(modo.picker[size_t(i)].enabled);
        m_picker[i]->setVisible(modo.picker[size_t(i)].visible);
        m_etichetta[i]->setVisible(modo.picker[size_t(i)].visible);
    }
    m_label2->setVisible(!modo.picker[kPickerDitta2].visible);
}

void FPianif_DETTDettaglio::mostra(const db::Recordset& rs, const QDate& oggi)
{
    const QVariant data = rs.value(QStringLiteral("DATA"));
    const QDateTime quando = data.isNull() ? QDateTime() : data.toDateTime();
    m_txtFld[0]->setText(quando.date().toString(QStringLiteral("dd/MM/yyyy")));
    m_txtFld[1]->setText(quando.isValid() ? quando.time().toString(QStringLiteral("hh:mm"))
                                          : QString());
    const QVariant esec = rs.value(QStringLiteral("DATAESEC"));
    m_txtFld[4]->setText(esec.isNull() ? QString()
                                       : esec.toDateTime().date().toString(
                                             QStringLiteral("dd/MM/yyyy")));
    const bool svolta = !CampoAttivita(rs, QStringLiteral("STATO")).toString().isEmpty();
    m_chkStato->setChecked(svolta);
    m_chkStato->setText(svolta ? QStringLiteral("Svolta") : QStringLiteral("Da Svolgere"));
    const auto giorni =
        GiorniAttivita(svolta, dataDi(m_txtFld[0]->text()), dataDi(m_txtFld[4]->text()), oggi);
    m_txtFld[5]->setText(giorni ? QString::number(*giorni)
                                : rs.value(QStringLiteral("GIORNI")).toString());
    scegli(m_prior, rs.value(QStringLiteral("PRIORITA")).toString());
    const QString codcli = rs.value(QStringLiteral("CODCLI")).toString();
    scegli(m_picker[kPickerCli], codcli);
    scegli(m_picker[kPickerDitta], codcli);
    scegli(m_picker[kPickerDitta2], rs.value(QStringLiteral("CODFORCASOAGENTE")).toString());
    scegli(m_picker[kPickerAge], rs.value(QStringLiteral("AGENTE")).toString());
}

void FPianif_DETTDettaglio::mostraDitta(const QString& codice)
{
    scegli(m_picker[kPickerDitta], codice);
}

}  // namespace ordivo::planning
