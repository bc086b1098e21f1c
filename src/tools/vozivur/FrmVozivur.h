// The lookup window: clients, firms, agents and the phone book, one tab each, with the search
// by name, the keys, the copy panel and the second view of contacts and activities.
#pragma once

#include "tools/vozivur/FrmVozivurLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <array>
#include <functional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::vozivur {

class FrmVozivur : public QWidget {
    Q_OBJECT
public:
    explicit FrmVozivur(db::Database& archivio, QWidget* parent = nullptr);
    ~FrmVozivur() override;

    // The four lists read from the archive; the first time they are opened, afterwards read
    // again, each back on the row it stood on.
    void CaricaDati();
    // Applies the selected tab.
    void AggiornaTab();
    // "Apri" of the tray: shown and given the focus, or brought to the front when visible.
    void Apri();
    // Closed for good, as the program ends (the close box only hides the window).
    void Scarica();
    // Without a notification area nothing could show the window again once hidden: Esc and the
    // close box then ask to end the program through chiudi.
    void ChiusuraSenzaIcona(std::function<void()> chiudi) { m_senzaIcona = std::move(chiudi); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaControlli();
    QWidget* creaRigaSotto();
    void collega();
    void filtraTasti(QWidget* root);
    bool tasto(QObject* watched, QKeyEvent* key);
    void nascondi();
    void sposta(int righe);
    void cerca();
    void doppioClic(ui::BoundGrid* grid);
    void copia();
    void costruisciVista();
    void vistaContatti(int tab, int larghezza);
    void vistaAttivita(int larghezza);
    void periodoScelto();
    void completaDataCasella(int i);
    int tabCorrente() const;
    db::DataSource& elencoCorrente();

    db::Database& m_db;
    std::array<db::DataSource, kNumeroElenchi> m_elenchi;
    db::DataSource m_contatti;
    RicercaVozivurica m_ricerca;
    bool m_caricato = false;
    bool m_chiusura = false;
    bool m_centrato = false;
    std::function<void()> m_senzaIcona;

    QTabBar* TabStr = nullptr;
    QFrame* FrmGrid = nullptr;
    ui::BoundGrid* DbgAn = nullptr;
    QWidget* PnlCont = nullptr;  // DbgCont with its caption
    QLabel* LCont = nullptr;
    ui::BoundGrid* DbgCont = nullptr;
    QFrame* FrmCpy = nullptr;
    QLineEdit* TxtCpy = nullptr;
    std::array<QToolButton*, 2> PulsCpy{};
    QFrame* FrmOpz = nullptr;
    QLabel* LDescr = nullptr;
    QLineEdit* TxtRic = nullptr;
    QCheckBox* ChkCont = nullptr;
    QFrame* FrmAtt = nullptr;
    QComboBox* CmbAtt = nullptr;
    std::array<QLineEdit*, 2> TxtDt{};
    QLabel* LDt = nullptr;
};

}  // namespace ordivo::vozivur
