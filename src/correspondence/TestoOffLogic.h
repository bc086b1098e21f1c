// The client text editor's rules apart from its window: captions, margins, the addressee and
// products blocks, cut and paste, file names.
#pragma once

#include "documents/linetools/FSELPRODLogic.h"

#include <QString>

class QTextDocument;

namespace ordivo::common { struct CorrespondenceOwner; }

namespace ordivo::correspondence {

// "cliente", "ditta", "agente" for "C", "F", "A"; empty for any other kind.
QString ParolaDestinatario(const QString& TipoDest);

// An indent in millimetres as the margin boxes show it: rounded down, a blank before a number
// that is not negative, only the last three characters (0 " 0", 1234 "234", -5 "-5").
QString FormatoMargine(double millimetri);
// The number at the start of a margin box's text (blanks ignored, point decimal): "12,5" is 12.
double LeggiMargine(const QString& testo);
// Left and right indent together fit in the box's width (all millimetres).
bool MarginiValidi(double questo, double altro, double larghezza);

// The picker's request for a text of that kind: a client's code as client of every firm, a
// firm's or agent's code as firm.
documents::picker::PickerContext ContestoProdotti(const QString& TipoDest, const QString& codice);
// One line per chosen product (element 0 unused): code, tab, description, tab, price, blank,
// currency, CR LF.
QString BloccoProdotti(const documents::picker::Risultato& scelti);

// The addressee's name, address and "postcode town province" as three lines inserted at
// position, the text and formatting around them kept.
void InserisciDestinatario(QTextDocument& documento, int posizione,
                           const common::CorrespondenceOwner& destinatario);

// Removes the selection [inizio, fine) only and returns its plain text for the clipboard.
QString TagliaSelezione(QTextDocument& documento, int inizio, int fine);
// Puts text at inizio, before what was selected, keeping the rest as it was; the pasted text
// then spans [inizio, inizio + text length).
void IncollaTesto(QTextDocument& documento, int inizio, const QString& testo);

// The file name proposed for import and export: the title's first 8 characters.
QString NomeFileProposto(const QString& titolo);

}  // namespace ordivo::correspondence
