// The document browser sits above the cards that open it: the program sets this opener; until
// it is set, the entries that need it stay disabled.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// pTipoDoc "P" offers, "O" orders, "F" invoices; empty codes select nothing. Modeless.
inline std::function<void(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
                          const QString& pCodAge, const QString& pCodAgz)>
    ApriVisDoc;

}  // namespace ordivo::common

namespace ordivo::common {

// Windows the browser opens that come with later work; while one is unset, the button needing
// it is disabled and a document needing it is not opened.
// The textile order form, as FDettOrd.Apri (mode, key, client, destination, firm, agency,
// kind, no-call flag, currency, VAT exempt).
inline std::function<void(const QString& modo, qint32 chiave, const QString& pcodcli, qint16 pDest,
                          const QString& pCodDit, const QString& pCodAgz, const QString& pTipo,
                          bool pImpedisci_Chiamata, const QString& pValuta, bool pEseiva)>
    ApriDettOrdT;
// The invoice by totals form, as FDettFat.Apri.
inline std::function<void(const QString& modo, qint32 chiave, const QString& pcodcli, qint16 pDest,
                          const QString& pCodDit, const QString& pCodAgz, bool pImpedisci_Chiamata,
                          const QString& pValuta, bool pEseiva)>
    ApriDettFatTot;
// A client's documents printed, and their totals (document type, client currency, client code).
inline std::function<void(const QString& pTipoDoc, const QString& pValuta, const QString& pcodcli)>
    ApriStaordcli;
inline std::function<void(const QString& pTipoDoc, const QString& pValuta, const QString& pcodcli)>
    ApriTotVF;
// The sending of the orders staged in the scratch database; opens only with some staged.
inline std::function<void()> ApriInvioOrd;

}  // namespace ordivo::common
