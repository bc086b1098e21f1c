// A document window's shared state and what its opening is handed.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ordivo::documents {

// What a caller hands FDettOrd.Apri, in the order the callers pass it.
struct AperturaOrdine {
    QString TipoOp;             // "N" a new document; anything else the stored pID_DOC
    qint32 pID_DOC = 0;
    QString pcodcli;
    qint16 pDest = 0;
    QString pCodDit;            // "VARIE" for several firms
    QString pCodAgz;
    QString pTipo;              // "Offerta" makes a new document an offer
    bool pImpedisci_Chiamata = false;
    QString pValuta;
    bool pEseiva = false;
};

// One set per window: a fresh window starts with zeros, false and empty texts.
struct OrderWindowState {
    qint32 IdDocumento = 0;     // 0 until a new header is first stored in the archive
    QString CodCliente;
    QString CodDitta;           // "VARIE" for several firms
    QString CodValuta;
    QString CodAgenzia;
    qint16 NumDestinazione = 0;
    bool EsenteIva = false;
    bool ImpedisciChiamata = false;
    QString TipoDocumento;      // "Ordine" or "Offerta"
    bool CaricamentoInCorso = false;
    bool InserimentoTestata = false;
    bool ModificaTestata = false;
    bool DocMultiDitta = false;
    bool SolaLettura = false;   // DocumentoBloccato: a fulfilled document, locked
    int ColonnaOrdinamento = 0;
    QString VersoOrdinamento = QStringLiteral("ASC");
};

inline constexpr const char* kVarie = "VARIE";
inline constexpr const char* kOrdine = "Ordine";
inline constexpr const char* kOfferta = "Offerta";

}  // namespace ordivo::documents
