// The client card: one client at a time out of the ordered client list, browsed, searched,
// added and changed; other windows reach it through its openers and a few of its boxes.
#pragma once

#include "masterdata/clients/FClientiLogicElenco.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common {
class clsRimappaTastiera;
class ConfermaEliminazione;
}  // namespace ordivo::common

namespace ordivo::masterdata {

class FClientiCampi;
class FClientiLuci;
class FClientiMenu;
class FClientiContatti;
class FClientiDestinazioni;

class FClienti : public QWidget {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given; the construction is the card's load.
    explicit FClienti(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FClienti() override;
    static FClienti& instance();
    static bool caricata();

    // The field the list is ordered by.
    const QString& CampoOrd() const;
    // Shows the card and moves it to the client with that code; an unknown code keeps the
    // client shown.
    void VisScheda(const QString& CodCli);
    // Reloads the list ordered by pCmpOrd (empty: "RAGSOC", given back) on its first client.
    void Caricadati(QString& pCmpOrd);
    // Direz true searches backwards; Esatta true takes the first exact match of the list.
    bool Ricerca(const QString& Campo, const QString& Valore, bool Direz, bool Esatta);
    // The checks before a client (or one of its contacts) is written.
    bool ValidaDati();
    // Enters or leaves the editing of a contact of the client.
    void EditMode_Contatti(bool attiva);
    // The boxes other windows read or write.
    QLineEdit* TxtFld(int indice) const;
    QLineEdit* TxtRagSoc() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& db();
    QToolBar* creaToolbar();
    QWidget* creaNavigatore();
    QWidget* creaColonnaSinistra();
    void creaMembriGruppo();
    void creaSatelliti();
    void caricaCard();
    void DtCli_Reposition();
    void aggiornaDidascalia();
    void ImpostaModifica(bool Attiva);
    void Toolbar1_ButtonClick(const QString& chiave);
    void apriRelazioni();
    void chiediEliminazione();
    void elimina();
    void aggiungi();
    void modifica();
    void conferma();
    void annulla();
    void esci();
    bool funzioneAbilitata();
    void abilitaSatelliti(bool abilita);
    void apriRicerca();
    void muovi(const std::function<bool()>& passo);
    bool tasto(QKeyEvent* e);
    bool lasciaCliente();
    void ApriPostit();
    // The correspondence key "Testi" (FClientiCorrispondenza.cpp).
    void impostaTesti();
    void apriTesti();

    db::Database* m_db = nullptr;
    ElencoClienti m_elenco;
    QString m_campoOrd = QStringLiteral("RAGSOC");
    FClientiCampi* m_campi = nullptr;
    FClientiDestinazioni* m_destinazioni = nullptr;
    FClientiContatti* m_contatti = nullptr;
    common::ConfermaEliminazione* m_conferma = nullptr;
    FClientiLuci* m_luci = nullptr;
    FClientiMenu* m_menu = nullptr;
    QToolBar* m_toolbar = nullptr;
    QWidget* m_dtCli = nullptr;
    QLabel* m_didascalia = nullptr;
    QList<QToolButton*> m_lettere;
    QMenu* m_mnRicGen = nullptr;
    ui::BoundGrid* m_membri = nullptr;
    db::DataSource m_dataSubCli;
    common::clsRimappaTastiera* m_rimappa = nullptr;
    QString m_gruppoRicordato;  // the group the client headed when the change began
    bool m_inCaricamento = false;
    bool m_inModifica = false;
    bool m_nuovo = false;
    bool m_usaNuoviTesti = false;
};

}  // namespace ordivo::masterdata
