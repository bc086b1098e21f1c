// The iPad export done by hand on raw SQLite: the same script text (values by the app's rules,
// Windows-1252, CRLF) and the same data file, so the floor does the run's whole work.
#pragma once

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ordivo::bench::ipad {

// Turns SQLite rows into the quoted values of a script and converts between the script's
// Windows-1252 bytes and UTF-8. A Kind, which kindOf() derives from a column's declared type,
// travels in a Column to value(), which picks number(), date() or text() by it. These append to
// the caller's string and never clear it, so one buffer can collect many values. They work in
// UTF-8, leaving toWindows1252() to convert the finished text; readScript() goes the other way,
// line by line.
enum class Kind { Text, Integer, Double, Single, Boolean, Date };

// Matching is case-sensitive, and a null declaration, which SQLite gives for an expression, falls
// through to Text. INT may stand anywhere in the name, so SMALLINT counts as Integer.
inline Kind kindOf(const char* declared) {
    const std::string d = declared ? declared : "";
    if (d.rfind("BOOLEAN", 0) == 0) return Kind::Boolean;
    if (d.rfind("DATETIME", 0) == 0) return Kind::Date;
    if (d == "FLOAT") return Kind::Single;
    if (d == "DOUBLE" || d.rfind("CURRENCY", 0) == 0) return Kind::Double;
    if (d.find("INT") != std::string::npos || d.rfind("COUNTER", 0) == 0) return Kind::Integer;
    return Kind::Text;
}

// A number as the Italian run time prints it: significant digits, the decimal comma.
inline void number(std::string& out, double v, int significant) {
    // Also catches negative zero, which %g would print as -0.
    if (v == 0) {
        out += '0';
        return;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", significant, v);
    for (char* c = buffer; *c; ++c) out += *c == '.' ? ',' : *c;
}

// Only the day counts: 45292.75 gives z = 739191, era 5, year of era 23, day 306 and mp 10, hence
// 2024-01-01.
inline void date(std::string& out, double serial) {
    // Days since 30/12/1899 to a civil date (Howard Hinnant's algorithm).
    long z = long(std::floor(serial)) - 25569 + 719468;  // days from 1970-03-01 shifted
    // Division truncates towards zero, so a negative z is shifted first to round down to its
    // 400-year era of 146097 days.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    // The computed year starts in March, so January and February belong to the next civil year.
    const long y = yoe + era * 400 + (m <= 2);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04ld-%02ld-%02ld", y, m, d);
    out += buffer;
}

// The cleaning of texts for SQL, then the blanks of an order's text trimmed.
inline void text(std::string& out, const unsigned char* t, int n, bool trim) {
    const char* s = reinterpret_cast<const char*>(t);
    const bool dirty = std::memchr(s, '\'', size_t(n)) || std::memchr(s, '\r', size_t(n)) ||
                       std::memchr(s, '"', size_t(n));
    const size_t start = out.size();
    if (!dirty) {
        out.append(s, size_t(n));
    } else {
        for (int i = 0; i < n; ++i) {
            const char c = s[i];
            // value() closes the literal with an apostrophe, so one inside the text would end it
            // early.
            if (c == '\'') out += ' ';
            else if (c != '\r' && c != '\n' && c != '\0' && c != '"') out += c;
        }
    }
    if (!trim) return;
    // Starts at this text's own first byte, so blanks already in out stay. Blanks left by replaced
    // apostrophes are trimmed too.
    size_t b = start, e = out.size();
    while (b < e && out[b] == ' ') ++b;
    while (e > b && out[e - 1] == ' ') --e;
    // The tail goes first: erasing the head would shift e.
    out.erase(e);
    out.erase(start, b - start);
}

// A column with index -1 must not reach value(), since SQLite leaves reads outside the row
// undefined.
struct Column {
    int index = -1;  // in the SELECT; -1 for the marker
    Kind kind = Kind::Text;
    bool trim = false;
};

// One value by the app's rules, between apostrophes.
inline void value(std::string& out, sqlite3_stmt* st, const Column& c, bool booleanX) {
    out += '\'';
    // Read before any value, because SQLite leaves the type undefined once a column read has
    // converted it.
    const bool null = sqlite3_column_type(st, c.index) == SQLITE_NULL;
    switch (c.kind) {
    case Kind::Boolean:
        // With booleanX, NULL and false both come out empty; without it, NULL gives 0 and false
        // gives False.
        if (booleanX) out += !null && sqlite3_column_int64(st, c.index) != 0 ? "X" : "";
        else if (null) out += '0';
        else out += sqlite3_column_int64(st, c.index) != 0 ? "True" : "False";
        break;
    case Kind::Integer:
        out += null ? std::string("0") : std::to_string(sqlite3_column_int64(st, c.index));
        break;
    case Kind::Double:
        if (null) out += '0';
        else number(out, sqlite3_column_double(st, c.index), 15);
        break;
    case Kind::Single:
        // Narrowed to float and cut to 7 digits, a stored 0.1 prints 0,1; 15 digits would show
        // 0,100000001490116.
        if (null) out += '0';
        else number(out, double(float(sqlite3_column_double(st, c.index))), 7);
        break;
    case Kind::Date:
        if (!null) date(out, sqlite3_column_double(st, c.index));
        break;
    case Kind::Text:
        if (!null)
            text(out, sqlite3_column_text(st, c.index), sqlite3_column_bytes(st, c.index), c.trim);
        break;
    }
    out += '\'';
}

// UTF-8 to Windows-1252, as the script is written.
inline void toWindows1252(std::string& out, const std::string& utf8) {
    // Code points for bytes 0x80 to 0x9F; 0 marks a byte with no character.
    static const unsigned short kHigh[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = utf8[i];
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        unsigned cp = 0;
        int extra = 0;
        if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
        else cp = c & 0x07, extra = 3;
        // The size check keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k <= extra && i + size_t(k) < utf8.size(); ++k)
            cp = (cp << 6) | (utf8[i + size_t(k)] & 0x3F);
        i += size_t(extra) + 1;
        // Stays for a character Windows-1252 lacks. The euro sign, E2 82 AC, decodes to 0x20AC,
        // matches entry 0 and becomes byte 0x80.
        char b = '?';
        if (cp >= 0xA0 && cp <= 0xFF) b = char(cp);
        else
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == cp && cp != 0) b = char(0x80 + k);
        out += b;
    }
}

inline std::string fromWindows1252(const std::string& bytes) {
    // Here the five unassigned bytes keep their own number as code point, while toWindows1252()
    // writes a question mark for those code points.
    static const unsigned short kHigh[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        unsigned cp = c;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if (c < 0xA0) cp = kHigh[c - 0x80];
        // No code point here exceeds 0xFFFF, so three bytes suffice: 0xE8 becomes C3 A8, and 0x80
        // becomes E2 82 AC.
        if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
        }
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

// The script's lines, each ended at a carriage return only, as the build reads them.
inline std::vector<std::string> readScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses stop this from parsing as a function declaration. A file that cannot
    // be opened yields no lines.
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\r', start);
        if (end == std::string::npos) end = all.size();
        lines.push_back(fromWindows1252(all.substr(start, end - start)));
        start = end + 1;
        // Skips the other half of a CRLF, so A, CRLF, B, CRLF gives two lines and no empty last
        // one.
        if (start < all.size() && all[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace ordivo::bench::ipad
