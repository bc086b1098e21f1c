// Pages of the general settings dialog, laid out with Qt layouts.
#include "shell/ParamgenPagine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ordivo::shell {

namespace {

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* casella(QWidget* parent, const char* name, const char* caption)
{
    return named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

QLineEdit* testo(QWidget* parent, const char* name)
{
    return named(new QLineEdit(parent), name);
}

QComboBox* elenco(QWidget* parent, const char* name, const QStringList& lines)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->addItems(lines);
    combo->setCurrentIndex(-1);
    return combo;
}

QWidget* paginaImpostazioni()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    struct Casella { const char* name; const char* caption; };
    static const Casella kCaselle[] = {
        {"ChkPar0", "Consenti l'immissione di prodotti di piu' ditte"},
        {"ChkPar1", "Gestione disegno e variante"},
        {"ChkPar3", "Incremento automatico del codice nell'inserimento di nuovi prodotti"},
        {"ChkPar9", "Applica promo anche in presenza di trasporti e sconti"},
        {"ChkPar4", "Cumula gli sconti % definiti in [Trasporto && Sconti] della relazione "
                    "Cliente-Ditta"},
        {"ChkPar5", "Notifica superamento massima quantità ordinabile"},
        {"ChkPar7", "Notifica codice prodotto già digitato su ordine/fattura"},
        {"ChkPar8", "Gestione fatture a totale (senza dettaglio prodotti)"},
        {"ChkPar10", "Utilizza cartella sincronizzata in cloud per scambio dati."},
        {"ChkPar11", "Considera gli ordini non fatturati come scoperto di fido"},
    };
    for (const Casella& c : kCaselle)
        layout->addWidget(casella(page, c.name, c.caption));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        named(new QPushButton(QStringLiteral("Campi Personalizzati"), page), "PulsOF0"));
    buttons->addWidget(
        named(new QPushButton(QStringLiteral("Stampe Personalizzate"), page), "PulsOF1"));
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

QWidget* paginaValoriBase()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Aliquota Iva principale:"), page), 0, 0);
    grid->addWidget(testo(page, "TxtPar0"), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("anno corrente"), page), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("anno precedente"), page), 1, 2);
    struct Riga { const char* caption; const char* corrente; const char* precedente; };
    static const Riga kRighe[] = {
        {"Limite ENASARCO per monomandatari:", "TxtPar1", "TxtPar5"},
        {"Limite ENASARCO per plurimandatari:", "TxtPar2", "TxtPar6"},
        {"Percent. ENASARCO a carico agente:", "TxtPar7", "TxtPar8"},
    };
    int row = 2;
    for (const Riga& r : kRighe) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), page), row, 0);
        grid->addWidget(testo(page, r.corrente), row, 1);
        grid->addWidget(testo(page, r.precedente), row, 2);
        ++row;
    }
    auto* mandato = new QButtonGroup(page);
    auto* mono = named(new QRadioButton(QStringLiteral("Monomandatario"), page), "OptPar0");
    auto* pluri = named(new QRadioButton(QStringLiteral("Plurimandatario"), page), "OptPar1");
    mandato->addButton(mono);
    mandato->addButton(pluri);
    grid->addWidget(mono, row, 0);
    grid->addWidget(pluri, row, 1);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* paginaTesti()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(casella(page, "chkNuoviTesti", "Usa nuova gestione testi"));
    layout->addStretch();
    return page;
}

QWidget* paginaVarie()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(casella(page, "ChkPar2", "Ridimensiona automaticamente le finestre"));
    form->addRow(QStringLiteral("Sulla schermata iniziale visualizza:"),
                 elenco(page, "CmbTipoVis",
                        {QStringLiteral("Planning"), QStringLiteral("Calendario / Agenda")}));
    auto* label = named(new QLabel(QStringLiteral("Visualizza planning in modalità:"), page),
                        "LblModVis");
    form->addRow(label, elenco(page, "CmbModVis",
                               {QStringLiteral("Giornaliera"), QStringLiteral("Settimanale"),
                                QStringLiteral("Mensile")}));
    form->addRow(
        casella(page, "ChkPar6", "Mostra sempre la % di provv. su ordini offerte e fatture"));
    form->addRow(QStringLiteral("Url sito Brivel"), testo(page, "TxtBrivel0"));
    form->addRow(QStringLiteral("E-mail Brivel"), testo(page, "TxtBrivel1"));
    return page;
}

QWidget* paginaEmail()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Invia le e-mail utilizzando"),
                 elenco(page, "cmbEmail",
                        {QStringLiteral("eM Client, Thunderbird, Windows Live Mail o altro client "
                                        "predefinito."),
                         QStringLiteral("Microsoft Outlook")}));
    auto* modi = new QButtonGroup(page);
    const char* const kModi[] = {"Apri per gestione manuale", "Salva in bozze",
                                 "Salva in posta in uscita/invia"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kModi[i]), page);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        modi->addButton(option, i);
        form->addRow(QString(), option);
    }
    form->addRow(QStringLiteral("Oggetto"), testo(page, "TxtPar3"));
    form->addRow(QStringLiteral("Testo"), named(new QPlainTextEdit(page), "TxtPar4"));
    return page;
}

QWidget* paginaParametriEmail()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Indirizzo e-mail"), testo(page, "TxInd"));
    form->addRow(QStringLiteral("SMTP"), testo(page, "TxSMTP"));
    form->addRow(QStringLiteral("POP3"), testo(page, "TxPOP3"));
    form->addRow(QStringLiteral("Username"), testo(page, "TxUser"));
    form->addRow(casella(page, "ChkAutentic", "Richiesta di autenticazione smtp"));
    form->addRow(QStringLiteral("Nome utente autenticaz."), testo(page, "TxUt"));
    QLineEdit* password = testo(page, "Txpw");
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password autenticazione"), password);
    form->addRow(QStringLiteral("Porta SMTP"), testo(page, "TxPortaSMTP"));
    form->addRow(QStringLiteral("Porta POP3"), testo(page, "TxPortaPop"));
    form->addRow(casella(page, "ChkOutlook", "Utilizza Microsoft Outlook per invio email "));
    return page;
}

}  // namespace

QStackedWidget* creaPagineParamgen(QWidget* parent, QWidget* operazioni)
{
    auto* stack = new QStackedWidget(parent);
    stack->setObjectName(QStringLiteral("SSTab"));
    stack->addWidget(paginaImpostazioni());
    stack->addWidget(paginaValoriBase());
    stack->addWidget(paginaTesti());
    stack->addWidget(operazioni);
    stack->addWidget(paginaVarie());
    stack->addWidget(paginaEmail());
    stack->addWidget(paginaParametriEmail());
    return stack;
}

}  // namespace ordivo::shell
