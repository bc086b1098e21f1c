// The conditions tab's controls.
#include "documents/orders/FDettOrdCondizioni.h"

#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

// Creates every control with an object name first and then arranges them in two columns. Indexed
// boxes carry their index in the name, as in TxtBanca_3, so name and array position must stay in
// step.
FDettOrdCondizioni::FDettOrdCondizioni(QWidget* parent) : QWidget(parent) {
    CmbCondEc = makeCondEcBox(this, "");
    // Only positions 0 and 5 are created, the two that campiLegati binds; a loop over the whole
    // array would meet entries not set here.
    for (int i : {0, 5}) TxtScontoG[i] = named<QLineEdit>(this, QString("TxtScontoG_%1").arg(i));
    // The positions matter elsewhere: BloccaDocumentoEvaso locks 0 to 5 and leaves 6 and 7, the
    // IBAN and the second shipping line, open.
    for (int i = 0; i < 8; ++i) TxtBanca[i] = named<QLineEdit>(this, QString("TxtBanca_%1").arg(i));
    DbCmbModPag = named<QComboBox>(this, "DbCmbModPag");
    btNoteRelCliDit = named<QPushButton>(this, "btNoteRelCliDit");
    btNoteRelCliDit->setText("Note Rel. Cli./ Dit.");
    FrNoteRelCliDit = named<QGroupBox>(this, "FrNoteRelCliDit");
    FrNoteRelCliDit->setTitle("Note relazione cliente / ditta");
    NoteCliDit = named<QPlainTextEdit>(FrNoteRelCliDit, "NoteCliDit");
    NoteCliDit->setReadOnly(true);
    btChiudiNoteRelCliDit = named<QPushButton>(FrNoteRelCliDit, "btChiudiNoteRelCliDit");
    btChiudiNoteRelCliDit->setText("Chiudi");
    auto* note = new QVBoxLayout(FrNoteRelCliDit);
    note->addWidget(NoteCliDit);
    note->addWidget(btChiudiNoteRelCliDit, 0, Qt::AlignRight);
    // The notes stay hidden until asked for, and the close button only hides the frame again, so
    // its text is kept.
    FrNoteRelCliDit->hide();
    connect(btChiudiNoteRelCliDit, &QPushButton::clicked, FrNoteRelCliDit, &QWidget::hide);
    Text2 = named<QLineEdit>(this, "Text2");
    // The limit also cuts text set from code, not just what the user types.
    Text2->setMaxLength(7);
    RunRicalc_1 = named<QPushButton>(this, "RunRicalc_1");
    RunRicalc_1->setText("Aggiorna");
    CmbCalc = makeCalcBox(this);
    for (int i = 0; i < 7; ++i) TxtProvv[i] = named<QLineEdit>(this, QString("TxtProvv_%1").arg(i));
    for (int i = 0; i < 4; ++i) txtSpese[i] = named<QLineEdit>(this, QString("txtSpese_%1").arg(i));
    ChkProvvSuRicavo = named<QCheckBox>(this, "ChkProvvSuRicavo");
    ChkProvvSuRicavo->setText("Provvigioni agenzia calcolate su ricavo");
    ChkProvvSubSuRicavo = named<QCheckBox>(this, "ChkProvvSubSuRicavo");
    ChkProvvSubSuRicavo->setText("Provvigioni sub-agente calcolate su ricavo");
    // It starts disabled to match the unticked agency box above; mostraCampiNonLegati sets it
    // again for each document.
    ChkProvvSubSuRicavo->setEnabled(false);
    IVAB = named<QLineEdit>(this, "IVAB");

    auto* left = new QFormLayout;
    left->addRow("Condizioni da", CmbCondEc);
    left->addRow("Sconti", TxtScontoG[0]);
    left->addRow("Sconto finanziario", TxtScontoG[5]);
    left->addRow("Pagamento", DbCmbModPag);
    // Captions are paired with boxes by position, so a change in this order would label the wrong
    // field.
    const char* const bank[] = {"Banca", "ABI", "CAB", "C/C", "Spedizione", "CIN", "IBAN",
                                "Spedizione 2"};
    for (int i = 0; i < 8; ++i) left->addRow(bank[i], TxtBanca[i]);
    left->addRow("Codice SDI:", Text2);
    left->addRow(btNoteRelCliDit, FrNoteRelCliDit);
    auto* right = new QFormLayout;
    right->addRow("Calcolo provvigioni", CmbCalc);
    const char* const provv[] = {"Premio cliente", "Premio agenzia", "Premio sub-agente",
                                 "Provv. sub-agente", "Provv. agenzia", "% agenzia",
                                 "% sub-agente"};
    // Besides building the row, this fills LValuta at the given index, so each index may be used
    // once only.
    auto withCurrency = [this](QLineEdit* box, int i) {
        LValuta[i] = named<QLabel>(this, QString("LValuta_%1").arg(i));
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(LValuta[i]);
        return row;
    };
    for (int i = 0; i < 7; ++i) {
        // The first five are amounts and get a currency label; 5 and 6 are percentages and go
        // without.
        if (i < 5) right->addRow(provv[i], withCurrency(TxtProvv[i], i));
        else right->addRow(provv[i], TxtProvv[i]);
    }
    const char* const spese[] = {"Spese imballo", "Spese trasporto", "Spese diff. IVA",
                                 "Spese varie"};
    // The expense labels continue after the five commission ones, taking positions 5 to 8: the
    // last box, i = 3, gets LValuta_8.
    for (int i = 0; i < 4; ++i) right->addRow(spese[i], withCurrency(txtSpese[i], 5 + i));
    right->addRow("IVA base", IVAB);
    right->addRow(ChkProvvSuRicavo);
    right->addRow(ChkProvvSubSuRicavo);
    right->addRow(RunRicalc_1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addLayout(right);
}

}  // namespace ordivo::documents
