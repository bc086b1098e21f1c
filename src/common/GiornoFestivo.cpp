// Public holidays for the planning.
#include "GiornoFestivo.h"

namespace ordivo::common {

QDate domenicaDiPasqua(int anno)
{
    // The anonymous Gregorian computus.
    const int a = anno % 19;
    const int b = anno / 100;
    const int c = anno % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mese = (h + l - 7 * m + 114) / 31;
    const int giorno = ((h + l - 7 * m + 114) % 31) + 1;
    return QDate(anno, mese, giorno);
}

bool GiornoFestivo(const QDate& data, bool saltaSabato, bool saltaDomenica)
{
    if (!data.isValid())
        return false;
    const int giornoSettimana = data.dayOfWeek();
    if ((saltaSabato && giornoSettimana == Qt::Saturday)
        || (saltaDomenica && giornoSettimana == Qt::Sunday))
        return true;
    static constexpr struct {
        int giorno;
        int mese;
    } kFissi[] = {{1, 1},  {6, 1},  {25, 4}, {1, 5},   {2, 6},
                  {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}};
    for (const auto& fisso : kFissi) {
        if (data.day() == fisso.giorno && data.month() == fisso.mese)
            return true;
    }
    return data == domenicaDiPasqua(data.year()).addDays(1);
}

bool GiornoFestivo(const QDateTime& data, bool saltaSabato, bool saltaDomenica)
{
    return GiornoFestivo(data.date(), saltaSabato, saltaDomenica);
}

}  // namespace ordivo::common
