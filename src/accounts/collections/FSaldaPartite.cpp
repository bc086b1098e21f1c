// "Registrazione Incasso": the amount, date, type, cash mark, cheque and notes of one collection.
#include "accounts/collections/FSaldaPartite.h"

#include "accounts/collections/RegistraRisoluzione.h"
#include "accounts/collections/RigaPulsanti.h"
#include "accounts/collections/TipiRisoluzione.h"

#include "common/CentraForm.h"
#include "common/CompletaData.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace ordivo::accounts {

namespace {

// Shows a modal window that records one collection against a list of due dates. The static Salda
// takes currency and conversion factor from the caller's recordset, builds the window, whose
// constructor totals what is still open, and runs it. While the user types, the amount box filters
// its keys and keeps the difference label current. The Salda button hands the typed values to the
// function of the same name in the namespace, and its outcome decides whether the window closes or
// which field gets the focus.
const QString kMoneta = QStringLiteral("###,###,##0.00");

QString soldi(double v) { return vb::Format(vb::Variant(v), kMoneta); }

// A recordset may expose the column under its table-prefixed name or the bare one; the prefixed
// one wins when present, so callers can pass either kind.
QVariant campoScadenze(const db::Recordset& rs, const char* prefissato, const char* nome) {
    const QString p = QString::fromLatin1(prefissato);
    return rs.fieldIndex(p) >= 0 ? rs.value(p) : rs.value(QString::fromLatin1(nome));
}

}  // namespace

