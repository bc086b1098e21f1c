// What the rich-text editor control decides without widgets: states, texts, files, selection.
#pragma once

#include <QString>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace ordivo::common {

inline const QString kSuperRtfFiltroApri =
    QStringLiteral("File Testo (*.txt)|*.txt|File Rich Text Format (*.rtf)|*.rtf|Tutti i File|*.*");
inline const QString kSuperRtfFiltroSalva =
    QStringLiteral("File Rich Text Format (*.rtf)|*.rtf|Tutti i File|*.*");
inline const QString kSuperRtfFiltroImmagine = QStringLiteral(
    "Tutti i file immagine|*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur|"
    "Bitmap (*.bmp;*.dib)|*.bmp;*.dib|Immagini GIF (*.gif)|*.gif|Immagini JPEG (*.jpg)|*.jpg|"
    "Metafile (*.wmf;*.emf)|*.wmf;*.emf|Icone (*.ico;*.cur)|*.ico;*.cur|Tutti i File|*.*");
inline const QString kSuperRtfProblemiFile = QStringLiteral("Problemi con l'importazione del file");
inline const QString kSuperRtfTitoloAttenzione = QStringLiteral("Attenzione");

QString domandaSovrascrivi(const QString& fileName);

// What a value of Stato shows and allows.
struct SuperRtfVista {
    bool confermaVisibile;   // "BOK"
    bool modificaVisibile;   // "BEDIT"
    bool altriTastiAttivi;   // every other key and menu entry
    bool modificabile;       // the text box accepts editing
    bool menuContestuale;    // a right click opens the menu
};
SuperRtfVista vistaPerStato(int stato);

// The alignment codes of the rich-text box.
inline constexpr int kAllineaSinistra = 0;
inline constexpr int kAllineaDestra = 1;
inline constexpr int kAllineaCentro = 2;

// A selection's attributes; nullopt where the selection is mixed.
struct StatoSelezione {
    std::optional<bool> grassetto;
    std::optional<bool> corsivo;
    std::optional<bool> sottolineato;
    std::optional<int> allineamento;  // kAllinea…; nullopt also for justified text
};
StatoSelezione statoSelezione(const QTextCursor& selection);

// Loads an RTF file, or a file of any other kind as plain Windows-1252 text. Throws
// ordivo::Error when the file cannot be read; the document is then left as it was.
void caricaFileRtf(const QString& path, QTextDocument& document);
// Writes the document as RTF; an existing file is replaced only once the new one is complete.
void salvaFileRtf(const QString& path, const QTextDocument& document);

// The control's height in twips never goes below this.
inline constexpr int kSuperRtfAltezzaMinima = 1000;

}  // namespace ordivo::common
