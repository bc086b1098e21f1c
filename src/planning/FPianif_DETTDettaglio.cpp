// The detail panel gathers and shows one activity; checking and writing it are the entry
// logic's, called by the window.
#include "planning/FPianif_DETTDettaglio.h"

#include "planning/CaselleAttivita.h"

#include "common/CompletaData.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace ordivo::planning {

namespace {

// Selects the entry whose stored code matches. An empty code, or one that findData does not find,
// gives index -1 and clears the choice.
void scegli(QComboBox* c, const QString& codice)
{
    c->setCurrentIndex(codice.isEmpty() ? -1 : c->findData(codice));
    // Comes after setCurrentIndex, which would overwrite the text. An outcome missing from the
    // list thus has index -1 but still shows its text, and leggi returns it unchanged.
    if (c->isEditable())
        c->setEditText(codice);
}

// The reverse of scegli: no choice gives an empty string, so callers need no separate test for
// index -1.
QString codice(const QComboBox* c)
{
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

// A null database value becomes an empty box, and a time stored with the date is dropped.
QString dataTesto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Builds the boxes, pickers and buttons and leaves the panel hidden. The pickers have no entries
// until caricaPicker, and the buttons do nothing until the window fills in the callbacks.
FPianif_DETTDettaglio::FPianif_DETTDettaglio(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrmDett"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));  // &HC0FFFF
    setPalette(pal);
    auto* g = new QGridLayout(this);
    const char* const etichette[] = {"Data", "Ora", "Note", "Costo", "Data esecuz.", "Giorni"};
    // All six boxes are made before the layout below, which takes them in a different order.
    for (int i = 0; i < 6; ++i)
        casella(i);
    m_chkStato = new QCheckBox(QStringLiteral("Da svolgere"), this);
    m_chkStato->setObjectName(QStringLiteral("ChkStato"));
    // clicked fires only for the user's own click, so setChecked in mostra does not run the
    // handler or move the focus.
    connect(m_chkStato, &QCheckBox::clicked, this, [this] { ChkStato_Click(); });
    m_tipo = picker("DbCmbAtt");
    m_prior = picker("DbCmbPrior", true);
    // An outcome no longer in the list stays as written.
    m_esito = picker("DBCmbEsito", true);
    int riga = 0;
    // The numbers are box indexes: date, time, execution date, days, cost. Box 2, the note, is
    // placed in the right-hand column further down.
    for (int i : {0, 1, 4, 5, 3}) {
        g->addWidget(new QLabel(QString::fromLatin1(etichette[i]), this), riga, 0);
        g->addWidget(m_txtFld[i], riga++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Stato"), this), riga, 0);
    g->addWidget(m_chkStato, riga++, 1);
    g->addWidget(new QLabel(QStringLiteral("Priorità"), this), riga, 0);
    g->addWidget(m_prior, riga++, 1);
    g->addWidget(new QLabel(QStringLiteral("Esito"), this), riga, 0);
    g->addWidget(m_esito, riga++, 1);
    const char* const nomi[] = {"DbCmbCli", "DbCmbDitta", "DBCmbDitta2", "DbCmbAge"};
    const char* const labels[] = {"LDescr_7", "Label3", "Label5", "LAgente"};
    const char* const testi[] = {"Cliente", "Fornitore", "Ditta", "Agente"};
    // The row count starts again at the top for the right-hand pair of columns.
    riga = 0;
    g->addWidget(new QLabel(QStringLiteral("Attività"), this), riga, 2);
    g->addWidget(m_tipo, riga++, 3);
    // The position in these arrays is the picker index used by the kPicker constants and by
    // modo.picker in impostaModo, so the order of the names, labels and texts must stay in step
    // with them.
    for (int i = 0; i < 4; ++i) {
        m_picker[i] = picker(nomi[i]);
        m_etichetta[i] = new QLabel(QString::fromLatin1(testi[i]), this);
        m_etichetta[i]->setObjectName(QLatin1String(labels[i]));
        g->addWidget(m_etichetta[i], riga, 2);
        g->addWidget(m_picker[i], riga++, 3);
    }
    // Both pickers write the same party code, so the last one changed by the user wins. Code that
    // changes them itself must block their signals, as caricaPicker, mostra and mostraDitta do.
    for (int i : {kPickerCli, kPickerDitta})
        connect(m_picker[i], &QComboBox::currentIndexChanged, this,
                [this, i] { m_codcli = codice(m_picker[i]); });
    m_label2 = new QLabel(QStringLiteral("Ditta di riferimento"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(m_label2, riga++, 2);
    g->addWidget(new QLabel(QStringLiteral("Note"), this), riga, 2);
    g->addWidget(m_txtFld[2], riga++, 3);
    m_conferma = new QPushButton(QStringLiteral("Conferma"), this);
    m_conferma->setObjectName(QStringLiteral("PulsChiudiDett"));
    m_annulla = new QPushButton(QStringLiteral("Annulla"), this);
    m_annulla->setObjectName(QStringLiteral("PulsAnnullaDett"));
    // Push buttons in a QDialog are auto-default; with that off, pressing Enter in a box does not
    // press one of them.
    for (QPushButton* b : {m_conferma, m_annulla}) {
        b->setToolTip(QStringLiteral("Salva & chiudi visualizzazione dettaglio"));
        b->setAutoDefault(false);
    }
    g->addWidget(m_conferma, riga, 2);
    g->addWidget(m_annulla, riga, 3);
    // Calling an empty std::function throws, so the callback is tested first.
    connect(m_conferma, &QPushButton::clicked, this, [this] { if (conferma) conferma(); });
    connect(m_annulla, &QPushButton::clicked, this, [this] { if (annulla) annulla(); });
    ++riga;
    const struct {
        QPushButton** bottone;
        const char* nome;
        const char* testo;
        // A pointer to the member, not a copy of the callback: the window assigns the callbacks
        // after this constructor has run, and a copy taken now would stay empty.
        std::function<void()> FPianif_DETTDettaglio::*azione;
    } documenti[] = {
        {&m_btAssocia, "btAssocia", "Associa documento", &FPianif_DETTDettaglio::btAssocia_Click},
        {&m_btVisualizzaDoc, "BtVisualizzaDoc", "Visualizza documento",
         &FPianif_DETTDettaglio::BtVisualizzaDoc_Click},
        {&m_btEliminaDoc, "btEliminaDoc", "Elimina  documento",
         &FPianif_DETTDettaglio::btEliminaDoc_Click},
        {&m_btStampa, "btStampa", "Stampa", &FPianif_DETTDettaglio::btStampa_Click},
    };
    int colonna = 0;
    for (const auto& d : documenti) {
        *d.bottone = new QPushButton(QString::fromLatin1(d.testo), this);
        (*d.bottone)->setObjectName(QLatin1String(d.nome));
        (*d.bottone)->setAutoDefault(false);
        // The member pointer is copied into the lambda because the table is local to the
        // constructor; the callback itself is looked up at each click.
        connect(*d.bottone, &QPushButton::clicked, this, [this, azione = d.azione] {
            if (this->*azione)
                (this->*azione)();
        });
        g->addWidget(*d.bottone, riga, colonna++);
    }
    hide();
}

// Attaching is possible only without a linked file, viewing and deleting only with one; to replace
// a file the user must first delete the old one.
void FPianif_DETTDettaglio::statoDocumento(bool collegato)
{
    m_btAssocia->setEnabled(!collegato);
    m_btVisualizzaDoc->setEnabled(collegato);
    m_btEliminaDoc->setEnabled(collegato);
}

// Creates box i and gives it the rule that tidies its text. Boxes 2, 3 and 5 also tidy the time
// box, which is looked up when the rule runs.
QLineEdit* FPianif_DETTDettaglio::casella(int i)
{
    m_txtFld[i] = new QLineEdit(this);
    m_txtFld[i]->setObjectName(QStringLiteral("TxtFld_%1").arg(i));
    const auto normalizzaOra = [this] {
        m_txtFld[1]->setText(FormattaOra(m_txtFld[1]->text()));
    };
    switch (i) {
    case 0:
        RegolaCasella::applica(m_txtFld[i], testoDa(&common::CompletaData));
        break;
    case 1:
        RegolaCasella::applica(m_txtFld[i], testoDa(&FormattaOra));
        break;
    case 3:
        // The time is put in order first, then the cost box gets its own correction.
        RegolaCasella::applica(m_txtFld[i], [normalizzaOra](QLineEdit& b) {
            normalizzaOra();
            b.setText(CostoLasciato(b.text()));
        });
        break;
    case 4:
        // The date is completed before the day count, because aggiornaGiorni reads the text of
        // this box.
        RegolaCasella::applica(m_txtFld[i], [this](QLineEdit& b) {
            b.setText(common::CompletaData(b.text()));
            aggiornaGiorni();
        });
        break;
    default:
        RegolaCasella::applica(m_txtFld[i], [normalizzaOra](QLineEdit&) { normalizzaOra(); });
        break;
    }
    return m_txtFld[i];
}

// An editable picker does more than accept typing: scegli keeps an unlisted value only there.
// Priority and outcome are made that way; the others show no choice for a code they do not have.
QComboBox* FPianif_DETTDettaglio::picker(const char* nome, bool libero)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(libero);
    return c;
}

// Fills the lists and must run before mostra, since scegli can select only entries that are
// already there.
void FPianif_DETTDettaglio::caricaPicker(db::Database& db, const common::LoginState& login)
{
    riempiPicker(m_tipo, db, {QueryTipiAttivita(), {}}, "COD", "DESCR");
    // Filling a combo box changes its current index, which would otherwise overwrite m_codcli.
    const QSignalBlocker cli(m_picker[kPickerCli]);
    const QSignalBlocker ditta(m_picker[kPickerDitta]);
    riempiPicker(m_picker[kPickerCli], db, {QueryClientiElenco(), {}}, "CODICE", "RAGSOC");
    riempiPicker(m_picker[kPickerDitta], db, {QueryDitteElenco(), {}}, "COD", "RAGSOC");
    riempiPicker(m_picker[kPickerDitta2], db, {QueryDitteElenco(), {}}, "COD", "RAGSOC");
    riempiPicker(m_picker[kPickerAge], db, QueryAgentiElenco(login), "CODAGE", "RAGSOC");
    // Priority and outcome use the description as both code and text, because the record stores
    // the description; findData then matches it directly.
    riempiPicker(m_prior, db, {QueryPrioritaElenco(), {}}, "DESCR", "DESCR");
    riempiPicker(m_esito, db, {QueryEsitiElenco(), {}}, "DESCR", "DESCR");
}

// Applies the window mode to the four party pickers; a label follows the visibility of its picker,
// not whether it is enabled.
void FPianif_DETTDettaglio::impostaModo(const ImpostazioniModo& modo)
{
    for (int i = 0; i < 4; ++i) {
        m_picker[i]->setEnabled(modo.picker[size_t(i)].enabled);
        m_picker[i]->setVisible(modo.picker[size_t(i)].visible);
        m_etichetta[i]->setVisible(modo.picker[size_t(i)].visible);
    }
    // This label and the second firm picker exclude each other: exactly one of them is set
    // visible.
    m_label2->setVisible(!modo.picker[kPickerDitta2].visible);
}

void FPianif_DETTDettaglio::mostra(const db::Recordset& rs, const QDate& oggi)
{
    // Kept for ChkStato_Click, so a later click counts from the same day as this display.
    m_oggi = oggi;
    const auto v = [&rs](const char* campo) { return CampoAttivita(rs, QLatin1String(campo)); };
    const QVariant data = v("DATA");
    const QDateTime quando = data.isNull() ? QDateTime() : data.toDateTime();
    m_txtFld[0]->setText(quando.date().toString(QStringLiteral("dd/MM/yyyy")));
    m_txtFld[1]->setText(quando.isValid() ? quando.time().toString(QStringLiteral("hh:mm"))
                                          : QString());
    m_txtFld[2]->setText(v("TESTO2").toString());
    const QVariant costo = v("COSTO");
    // A null cost is shown as 0, not as an empty box.
    m_txtFld[3]->setText(costo.isNull() ? QStringLiteral("0") : vb::numberText(costo.toDouble()));
    m_txtFld[4]->setText(dataTesto(v("DATAESEC")));
    m_txtFld[5]->setText(v("GIORNI").toString());
    // Any non-empty STATO ticks the box; null and an empty text leave it clear.
    m_chkStato->setChecked(!v("STATO").toString().isEmpty());
    scegli(m_prior, v("PRIORITA").toString());
    scegli(m_esito, v("ESITO").toString());
    scegli(m_tipo, v("TIPO").toString());
    {
        // Showing the row's party is no pick.
        const QSignalBlocker cli(m_picker[kPickerCli]);
        const QSignalBlocker ditta(m_picker[kPickerDitta]);
        // The record has one party code, offered to both pickers; a picker whose list lacks it
        // shows no choice.
        scegli(m_picker[kPickerCli], v("CODCLI").toString());
        scegli(m_picker[kPickerDitta], v("CODCLI").toString());
    }
    // Set directly because the signals were blocked. It also keeps a code that neither list
    // contains, so saving does not lose it.
    m_codcli = v("CODCLI").toString();
    scegli(m_picker[kPickerDitta2], v("CODFORCASOAGENTE").toString());
    scegli(m_picker[kPickerAge], v("AGENTE").toString());
    // The state box's own handling, without moving the focus.
    const StatoSvolta s = ChkStato(m_chkStato->isChecked(), m_txtFld[0]->text(),
                                   m_txtFld[4]->text(), oggi);
    m_chkStato->setText(s.caption);
    m_txtFld[4]->setEnabled(m_chkStato->isChecked());
    // When the box is clear, the execution date read from the record stays as it is.
    if (m_chkStato->isChecked())
        m_txtFld[4]->setText(s.dataEsec);
    // giorni is optional: without a value, the count stored in the record stays in the box.
    if (s.giorni)
        m_txtFld[5]->setText(QString::number(*s.giorni));
}

// Qt has already changed the tick when this runs, so isChecked gives the new state. The steps
// match those at the end of mostra, plus the focus.
void FPianif_DETTDettaglio::ChkStato_Click()
{
    const bool svolta = m_chkStato->isChecked();
    // Before the first mostra there is no stored day, so today's date is used.
    const StatoSvolta s = ChkStato(svolta, m_txtFld[0]->text(), m_txtFld[4]->text(),
                                   m_oggi.isValid() ? m_oggi : vb::today());
    m_chkStato->setText(s.caption);
    // Enabled before the focus is moved, because a disabled box cannot take it.
    m_txtFld[4]->setEnabled(svolta);
    if (svolta) {
        m_txtFld[4]->setText(s.dataEsec);
        if (isVisible())
            m_txtFld[4]->setFocus();
    }
    if (s.giorni)
        m_txtFld[5]->setText(QString::number(*s.giorni));
}

// Counts from the activity's date to its execution: the 10th and the 14th of one month give 4, the
// 10th and the 8th give -2. If either date cannot be read, the count is left alone.
void FPianif_DETTDettaglio::aggiornaGiorni()
{
    const QDate esec = LeggiData(m_txtFld[4]->text());
    const QDate data = LeggiData(m_txtFld[0]->text());
    if (esec.isValid() && data.isValid())
        m_txtFld[5]->setText(QString::number(data.daysTo(esec)));
}

// Shows a firm without making it the party: the signal is blocked, so m_codcli and what leggi
// returns do not change.
void FPianif_DETTDettaglio::mostraDitta(const QString& codice)
{
    const QSignalBlocker ditta(m_picker[kPickerDitta]);
    scegli(m_picker[kPickerDitta], codice);
}

// Collects the texts as typed, with no conversion or check; ValidaDati does the checking before a
// save.
DettaglioAttivita FPianif_DETTDettaglio::leggi() const
{
    DettaglioAttivita d;
    d.data = m_txtFld[0]->text();
    d.ora = m_txtFld[1]->text();
    d.note = m_txtFld[2]->text();
    d.costo = m_txtFld[3]->text();
    d.dataEsec = m_txtFld[4]->text();
    d.giorni = m_txtFld[5]->text();
    d.tipo = codice(m_tipo);
    d.agente = codice(m_picker[kPickerAge]);
    // Taken from the member and not from a picker, since the client and firm pickers can both hold
    // a choice and only m_codcli tells which came last.
    d.codcli = m_codcli;
    d.ditta2 = codice(m_picker[kPickerDitta2]);
    // Priority and outcome are read as text, so a value typed or kept from the record survives
    // even when the list does not contain it.
    d.priorita = m_prior->currentText();
    d.esito = m_esito->currentText();
    d.svolta = m_chkStato->isChecked();
    return d;
}

void FPianif_DETTDettaglio::focalizza(int casella)
{
    QWidget* w = nullptr;
    switch (casella) {
    case kCasData:
        w = m_txtFld[0];
        break;
    case kCasOra:
        w = m_txtFld[1];
        break;
    case kCasCliente:
        w = m_picker[kPickerCli];
        break;
    case kCasDitta:
        w = m_picker[kPickerDitta];
        break;
    case kCasTipo:
        w = m_tipo;
        break;
    // A box number not listed above goes to the agent picker, so w is never null below.
    default:
        w = m_picker[kPickerAge];
        break;
    }
    // impostaModo can hide or disable a picker; in that case the focus stays where it is.
    if (w->isVisible() && w->isEnabled())
        w->setFocus();
}

}  // namespace ordivo::planning
