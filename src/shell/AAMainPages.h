// The main window's working area: the planning page with the dashboard list, the agenda page
// with the month calendar, and the notepad panel at the right edge.
#pragma once

#include <QString>
#include <QWidget>

class QMenu;

namespace ordivo::shell {

class AAMainPages : public QWidget {
    Q_OBJECT
public:
    explicit AAMainPages(QWidget* parent = nullptr);
    ~AAMainPages() override;

    // Rebuilds the dashboard list for the current list type and period.
    void Caricadati();
    // "ATT_NO", "ATT_OK", "SCADENZE" or "INSOLUTI"; reloads the list.
    void ImpostaTipoElenco(const QString& tipo);
    QString TipoElenco() const;
    // true: the agenda page with the month calendar; false: the planning page.
    void MostraAgenda(bool agenda);
    bool AgendaVisibile() const;
    // Notepad: shown with the stored text / saved and hidden.
    void Attivo();
    void Disattivo();
    bool BloccoNoteVisibile() const;
    // The notepad pop-up the toolbar key opens.
    QMenu* MnBloccoNote();
    // Prints the current list through the report window.
    void Stampa();

private:
    struct Impl;
    Impl* d;
};

}  // namespace ordivo::shell
