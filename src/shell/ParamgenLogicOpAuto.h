// The automatic-operations editor of the settings dialog without its widgets: the tree of the
// root "Stampe" and its three operations, their ticks and schedules, read from and written to
// opauto.ini.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace ordivo::shell {

inline constexpr const char* kRadiceOperazioni = "RS";

struct NodoOperazione {
    QString chiave;         // "RS", "S0", "S1", "S2": the section of opauto.ini
    QString descrizione;
    bool spuntato = false;
    QString impostazioni;   // moment, unit, reference; empty for the root

    bool radice() const { return chiave.startsWith(u'R'); }
};

// The lines of the three lists CmbAtt, CmbPer, CmbRif.
extern const std::array<QStringList, 3> kRigheElenchiOperazioni;

class EditorOperazioni {
public:
    // From opauto.ini: ChkOpAuto, then the nodes in tree order; an unticked root unticks
    // every operation.
    static EditorOperazioni Carica();

    bool attivo = false;  // ChkOpAuto
    std::vector<NodoOperazione> nodi;

    // A tick changed: a ticked operation ticks its root, an unticked root unticks every
    // operation; nothing else changes.
    void Spunta(int nodo, bool spuntato);

    // The lines CmbAtt, CmbPer and CmbRif show for an operation: a missing or non-digit
    // character gives 0; a digit beyond its list gives -1 (no choice).
    std::array<int, 3> Posizioni(int nodo) const;
    // A list changed: the operation's settings become the three positions; a list without a
    // choice keeps the operation's own character.
    void ImpostaPosizioni(int nodo, const std::array<int, 3>& posizioni);

    // Attivo/Valore, then Config of every node in tree order. DataEsecuzione is left alone.
    void Scrivi() const;
};

}  // namespace ordivo::shell
