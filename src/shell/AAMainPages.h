// The main window's working area: the planning page with the dashboard list, the agenda page
// with the month calendar, and the notepad panel at the right edge.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>
#include <QWidget>

namespace ordivo::shell {

class AAMainPagesCalendario;
class AAMainPagesPlanning;

class AAMainPages : public QWidget {
    Q_OBJECT
public:
    explicit AAMainPages(QWidget* parent = nullptr);
    ~AAMainPages() override;

    // Rebuilds the dashboard list for the current list kind and period.
    void Caricadati();
    // "ATT_NO", "ATT_OK", "SCADENZE" or "INSOLUTI"; reloads the list. Empty does nothing.
    void ImpostaTipoElenco(const QString& tipo);
    QString TipoElenco() const;
    // 0 previous period, 1 next period, 2 print of the list shown.
    void ComandoNavigazione(int indice);

    // true: the agenda page with the month calendar; false: the planning page.
    void MostraAgenda(bool agenda);
    bool AgendaVisibile() const;

    // Notepad: shown with the stored text / saved and hidden. Disattivo raises the engine's
    // error when the save fails; the panel and its text then stay.
    void Attivo();
    void Disattivo();
    bool BloccoNoteVisibile() const;
    // The notepad pop-up the toolbar key opens.
    QMenu* MnBloccoNote();

    // The calendar's font size, 0 "Carattere molto piccolo" .. 4 "Carattere molto grande".
    void ImpostaDimCarattere(int indice);
    int IndiceCarattereCalendario() const;
    QMenu* MnPuCalendario();
    // The agenda page's calendar, made when first needed: a start on the planning page does
    // without it (building a month calendar costs as much as the rest of the page).
    AAMainPagesCalendario* Calendario();

    // The agency's VAT number (or tax code) as the last rebuild read it.
    QString PIvaAgenzia() const;

private:
    // The notepad panel, made when first shown: most starts never open it.
    QFrame* bloccoNote();

    QStackedWidget* m_ssTab = nullptr;
    AAMainPagesPlanning* m_planning = nullptr;
    AAMainPagesCalendario* m_calendario = nullptr;
    int m_indiceCarattere = 2;  // the calendar's font size until it is made
    QFrame* m_frmBloccoNote = nullptr;
    QPlainTextEdit* m_testoNote = nullptr;
    QMenu* m_mnBloccoNote = nullptr;
    bool m_noteCaricate = false;
};

}  // namespace ordivo::shell
