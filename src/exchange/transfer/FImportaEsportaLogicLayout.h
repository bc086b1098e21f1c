// The import/export window's layout rule as a pure function: what is shown, enabled, chosen
// and captioned after every choice; and which table selections can be merged.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::exchange {

// Whether every selected table can be merged on import; false with none selected.
bool FiltraTabMerge(const QStringList& selezionate);

struct IngressiLayout {
    int verso = 2;          // VersoTrasferimento: 0 export, 1 import, 2 information
    int tipo = 0;           // TipoTrasferimento
    bool generale = true;   // no fixed kind current, or a profile current
    int selezionate = 0;    // entries selected in LstTabl
    bool unibile = false;   // FiltraTabMerge
    bool haNotecli = false; // LstTabl holds "NOTECLI"
    bool notecliSelezionata = false;
};

enum class Pannello { Tabelle, EsportaDocumenti, ImportaDocumenti };

// The state the rule leaves; what a step does not touch keeps its earlier value.
struct StatoLayout {
    bool fmtTesto = true, fmtExcel = true;  // OptFmt(1), OptFmt(2) enabled
    int formato = 0;                        // chosen OptFmt
    bool frmModTesto = false;
    QString captionTrasf = QStringLiteral("&Esporta");
    bool frmOpz = false;
    bool optImp0 = true, optImp1 = true;  // enabled
    int optImp = 0;                       // chosen OptImp
    Pannello pannello = Pannello::Tabelle;
    bool filtriGenerali = false;  // ChKAge2, ChKDitta2, DBCmbAg2, DBCmbDitta2
    // ChKAge2 and DBCmbAg2: also shown on a general import, which their tick restricts to
    // one agent.
    bool filtroAgente = false;
    bool chkAb = false;
    bool chkAttiv = false;        // ChkAttiv and DtAttiv
    bool dtAttivDaRifare = false; // DtAttiv to be set to today - 7
    QString lDescrTrasf0, lTitPeriodo, lDescrTrasf1, lDescrizImp;
    bool checkOrd = false;  // CheckOrd and LabOrd, never hidden again once shown
};

StatoLayout ImpostaLayout(const IngressiLayout& in, StatoLayout stato);

// The mode a press on the background picture at x chooses: import on its left half, export
// from the middle on.
int VersoDaSfondo(int x, int larghezza);

}  // namespace ordivo::exchange
