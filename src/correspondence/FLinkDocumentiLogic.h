// The linked-documents list: its document types, filters, query, sorting and fixed columns.
#pragma once

#include "common/DocumentiCollegati.h"
#include "common/ctlSelDateLogic.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ordivo::correspondence {

// The document types are the shared folder's, in common.
using common::IndiceTipoDocumento;
using common::TipiDocumento;
using common::TipoDocumento;
using common::VoceTipoDocumento;

// The fields of the list grid's columns 0..16 (column 17 is the open button).
inline constexpr int kColonneElenco = 18;
inline constexpr int kColonnaApri = 17;
const std::array<QString, kColonneElenco - 1>& CampiColonne();

// The three owner selectors and the category selector, by their index.
enum SelettoreFiltro { FiltroCliente = 0, FiltroDitta = 1, FiltroAgente = 2, FiltroCategoria = 3 };
// The list a selector offers; a restricted user's agent selector holds only that agent.
QString SqlSelettore(int i, bool utenteLimitato, const QString& codAgenteUtente);
// The code column of owner selector i ("CODICE", "COD", "CODAGE").
QString CampoCodiceSelettore(int i);

// A ticked parameter row: slot 1..6 and the value typed for it.
struct FiltroParametro {
    int slot = 0;
    QString valore;
};

struct FiltriElenco {
    std::array<bool, 4> attivo{};  // ChkFlt(0..3)
    QString codCli, codDit, codAge;  // codes of the owner selectors' current rows
    QString categoria;               // the category selector's text
    std::optional<common::Periodo> periodo;  // the period picker's period when ticked
    QList<FiltroParametro> parametri;        // in list order
    int ColonnaOrdine = 0;
    QString DirezioneOrdine;
};

// The list's query for the filters: every value a literal, never SQL.
QString QueryElenco(const FiltriElenco& filtri);

// A header click on column c: false when nothing changes (the open-button column).
bool ClickIntestazione(int c, int& ColonnaOrdine, QString& DirezioneOrdine);

// The layout manager's fixed columns: date, owners and title always shown, the columns of
// undefined parameters always hidden.
QString CalcolaColonneFisse(const std::array<bool, 6>& definiti);

}  // namespace ordivo::correspondence