// `pRsPag` must stand on a row: its currency and factor are applied to every due date in `pIdPag`.
void FSaldaPartite::Salda(db::Database& db, const QList<int>& pIdPag, db::Recordset& pRsPag,
                          QWidget* parent) {
    const QString valuta = campoScadenze(pRsPag, "PAGAM.VALUTA", "VALUTA").toString();
    const double fattore = FattoreConversione(campoScadenze(pRsPag, "PAGAM.FATTCONV", "FATTCONV"));
    FSaldaPartite finestra(db, pIdPag, valuta, fattore, parent);
    // Compares in whole cents, so a leftover such as 0.004 counts as already settled. The window
    // is built before the question because its constructor computes the total; on refusal it is
    // dropped without being shown.
    if (std::llround(finestra.m_totale * 100) == 0 &&
        ui::prompter().msgBox(QStringLiteral("La scadenze selezionate risultano essere gia' "
                                             "saldate.\rProseguire ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    finestra.exec();
}

FSaldaPartite::FSaldaPartite(db::Database& db, QList<int> idPag, QString valuta, double fattore,
                             QWidget* parent)
    : QDialog(parent), m_db(db), m_idPag(std::move(idPag)), m_valuta(std::move(valuta)),
      m_fattore(fattore) {
    setObjectName(QStringLiteral("FSaldaPartite"));
    setWindowTitle(QStringLiteral("Registrazione Incasso"));
    // Computed once, after m_db and m_idPag are set. The difference label and the question in
    // Salda both rely on this figure, which is not refreshed while the window is open.
    m_totale = TotaleAperto(LeggiScadenzeElencate(m_db, m_idPag));
    // Must precede the lines below, which fill the widgets it creates.
    costruisci();
    common::CentraForm(*this);
    m_dataRis.setParent(this);
    CaricaTipiRisoluzione(m_db, m_dataRis, *DbCmbRis);
    for (QLabel* l : LVal) l->setText(m_valuta);
    LImpTot->setText(soldi(m_totale));
    // Set by hand because textChanged does not fire until the amount box changes; an empty text
    // stands for nothing typed yet.
    LDiff->setText(TestoDifferenza(m_totale, QString()));
    TxtData->setText(vb::today().toString(QStringLiteral("dd/MM/yyyy")));
}

// Creates the widgets, lays them out and connects the signals last. Each widget gets this window
// as parent, which owns and deletes it.
void FSaldaPartite::costruisci() {
    auto etichetta = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto casella = [this](const char* nome, int lunghezza) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        // A length of 0 means no limit is set on the box.
        if (lunghezza > 0) t->setMaxLength(lunghezza);
        return t;
    };
    LImpTot = etichetta("LImpTot");
    LDiff = etichetta("LDiff");
    for (int i = 0; i < 3; ++i) LVal[i] = etichetta(QStringLiteral("LVal_%1").arg(i).toLatin1());
    TxtImp = casella("TxtImp", 0);
    // Lets eventFilter see the keys before the box does.
    TxtImp->installEventFilter(this);
    TxtData = casella("TxtData", 0);
    DbCmbRis = new QComboBox(this);
    DbCmbRis->setObjectName(QStringLiteral("DbCmbRis"));
    ChkAbbuono = new QCheckBox(QStringLiteral("La differenza viene considerata abbuono"), this);
    ChkAbbuono->setObjectName(QStringLiteral("ChkAbbuono"));
    ChkContanti = new QCheckBox(QStringLiteral("Contanti"), this);
    ChkContanti->setObjectName(QStringLiteral("ChkContanti"));
    TxtBanca = casella("TxtBanca", 50);
    TxtAss = casella("TxtAss", 20);
    TxtNote = new QPlainTextEdit(this);
    TxtNote->setObjectName(QStringLiteral("TxtNote"));
    // Tab moves on to the next widget; by default it would type a tab character into the notes.
    TxtNote->setTabChangesFocus(true);

    auto riga = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a, 1);
        h->addWidget(b);
        return h;
    };
    auto* titolo = new QLabel(QStringLiteral("Saldo Scadenze"), this);
    titolo->setObjectName(QStringLiteral("Label14"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Importo da incassare:"), riga(LImpTot, LVal[0]));
    form->addRow(QStringLiteral("Data pagam. o assegno:"), TxtData);
    form->addRow(QString::fromUtf8("Modalità di pagamento:"), DbCmbRis);
    form->addRow(QStringLiteral("Importo incassato:"), riga(TxtImp, LVal[1]));
    form->addRow(QStringLiteral("Differenza:"), riga(LDiff, LVal[2]));
    auto* frame = new QGroupBox(QStringLiteral("Se incassato con assegno"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* assegno = new QFormLayout(frame);
    assegno->addRow(QStringLiteral("Banca:"), TxtBanca);
    assegno->addRow(QStringLiteral("Assegno n.:"), TxtAss);
    // The order is relied on below: Puls[0] is connected to the settlement and Puls[1] to closing
    // without it.
    static const char* const titoli[] = {"Salda", "Annulla"};
    auto* pulsanti = new QHBoxLayout;
    CreaPulsanti(this, pulsanti, Puls, titoli);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titolo);
    l->addLayout(form);
    l->addWidget(ChkAbbuono);
    l->addWidget(ChkContanti);
    l->addWidget(frame);
    l->addWidget(new QLabel(QStringLiteral("Annotazioni:"), this));
    l->addWidget(TxtNote);
    l->addLayout(pulsanti);
    setTabOrder(TxtImp, TxtData);
    setTabOrder(TxtData, DbCmbRis);
    TxtImp->setFocus();

    // Fires on every change, including the reformatting done by the next handler, so the
    // difference always follows the text shown.
    connect(TxtImp, &QLineEdit::textChanged, this,
            [this](const QString& t) { LDiff->setText(TestoDifferenza(m_totale, t)); });
    // On leaving the box or pressing Enter a readable number is rewritten with two decimals, so 12
    // gets its two zeros. Text that does not parse stays as typed for the user to correct.
    connect(TxtImp, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<double> v = vb::parseNumber(TxtImp->text()))
            TxtImp->setText(soldi(*v));
    });
    // Completes a shortened date; one that can't be completed comes back empty and clears the box.
    connect(TxtData, &QLineEdit::editingFinished, this,
            [this] { TxtData->setText(common::CompletaData(TxtData->text())); });
    connect(Puls[0], &QPushButton::clicked, this, &FSaldaPartite::onSalda);
    connect(Puls[1], &QPushButton::clicked, this, &QDialog::reject);
}

// Passes typed characters through TastoImporto, which has three answers: none drops the key, the
// same character lets the box handle it, and a different one is inserted in its place. Were it to
// answer a comma for a typed point, the comma would be inserted and the point swallowed.
bool FSaldaPartite::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtImp && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Backspace, arrows and other keys without one printable character skip the filter and
        // work as usual.
        if (t.size() == 1 && t[0].isPrint()) {
            const std::optional<QChar> c = TastoImporto(TxtImp->text(), t[0]);
            if (c && *c != t[0]) TxtImp->insert(QString(*c));
            // True tells Qt the event is done with, so a dropped or replaced key does not also
            // reach the box.
            return !c || *c != t[0];
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Collects the fields as they stand. Amount and date travel as text, so this method does no
// parsing of its own.
void FSaldaPartite::onSalda() {
    DatiSaldo d;
    d.importo = TxtImp->text();
    d.data = TxtData->text();
    d.banca = TxtBanca->text();
    d.numero = TxtAss->text();
    d.note = TxtNote->toPlainText();
    d.abbuono = ChkAbbuono->isChecked();
    d.contanti = ChkContanti->isChecked();
    d.tipo = TipoScelto(m_dataRis, *DbCmbRis);
    try {
        // The qualifier is needed: inside the class a bare Salda would find the static method that
        // opens the window.
        const EsitoSaldo e = accounts::Salda(m_db, m_idPag, m_valuta, m_fattore, d, ui::prompter());
        // Bank and number are written back from the outcome, so the boxes show the values it
        // returned even when the window stays open.
        TxtBanca->setText(e.banca);
        TxtAss->setText(e.numero);
        // The outcome names the field to return to; Nessuno leaves the focus where it is.
        switch (e.campo) {
        case CampoSaldo::Importo: TxtImp->setFocus(); break;
        case CampoSaldo::Data: TxtData->setFocus(); break;
        case CampoSaldo::Banca: TxtBanca->setFocus(); break;
        case CampoSaldo::Numero: TxtAss->setFocus(); break;
        case CampoSaldo::Nessuno: break;
        }
        // Closes only when the settlement was done; otherwise the window stays open with its
        // contents for another attempt.
        if (e.fatto) accept();
    } catch (const ordivo::Error&) {
        // Nothing was written; what was typed stays for another try.
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

}  // namespace ordivo::accounts
