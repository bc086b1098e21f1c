// The browser's list: the type's layout, the load from the window's state, totals, caption
// and the "Seleziona" pick from a cell.
#include "documents/browser/FVisDoc.h"

#include "common/FLGrid.h"
#include "common/ImpostaColonnaGriglia.h"
#include "common/CondizioneSeleziona.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace ordivo::documents {

namespace {

QColor sfondoDi(const QString& tipo) {
    if (tipo == u"P") return QColor(192, 255, 255);
    if (tipo == u"F") return QColor(255, 255, 192);
    return QColor(255, 255, 255);
}

}  // namespace

// The state is changed before the letter is checked, and the cell filter goes with it: its
// condition names a field of the old type's table, as in VENDITE.DEST, which a query on FATTURE
// could not resolve. The list is not reloaded here; that is left to CaricaDocumenti.
void FVisDoc::ImpostaTipoDocumento(const QString& t) {
    m_st.TipoDocumento = t;
    m_st.FiltroCella.clear();
    const bool o = t == u"O", p = t == u"P", f = t == u"F";
    if (!o && !p && !f) return;
    const QColor sfondo = sfondoDi(t);
    DbGDoc->setStyleSheet(QStringLiteral("QTableView { background: %1; }").arg(sfondo.name()));
    Puls[2]->setText(o   ? QStringLiteral("Stampa Ordini")
                     : p ? QStringLiteral("Stampa Offerte")
                         : QStringLiteral("Stampa Fatture"));
    Puls[3]->setText(o   ? QStringLiteral("Totali Ordinato")
                     : p ? QStringLiteral("Totali Offerte")
                         : QStringLiteral("Totali Fatturato"));
    Puls[6]->setVisible(o);
    Puls[9]->setVisible(!f);
    ChkSel[kSelValuta]->setText(o   ? QStringLiteral("Solo ordini in ...")
                                : p ? QStringLiteral("Solo offerte in ...")
                                    : QStringLiteral("Solo fatture in ..."));
    static const char* const ordini[] = {
        "Visualizza fatturati", "Visualizza parzialmente fatturati", "Visualizza non fatturati"};
    static const char* const offerte[] = {
        "Visualizza confermate", "Visualizza parzialmente confermate", "Visualizza non confermate"};
    // For invoices the offers' captions are loaded too, which does not matter because the same
    // pass hides the three boxes.
    for (int i = 1; i <= 3; ++i) {
        ChkOpz[i]->setText(QString::fromLatin1(o ? ordini[i - 1] : offerte[i - 1]));
        ChkOpz[i]->setVisible(!f);
    }
    ChkOpz[kOpzNonInviati]->setVisible(o);
    // Its twin goes with it: both are about the invoices' commission link.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkNoNoteCr, ChkOpzF, ChkOpzNF, PulsFattProvv,
                                                      PulsProvvAge})
        w->setVisible(f);
    for (int i = 0; i < 3; ++i) {
        QPalette pal = LTot[i]->palette();
        pal.setColor(QPalette::Window, sfondo);
        LTot[i]->setPalette(pal);
    }
    LTot[3]->setVisible(f && ChkProv->isChecked());
    Label2[4]->setVisible(f && ChkProv->isChecked());
    // MnOp is tested so that the type can be set while the menu does not exist yet.
    if (MnOp) abilitaComandi();
}

