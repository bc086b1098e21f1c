// Reading of #…# literals the way the legacy engine reads them, independent of any locale.
#include "platform/db/internal/sql/DateLiteral.h"

#include "platform/vb/Dates.h"

#include <QDate>

#include <cctype>

namespace ordivo::db::internal::sql {

namespace {

// Reads a date, a time or a date followed by a time into one day number, with a cursor that moves
// left to right over the text. parseDateLiteral tries a date first and, when no date separator
// follows the first number, rewinds and reads the text as a time alone. Text left over at the end
// makes the result empty.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    void blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool number(int& out, int& digits) {
        blanks();
        out = 0;
        digits = 0;
        // Stopping at five digits keeps out from overflowing; a sixth digit stays unread and fails
        // whatever is expected next.
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < 5) {
            out = out * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        return digits > 0;
    }
    bool accept(char c) {
        blanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool acceptWord(std::string_view w) {
        blanks();
        // i never passes the end, so the subtraction cannot wrap. The word must be given in
        // capitals, and on a mismatch only blanks have been consumed.
        if (s.size() - i < w.size()) return false;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(s[i + k])) != w[k]) return false;
        i += w.size();
        return true;
    }
    bool atEnd() {
        blanks();
        return i == s.size();
    }
};

int fullYear(int year, int digits) {
    // Years 00 to 29 become 2000 to 2029, 30 to 99 become 1930 to 1999.
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;  // the legacy two-digit year window
}

std::optional<double> timeOfDay(Cursor& c) {
    int h = 0, m = 0, s = 0, d = 0;
    if (!c.number(h, d)) return std::nullopt;
    if (!c.accept(':') || !c.number(m, d)) return std::nullopt;
    // Seconds may be left out and stay 0, but a second colon requires them.
    if (c.accept(':') && !c.number(s, d)) return std::nullopt;
    if (c.acceptWord("PM")) {
        if (h < 12) h += 12;
    } else if (c.acceptWord("AM")) {
        // 12:30 AM is 0:30, while 12:30 PM keeps its 12.
        if (h == 12) h = 0;
    }
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    return vb::TimeSerial(h, m, s);
}

}  // namespace

std::optional<double> parseDateLiteral(std::string_view text) {
    Cursor c{text};
    const std::size_t save = c.i;
    int a = 0, b = 0, y = 0, da = 0, db = 0, dy = 0;
    if (c.number(a, da) && (c.accept('/') || c.accept('-'))) {
        // Remembered so both separators must match: 12/31-2024 is refused.
        const char sep = text[c.i - 1];
        if (!c.number(b, db)) return std::nullopt;
        int year, month, day;
        if (c.accept(sep)) {
            if (!c.number(y, dy)) return std::nullopt;
            if (da == 4) {
                year = a;
                month = b;
                day = y;
            }  // yyyy-mm-dd
            else {
                year = fullYear(y, dy);
                month = a;
                day = b;
                // 31/12/2024 becomes 12/31, but 05/04/2024 stays May 4. With both above 12 nothing
                // is swapped and the validity check refuses it.
                if (month > 12 && day <= 12)
                    std::swap(month, day);  // read day first when month-first cannot be
            }
        } else {
            return std::nullopt;
        }
        if (year < 100 || year > 9999 || !QDate::isValid(year, month, day)) return std::nullopt;
        const double serial = vb::DateSerial(year, month, day);
        if (c.atEnd()) return serial;
        const auto t = timeOfDay(c);
        if (!t || !c.atEnd()) return std::nullopt;
        // Noon on day -1 is -1.5, not -0.5.
        return serial < 0 ? serial - *t
                          : serial + *t;  // before 1899 the fraction counts away from 0
    }
    c.i = save;
    const auto t = timeOfDay(c);
    if (!t || !c.atEnd()) return std::nullopt;
    return *t;
}

}  // namespace ordivo::db::internal::sql
