/*
 * Turns the print options of an order or offer into a plan: layout file, title and the formulas
 * handed to the report. The options arrive as one bit mask, which both plan functions read switch
 * by switch. Nothing is printed here; the plan's file name still has to go through percorsoStampa
 * to become a path.
 */
#include "documents/linetools/FDettOrdLogicStampa.h"

#include "common/LeggiParametroComando.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/settings/ProgramFolders.h"

namespace ordivo::documents {

namespace {
// Numbers travel as text literals too: 2 decimals become '2', apostrophes included.
QString letterale(const QString& testo) { return QLatin1Char('\'') + testo + QLatin1Char('\''); }
// A switch is 'S' when its bit is set and 'N' otherwise, so the report gets a value in both cases.
FormulaStampa interruttore(const char* nome, std::int16_t opzioni, std::int16_t bit) {
    return {QString::fromLatin1(nome), letterale((opzioni & bit) ? QStringLiteral("S") : QStringLiteral("N"))};
}
}  // namespace

// With opzioni 10 (2 + 8) an "Ordine" takes StaorTc1.rpt, with Ext_StampaIntest 'S' and
// Ext_StampaDett 'N'. An offer ignores the 8, which only chooses between the two order layouts.
PianoStampa pianoStampa(std::int16_t opzioni, std::int16_t nDec, const QString& tipoDoc,
                        const QString& valuta) {
    PianoStampa piano;
    piano.isOrdine = tipoDoc == QLatin1String("Ordine");
    if (piano.isOrdine)
        piano.file = (opzioni & StampaTaglieColori) ? QStringLiteral("StaorTc1.rpt") : QStringLiteral("staord.rpt");
    else
        piano.file = QStringLiteral("staoff1.rpt");
    piano.formule = {
        {QStringLiteral("Valuta"), letterale(valuta)},
        {QStringLiteral("Ext_NDec"), letterale(QString::number(nDec))},
        interruttore("Ext_StampaIntest", opzioni, StampaIntest),
        interruttore("Ext_StampaNoteDett", opzioni, StampaNoteDett),
        interruttore("Ext_StampaDett", opzioni, StampaDett),
        interruttore("Ext_Art62", opzioni, StampaArt62),
    };
    if (piano.isOrdine) {
        piano.titolo = QStringLiteral("Stampa ordine cliente");
        piano.formule += {
            interruttore("Ext_StampaNote", opzioni, StampaNote),
            interruttore("Ext_StampaNoteDett", opzioni, StampaNoteDett),
            interruttore("Ext_StampaNoteCliDitt", opzioni, StampaNoteCliDitt),
            interruttore("Ext_StampaNoteTrasp", opzioni, StampaNoteTrasp),
            interruttore("Ext_Art62", opzioni, StampaArt62),
            interruttore("Ext_StampaNoteCli", opzioni, StampaNoteCli),
        };
    } else {
        piano.titolo = QStringLiteral("Stampa offerta cliente");
    }
    return piano;
}

// The kind comes as a flag here, and piano.isOrdine keeps its default false even for an order, so
// callers cannot tell the kind from it.
PianoStampa pianoStampaTessile(std::int16_t opzioni, std::int16_t nDec, bool offerta,
                               const QString& valuta, const QString& spedizione) {
    PianoStampa piano;
    piano.file = offerta ? QStringLiteral("staoff1.rpt") : QStringLiteral("staordtess.rpt");
    piano.titolo = offerta ? QStringLiteral("Stampa offerta cliente") : QStringLiteral("Stampa ordine cliente");
    piano.formule = {
        {QStringLiteral("Valuta"), common::FormulaTextLiteral(valuta)},
        interruttore("Ext_StampaIntest", opzioni, StampaIntest),
        {QStringLiteral("Ext_NDec"), letterale(QString::number(nDec))},
    };
    // Added after the common formulas, so an offer's plan ends with the three above.
    if (!offerta)
        piano.formule += {
            interruttore("Ext_StampaNote", opzioni, StampaNote),
            interruttore("Ext_StampaDett", opzioni, StampaDett),
            interruttore("Ext_StampaNoteCliDitt", opzioni, StampaNoteCliDitt),
            {QStringLiteral("Spediz"), common::FormulaTextLiteral(spedizione)},
        };
    return piano;
}

// The firm matters only with the custom-print bit: opzioni 66 (64 + 2) looks for a custom copy,
// while 2 ignores ditta.
QString percorsoStampa(const QString& file, std::int16_t opzioni, const QString& ditta) {
    if (opzioni & StampaPersonalizzata) return common::RicavaPercorsoStampa(file, ditta);
    // The program folder's own layout first, else the one shipped with the program.
    return settings::programFile(file);
}

}  // namespace ordivo::documents