// Copies the window into m_st, so that the query, title and column builders work from the state
// alone. It must run before any of them, or they describe the controls as they stood at the
// previous read.
void FVisDoc::leggiControlli() {
    for (int i = 0; i < kNumSelezioni; ++i) leggiSelezione(i);
    for (int i = 0; i < 6; ++i) m_st.sel[i].spuntata = ChkSel[i]->isChecked();
    m_st.sel[kSelStagione].spuntata = ChkOpz[kOpzStagione]->isChecked();
    for (int i = 0; i < 8; ++i) m_st.opz[i] = ChkOpz[i]->isChecked();
    // The three invoice boxes keep their tick while hidden, so the type is tested as well: a tick
    // left from the invoices must not count for orders.
    m_st.opzF = m_st.fatture() && ChkOpzF->isChecked();
    m_st.opzNF = m_st.fatture() && ChkOpzNF->isChecked();
    m_st.noNoteCr = m_st.fatture() && ChkNoNoteCr->isChecked();
    m_st.dataDal = TxtData[0]->text();
    m_st.dataAl = TxtData[1]->text();
    m_st.numDal = TxtNum[0]->text();
    m_st.numAl = TxtNum[1]->text();
    m_st.prodotto = TxtProd->text();
    m_st.anno = LAnno->text().toInt();
    // Index 0 and "no current entry" (-1) both mean the document's own currency; a later entry
    // means the reference currency, and with it the amount fields without the _VAL suffix.
    m_st.valutaOriginale = CmbValuta->currentIndex() <= 0;
}

