// The standard opening and closing texts of offers, kept as two files of the program folder.
#pragma once

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

inline const QString kFileTestoApertura = QStringLiteral("testioff.01");
inline const QString kFileTestoChiusura = QStringLiteral("testioff.02");

struct TestiOfferta {
    QString inizio;  // TxtOff(0)
    QString fine;    // TxtOff(1)
    bool operator==(const TestiOfferta&) const = default;
};

// The texts the boxes show after a load: the standard ones, or those given when the user
// declines, a file is missing or cannot be read (each said in a box).
TestiOfferta CaricaTestiPredefiniti(const TestiOfferta& attuali, ui::Prompter& prompter);

// Writes both standard files, each text followed by a line end, or neither of them.
void SalvaTestiPredefiniti(const TestiOfferta& testi, ui::Prompter& prompter);

}  // namespace ordivo::documents
