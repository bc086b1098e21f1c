// The invoice windows' shared state and what an invoice's opening is handed.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ordivo::documents {

// What a caller hands FDettFat.Apri, in the order the callers pass it.
struct AperturaFattura {
    QString p;                  // "N" a new invoice; anything else the stored p_id_doc
    qint32 p_id_doc = 0;
    QString pcodcli;
    qint16 p_dest = 0;
    QString p_cod_dit;          // "VARIE" for several firms
    QString p_cod_agz;
    bool p_impedisci_chiamata = false;
    QString p_valuta;
    bool p_eseiva = false;
};

// One set per window: a fresh window starts with zeros, false and empty texts.
struct FatturaState {
    qint32 IdFattura = 0;       // 0 until a new header is first stored in the archive
    QString CodiceCliente;
    QString CodiceDitta;        // "VARIE" for several firms
    QString ValutaDocumento;
    QString CodiceAgenziaIniziale;
    bool ClienteEsenteIva = false;
    qint16 NumeroDestinazioneIniziale = 0;
    bool ImpedisciChiamata = false;
    bool InCaricamento = false;
    bool ModoInserimento = false;
    bool ModificaTestata = false;
    bool FatturaMultiDitta = false;
    bool PosizionamentoDestinazione = false;
    double ImportoRitenuta = 0;
};

}  // namespace ordivo::documents