void FVisDoc::CaricaDocumenti() {
    if (!m_caricata) return;
    const ui::WaitCursor clessidra;
    m_inElenco = true;
    // The guard lowers the flag on each way out, also when an exception leaves the method.
    const auto fine = qScopeGuard([this] { m_inElenco = false; });
    leggiControlli();
    // A party ticked without a current row in its list narrows nothing: its box goes off.
    for (int i = kSelCliente; i <= kSelAgenzia; ++i)
        if (ChkSel[i]->isChecked() && !m_st.sel[i].haRiga) ChkSel[i]->setChecked(false);
    SpuntaSoloConRiga(m_st);

    // The slots are filled before the query is built, because QueryVisDoc looks up the sort field
    // by its position in the grid's columns. With the old type's columns still there, the sort
    // would name a field of the wrong table.
    const QList<ui::GridColumn> slot = ColonneVisDoc(m_st);
    for (int k = 0; k < slot.size(); ++k) {
        const ui::GridColumn& c = slot[k];
        common::ImpostaColonnaGriglia(*DbGDoc, k, c.caption, c.field, c.width, c.numberFormat,
                                      !c.locked, c.button, int(c.alignment), false);
    }
    ColonneFisse = ColonneFisseVisDoc(m_st);
    const DatiTipo tipo = DatiTipoDocumento(m_st.TipoDocumento);
    ChiaveLayout = tipo.chiaveLayout;

    TotaliVisDoc totali;
    try {
        // The totals' count is the list's (same condition): the list opens paged on it, and
        // standing on the last document reads the last rows only.
        totali = LeggiTotaliVisDoc(m_db, m_st);
        m_dtDoc.setRecordset(db::openPagedDynaset(m_db, QueryVisDoc(m_st, DbGDoc->columns()),
                                                    {}, totali.documenti));
        if (m_dtDoc.recordset().recordCount() > 0) m_dtDoc.moveLast();
    } catch (const db::Error& e) {
        // Never the previous rows under the new caption: an empty list of the same columns.
        m_dtDoc.setRecordset(m_db.openRecordset(
            QStringLiteral("SELECT * FROM ") + tipo.tabella + QStringLiteral(" WHERE FALSE"),
            db::RecordsetType::Dynaset));
        // The totals may have been read before the list failed, so they are cleared too: an empty
        // list must not stand over sums and a count.
        totali = {};
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    // The view decides which columns show, the custom ones included; the grid takes its
    // columns' own visibility again with new rows, so the view comes after them.
    QString& vista = m_st.fatture()               ? VistaFatture
                     : m_st.TipoDocumento == u"P" ? VistaOfferte
                                                  : VistaOrdini;
    common::FLGrid::Imposta(DbGDoc, ChiaveLayout, ColonneFisse, vista);
    // This comes before AggiornaDescr, which sets LabIns from the state ImgPag has by then.
    if (ChkSel[kSelCliente]->isChecked()) ControlloInsoluti();
    AggiornaDescr();
    const QStringList testi = TestiTotaliVisDoc(totali);
    for (int i = 0; i < 4; ++i) LTot[i]->setText(testi[i]);
}

// Reads the controls again itself, so it can also be called alone to refresh the title and the
// client's buttons without reloading the list.
void FVisDoc::AggiornaDescr() {
    leggiControlli();
    setWindowTitle(TitoloVisDoc(m_st));
    const bool cliente = ChkSel[kSelCliente]->isChecked();
    Puls[2]->setVisible(cliente);
    Puls[3]->setVisible(cliente);
    if (!cliente) ImgPag->hide();
    // isHidden tells whether ImgPag was hidden explicitly, so the answer holds even while the
    // window itself is not on screen; isVisible would say no in that case.
    LabIns->setVisible(cliente && !ImgPag->isHidden());
}

void FVisDoc::CaricaColonneExtra() {
    const QList<ColonnaExtra> extra = LeggiColonneExtra(m_db);
    // Once per load: the columns stay for every type after the fixed slots.
    QList<ui::GridColumn> colonne = DbGDoc->columns();
    if (colonne.size() < kSlotFissi) colonne.resize(kSlotFissi);
    // Cutting back to the fixed slots drops the custom columns of an earlier call, so a second
    // call replaces them instead of adding them twice.
    colonne.resize(kSlotFissi);
    for (const ColonnaExtra& e : extra) {
        // The field goes in without a table name, since the same column serves orders, offers and
        // invoices; OrdinamentoVisDoc adds the current table when sorting on it.
        ui::GridColumn c = ui::lockedColumn(e.nome, e.campo);
        c.alignment = ui::GridAlignment::Left;
        colonne << c;
    }
    DbGDoc->setColumns(colonne);
}

void FVisDoc::onMenuGriglia(const QPoint& pos) {
    const int riga = DbGDoc->row();
    const int colonna = DbGDoc->col();
    // The leading columns offer no pick: 0 and 1 for invoices (date and number), 0 to 2 for orders
    // and offers (type, number and date).
    MnSel->setVisible(riga >= 0 && colonna > (m_st.fatture() ? 1 : 2));
    MnPu->popup(DbGDoc->viewport()->mapToGlobal(pos));
}

// A cell is turned into a filter in one of two ways. If its field has a selection list, that list
// is moved to the value and its box ticked; otherwise a condition on the field goes into
// FiltroCella. Both ways end in a full reload.
void FVisDoc::Seleziona() {
    const int colonna = DbGDoc->col();
    const int riga = DbGDoc->row();
    if (colonna < 0 || riga < 0) return;
    const QList<ui::GridColumn>& colonne = DbGDoc->columns();
    const QString campo = colonna < colonne.size() ? colonne[colonna].field : QString();
    // This is the text as displayed, so a formatted date or amount arrives here in its formatted
    // form.
    const QString testo =
        DbGDoc->model()->index(DbGDoc->currentIndex().row(), colonna).data().toString();
    InCaricamento = true;
    if (const std::optional<int> sel = SelezioneDiCampo(m_st, campo)) {
        // A selection already ticked is left as it is, and a value that cannot be found in the
        // list leaves the box off; the reload follows in both cases.
        if (!ChkSel[*sel]->isChecked() && posizionaSelezione(*sel, testo.trimmed()))
            ChkSel[*sel]->setChecked(true);
    } else {
        db::Recordset& rs = m_dtDoc.recordset();
        if (campo.isEmpty() || !rs.isOpen() || rs.fieldIndex(campo) < 0) {
            // The flag has to be lowered here as well, since this exit skips the common one below.
            InCaricamento = false;
            return;
        }
        // A new pick replaces the previous condition instead of narrowing it further.
        m_st.FiltroCella = common::CondizioneSeleziona(campo, testo, rs.field(campo).type);
    }
    InCaricamento = false;
    CaricaDocumenti();
}

}  // namespace ordivo::documents
