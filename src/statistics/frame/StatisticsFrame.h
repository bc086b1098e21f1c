// The frame the statistics windows share: toolbar, filter pairs over master-data lists, and
// the hand-over of a print to the report window.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QObject>

#include <array>
#include <functional>

namespace ordivo::statistics {

// "Toolbar1" with "Stampa", "Help" (the help page) and "Exit" (closes the window).
QToolBar* CreaToolbarStatistiche(QWidget* window, const QString& paginaGuida,
                                 const std::function<void()>& stampa);
// The same where the page is known only when "Help" is pressed.
QToolBar* CreaToolbarStatistiche(QWidget* window, const std::function<QString()>& paginaGuida,
                                 const std::function<void()>& stampa);

// The same, its "Stampa" tipped as the print preview it opens.
QToolBar* CreaToolbarAnteprima(QWidget* window, const std::function<QString()>& paginaGuida,
                               const std::function<void()>& stampa);

// The notice to a limited user that the prints show only the current agent's documents.
void AvvisoUtenteLimitato();
// How a statistics window opens: the notice above, then the window loads and shows modally.
void ApriStatistica(QDialog& finestra, const std::function<void()>& carica);

// A document header table as the archive names it, with its custom fields. When the table
// cannot be read (the error shown) the name stays as given and no field is there.
struct TestataLetta {
    QString tabella;
    common::CampiPers campi;
};
TestataLetta LeggiTestata(db::Database& db, const QString& tabella);

// "DbCmbVal": the currencies the query lists (column VALUTA), showing `iniziale`, which is
// added in front when the list lacks it.
void CaricaValute(QComboBox* combo, db::Database& db, const QString& sql, const QString& iniziale);

// Opens the report, sets selection, title, formulas, groups and suppressed sections, hides the
// group tree and shows the preview modally. False when the report could not be opened (the
// report window said so).
bool ConsegnaReport(const StampaOperazione& s);

// How a print went: whether it ran without an error and whether the report could be opened.
struct EsitoStampa {
    bool ok = false;
    bool aperto = false;
};
// Builds the print (hourglass on, the window disabled) and hands it over; an error on the way
// is shown to the user and ends the print.
EsitoStampa StampaConAttesa(QWidget* window, const std::function<StampaOperazione()>& prepara);
// The same, an error told as the statistics prints word it: its description, a new line and
// kMsgErroreReport, critical icon; the window stays usable.
EsitoStampa StampaConErrore(QWidget* window, const std::function<StampaOperazione()>& prepara);

// The widget named as the window's controls are named, for the code that lays them out.
template <typename W>
W* Nominato(W* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

// The name of control i of an array of controls: "Nome(i)".
QString NomeIndice(const char* nome, int i);
// Ticks or clears a box without running what its change starts.
void Spunta(QCheckBox* c, bool v);

// The three rows of a "Raggruppa per ..." frame, laid out in its grid: CmbGrp(i), ChkSel(i)
// "Seleziona solo", DbCmbFiltro(i), ChkTot(i) "Subtotali", and ChkGrp(0..1) under the first two.
struct RigheLivelli {
    std::array<QComboBox*, 3> CmbGrp{};
    std::array<QCheckBox*, 2> ChkGrp{};
    std::array<QCheckBox*, 3> ChkSel{};
    std::array<QComboBox*, 3> DbCmbFiltro{};
    std::array<QCheckBox*, 3> ChkTot{};
};
void CreaRigheLivelli(RigheLivelli& r, QWidget* frame, const std::array<QString, 2>& perLivello);
TickLivelli LeggiLivelli(const RigheLivelli& r);
// Writes the ticks back without their signals and enables what they allow.
ControlliLivelli MostraLivelli(const RigheLivelli& r, const TickLivelli& t);

// A filter pair: the enabling button (a check box, or a "Seleziona" option) and a combo over
// a list. The list's current entry is the one last picked in the drop-down, the first until
// then; typing or a click elsewhere does not move it. Without a button the list is always in
// use (a firm every print needs).
class FiltroLista : public QObject {
    Q_OBJECT
public:
    FiltroLista(QAbstractButton* abilita, QComboBox* combo, QObject* parent = nullptr);

    // Replaces the entries; the first becomes current and, when mostraPrimo, shown.
    void carica(const QList<VoceLista>& voci, bool mostraPrimo = true);
    // Makes the entry of that key current and shown; false when no entry has it.
    bool posiziona(const QString& chiave);
    std::optional<VoceLista> corrente() const;
    bool attivo() const;
    FiltroScelto scelta(const QString& nome) const;
    const QList<VoceLista>& voci() const { return m_voci; }

private:
    QAbstractButton* m_abilita;
    QComboBox* m_combo;
    QList<VoceLista> m_voci;
    int m_corrente = 0;
};

}  // namespace ordivo::statistics
