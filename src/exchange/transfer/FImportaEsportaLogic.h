// What the import/export window hands its engines: the choices of one transfer as plain data.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ordivo::exchange {

// The transfer kinds of the window (TipoTrasferimento).
enum TipoTrasferimento : int { kGenerale = 0, kOrdini = 2, kFatture = 3 };

struct SceltaEsportazione {
    int tipo = kGenerale;
    QStringList tabelle;  // kind 0: the selected tables, in list order

    // Filters of a general export, each applied when its box is checked.
    bool filtraAgente = false;  // ChKAge2, with CodAgenteFiltro
    QString codAgenteFiltro;
    bool filtraDitta = false;   // ChKDitta2, with CodDittaFiltro
    QString codDittaFiltro;
    bool filtraAgenzia = false; // ChkAb, with Agebanca as typed
    QString agebanca;
    bool filtraAttivita = false;  // ChkAttiv shown and checked, with DtAttiv
    QDate dtAttiv;

    // Orders and invoices of a period.
    QDate dataIniziale;
    QDate dataFinale;
    bool chkAg = false;  // with the agent of DataAg
    QString codAgente;
    bool chkDit = false;  // with the firm of DataDit
    QString codDitta;
    bool chkNoAgz = false;
    QString note;  // TxtNote
};

// The CRLF every line of the window's texts ends with.
inline const QString kCrLf = QStringLiteral("\r\n");

}  // namespace ordivo::exchange
