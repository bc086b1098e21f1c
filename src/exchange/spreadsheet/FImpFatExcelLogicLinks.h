// The invoice wizard's two field lists: the header fields ("L"n) and the row fields ("W"n), each
// with its own rules for links and fixed values, the payment option that hands the agent and the
// payment method to the client-firm terms, and the records the analysis reads.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include <QString>

#include <vector>

namespace ordivo::exchange {

struct CampoImportazione {
    QString NomeCampo;
    QString TipoCampo;  // "Testo", "Data", "Numerico" or "Valuta"
    bool Obbligatorio = false;
    bool Collegabile = false;
    bool Fissabile = false;
    QString ValoreFisso;  // snapshot of the mark when step 3 is entered
    int ColonnaExcel = 0;
};

// Positions in the header list, from 1 as the keys count.
namespace testata {
inline constexpr int CODAGE = 4;
inline constexpr int CODMODPAG = 11;
}  // namespace testata

inline const QString kDaRelazione = QStringLiteral("da Rel.Cliente-Ditta");

class FImpFatExcelLinks : public LinkModel {
public:
    FImpFatExcelLinks();

    // The two lists with their presets: the firm shown by its name, the reference currency.
    void PreparaListeCampi(const QString& codiceDitta, const QString& ragioneSociale,
                           const QString& valutaRiferimento);

    // "Relazione Cliente-Ditta" (0) or "Specifiche importazione" (1).
    void CmbModPag_Click(int index);
    // "Importa anche il dettaglio della fattura": the row list's required fields count.
    void impostaDettaglio(bool on) { m_dettaglio = on; }
    bool dettaglio() const { return m_dettaglio; }

    const std::vector<CampoImportazione>& CampiTestata() const { return m_campi[0]; }
    const std::vector<CampoImportazione>& CampiDettaglio() const { return m_campi[1]; }

    // The row ValidaAssociazioni stopped on: list and row, -1 when it passed.
    int listaMancante() const { return m_mancante[0]; }
    int rigaMancante() const { return m_mancante[1]; }

    bool rilascia(int list, int destRow, int sourceRow, ui::Prompter& prompter) override;
    bool puoEliminare(MenuTag tag, int row) const override;
    bool puoFissare(MenuTag tag, int row) const override;
    void eliminaAssociazione(MenuTag tag, int row, ui::Prompter& prompter) override;
    void fissaValore(MenuTag tag, int row, db::Database& database, const LinkRequests& requests,
                     ui::Prompter& prompter) override;
    void CancellaCollegamenti() override;
    bool ValidaAssociazioni(ui::Prompter& prompter) const override;
    void CaricaListaRiepilogo() override;

private:
    struct Definizione {
        const char* nome;
        const char* caption;
        const char* tipo;
        bool obbligatorio;
        bool collegabile;
        bool fissabile;
    };
    int aggiungiCampo(int list, const Definizione& def, const QString& preset,
                      const QString& presetDescr);
    const CampoImportazione* record(MenuTag tag, int row) const;
    void liberaSorgente(const QString& key);

    std::vector<CampoImportazione> m_campi[2];
    bool m_dettaglio = false;
    mutable int m_mancante[2] = {-1, -1};
};

}  // namespace ordivo::exchange
