// The run time's functions and operators as SQLite functions, through platform/vb so SQL,
// formulas and scripts share one implementation of each rule.
#include "platform/db/internal/sql/JetFunctions.h"

#include "platform/vb/Builtins.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Operators.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <limits>
#include <vector>

namespace ordivo::db::internal::sql {

namespace {

struct LastError {
    sqlite3* connection = nullptr;
    std::string text;
    FunctionError error;
};
thread_local std::optional<LastError> t_lastError;

// Dates travel as day numbers; this subtype tells a function its argument is a date, so that
// IsDate, CStr and the like see one (set by jet_date and by functions that give a date).
constexpr unsigned int kDateSubtype = 'D';

vb::Variant toVariant(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (sqlite3_value_subtype(v) == kDateSubtype)
            return vb::Variant::date(static_cast<double>(i));
        if (i >= std::numeric_limits<std::int32_t>::min() &&
            i <= std::numeric_limits<std::int32_t>::max())
            return vb::Variant(static_cast<int>(i));
        return vb::Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
        if (sqlite3_value_subtype(v) == kDateSubtype)
            return vb::Variant::date(sqlite3_value_double(v));
        return vb::Variant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return vb::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                             sqlite3_value_bytes(v)));
    default: return vb::Variant::null();
    }
}

// A function's result as SQLite takes it.
struct Result {
    int type = SQLITE_NULL;
    bool date = false;
    sqlite3_int64 integer = 0;
    double real = 0;
    QByteArray text;
};

Result resultOf(const vb::Variant& r) {
    using T = vb::VarType;
    Result out;
    switch (r.type()) {
    case T::Empty:
    case T::Null: break;
    case T::Boolean:
        out.type = SQLITE_INTEGER;
        out.integer = r.boolean() ? -1 : 0;
        break;
    case T::Byte:
    case T::Integer:
    case T::Long:
        out.type = SQLITE_INTEGER;
        out.integer = r.whole();
        break;
    case T::Single:
        out.type = SQLITE_FLOAT;
        out.real = static_cast<double>(r.singleValue());
        break;
    case T::Double:
        out.type = SQLITE_FLOAT;
        out.real = r.doubleValue();
        break;
    case T::Currency:
        out.type = SQLITE_FLOAT;
        out.real = r.currency().toDouble();
        break;
    case T::Date:
        out.type = SQLITE_FLOAT;
        out.real = r.dateSerial();
        out.date = true;
        break;
    case T::String:
        out.type = SQLITE_TEXT;
        out.text = r.text().toUtf8();
        break;
    }
    return out;
}

void setResult(sqlite3_context* ctx, const Result& r) {
    switch (r.type) {
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, r.integer); return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, r.real);
        if (r.date) sqlite3_result_subtype(ctx, kDateSubtype);
        return;
    case SQLITE_TEXT:
        sqlite3_result_text(ctx, r.text.constData(), static_cast<int>(r.text.size()),
                            SQLITE_TRANSIENT);
        return;
    default: sqlite3_result_null(ctx);
    }
}

void setResult(sqlite3_context* ctx, const vb::Variant& r) { setResult(ctx, resultOf(r)); }

// Results of the run-time functions, kept for one statement run (the functions are declared
// deterministic, which SQLite also takes as no further than a statement): a crosstab by month
// calls Month on every row's date and Format on its month, a few hundred arguments in all.
class RememberedCalls {
public:
    static constexpr int kMaxArgs = 3;
    static constexpr int kMaxText = 64;  // longer texts are worked out every time

    // The slot for these arguments, or none when they are not kept.
    struct Key {
        std::size_t hash = 0;
        bool kept = false;
    };
    Key keyOf(const vb::Builtin* f, int argc, sqlite3_value** argv) const {
        if (argc > kMaxArgs) return {};
        std::size_t h = std::hash<const void*>()(f) ^ std::size_t(argc);
        for (int i = 0; i < argc; ++i) {
            const int type = sqlite3_value_type(argv[i]);
            std::size_t v = std::size_t(type) * 31 + sqlite3_value_subtype(argv[i]);
            if (type == SQLITE_INTEGER) {
                v ^= std::hash<sqlite3_int64>()(sqlite3_value_int64(argv[i]));
            } else if (type == SQLITE_FLOAT) {
                v ^= std::hash<double>()(sqlite3_value_double(argv[i]));
            } else if (type == SQLITE_TEXT) {
                const int n = sqlite3_value_bytes(argv[i]);
                if (n > kMaxText) return {};
                v ^= std::hash<std::string_view>()(std::string_view(
                    reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), std::size_t(n)));
            } else if (type != SQLITE_NULL) {
                return {};
            }
            h = h * 1000003 ^ v;
        }
        return {h, true};
    }
    const Result* find(const Key& key, const vb::Builtin* f, int argc,
                       sqlite3_value** argv) const {
        if (m_entries.empty()) return nullptr;
        const Entry& e = m_entries[key.hash % kSlots];
        if (e.run != m_run || e.function != f || e.argc != argc) return nullptr;
        for (int i = 0; i < argc; ++i)
            if (!e.args[std::size_t(i)].sameAs(argv[i])) return nullptr;
        return &e.result;
    }
    void keep(const Key& key, const vb::Builtin* f, int argc, sqlite3_value** argv,
              Result result) {
        if (m_entries.empty()) m_entries.resize(kSlots);  // only threads that use them
        Entry& e = m_entries[key.hash % kSlots];
        e.run = m_run;
        e.function = f;
        e.argc = argc;
        for (int i = 0; i < argc; ++i) e.args[std::size_t(i)].take(argv[i]);
        e.result = std::move(result);
    }
    void forget() { ++m_run; }

private:
    static constexpr std::size_t kSlots = 1021;
    struct Arg {
        int type = SQLITE_NULL;
        unsigned int subtype = 0;
        sqlite3_int64 integer = 0;
        double real = 0;
        std::string text;
        void take(sqlite3_value* v) {
            type = sqlite3_value_type(v);
            subtype = sqlite3_value_subtype(v);
            if (type == SQLITE_INTEGER) integer = sqlite3_value_int64(v);
            if (type == SQLITE_FLOAT) real = sqlite3_value_double(v);
            if (type == SQLITE_TEXT)
                text.assign(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                            std::size_t(sqlite3_value_bytes(v)));
        }
        bool sameAs(sqlite3_value* v) const {
            if (sqlite3_value_type(v) != type || sqlite3_value_subtype(v) != subtype)
                return false;
            switch (type) {
            case SQLITE_INTEGER: return sqlite3_value_int64(v) == integer;
            case SQLITE_FLOAT: {  // the same bits: 0 and -0 may format apart
                const double d = sqlite3_value_double(v);
                return std::memcmp(&d, &real, sizeof d) == 0;
            }
            case SQLITE_TEXT:
                return std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                        std::size_t(sqlite3_value_bytes(v))) == text;
            default: return true;
            }
        }
    };
    struct Entry {
        std::uint64_t run = 0;
        const vb::Builtin* function = nullptr;
        int argc = 0;
        std::array<Arg, kMaxArgs> args;
        Result result;
    };
    std::uint64_t m_run = 1;
    std::vector<Entry> m_entries;
};

thread_local RememberedCalls t_remembered;

void setError(sqlite3_context* ctx, const ordivo::Error& e) {
    t_lastError = LastError{sqlite3_context_db_handle(ctx), e.what(),
                            FunctionError{e.number(), QString::fromStdString(e.what())}};
    sqlite3_result_error(ctx, e.what(), -1);
}

template <typename F>
void guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const ordivo::Error& e) { setError(ctx, e); } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

vb::Variant callBuiltin(const vb::Builtin* builtin, int argc, sqlite3_value** argv) {
    if (argc < builtin->minArgs || argc > builtin->maxArgs)
        throw vb::Error(450, "Numero di argomenti errato o assegnazione di proprietà non valida");
    std::vector<vb::Variant> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(toVariant(argv[i]));
    return builtin->call(args);
}

void callBuiltinFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* builtin = static_cast<const vb::Builtin*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { setResult(ctx, callBuiltin(builtin, argc, argv)); });
}

// A deterministic function: the same arguments within one statement run give the kept result.
void callRememberedFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* builtin = static_cast<const vb::Builtin*>(sqlite3_user_data(ctx));
    const RememberedCalls::Key key = t_remembered.keyOf(builtin, argc, argv);
    if (key.kept)
        if (const Result* r = t_remembered.find(key, builtin, argc, argv)) {
            setResult(ctx, *r);
            return;
        }
    guarded(ctx, [&] {
        Result r = resultOf(callBuiltin(builtin, argc, argv));
        setResult(ctx, r);
        if (key.kept && r.text.size() <= RememberedCalls::kMaxText)
            t_remembered.keep(key, builtin, argc, argv, std::move(r));
    });
}

// Val over a text read straight from its bytes: a search calls it on every row it passes, and
// reading the number costs less than the generic call or looking up a kept result. Other
// arguments (Null, numbers, dates) go the generic way.
void valFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        callRememberedFunction(ctx, argc, argv);
        return;
    }
    guarded(ctx, [&] {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
        sqlite3_result_double(ctx, vb::ValUtf8(std::string_view(text, size)));
    });
}

// CDbl and CSng of a stored number: the number, or the float nearest it, without the generic
// call. A type change converts every row of a table through one of them. Other arguments
// (Null, texts, dates, a number past a float) go the generic way.
template <bool Single>
void numberFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_FLOAT &&
        sqlite3_value_subtype(argv[0]) == 0) {
        const double v = sqlite3_value_double(argv[0]);
        if (!Single) {
            sqlite3_result_double(ctx, v);
            return;
        }
        if (std::fabs(v) <= std::numeric_limits<float>::max()) {
            sqlite3_result_double(ctx, static_cast<double>(static_cast<float>(v)));
            return;
        }
    }
    callRememberedFunction(ctx, argc, argv);
}

// Format of a whole number in digits only ("000000"): the zero-padded number, written from
// its bytes. A list ordered by a document number keyed so calls it on every row it sorts or
// passes; other values and formats go the generic way.
void formatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc == 2 && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
        sqlite3_value_subtype(argv[0]) != kDateSubtype) {
        const int type = sqlite3_value_type(argv[0]);
        const auto* format = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        const int width = sqlite3_value_bytes(argv[1]);
        bool zeros = width > 0 && width <= 64;
        for (int i = 0; zeros && i < width; ++i) zeros = format[i] == '0';
        const double v = type == SQLITE_INTEGER ? double(sqlite3_value_int64(argv[0]))
                         : type == SQLITE_FLOAT ? sqlite3_value_double(argv[0])
                                                : -1;
        if (zeros && v >= 0 && v < 1e15 && !std::signbit(v) && v == std::floor(v)) {
            char digits[80];
            const int n = std::snprintf(digits, sizeof digits, "%0*lld", width,
                                        static_cast<long long>(v));
            sqlite3_result_text(ctx, digits, n, SQLITE_TRANSIENT);
            return;
        }
    }
    callRememberedFunction(ctx, argc, argv);
}

// '&' over any number of operands: Null only when every operand is Null. Texts and Nulls only
// are joined from their bytes.
void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    bool texts = true, any = false;
    for (int i = 0; texts && i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        texts = type == SQLITE_TEXT || type == SQLITE_NULL;
        any = any || type == SQLITE_TEXT;
    }
    if (texts && any) {
        std::string joined;
        for (int i = 0; i < argc; ++i)
            if (sqlite3_value_type(argv[i]) == SQLITE_TEXT)
                joined.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                              std::size_t(sqlite3_value_bytes(argv[i])));
        sqlite3_result_text(ctx, joined.data(), int(joined.size()), SQLITE_TRANSIENT);
        return;
    }
    guarded(ctx, [&] {
        vb::Variant acc = vb::Variant::null();
        for (int i = 0; i < argc; ++i) acc = vb::concat(acc, toVariant(argv[i]));
        setResult(ctx, acc);
    });
}

template <vb::Variant (*Op)(const vb::Variant&, const vb::Variant&)>
void binaryFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] { setResult(ctx, Op(toVariant(argv[0]), toVariant(argv[1]))); });
}

// Whether t from ti matches p from pi; '*' tries every split.
template <typename Text>
bool matchAt(const Text& t, qsizetype ti, QStringView p, qsizetype pi) {
    while (pi < p.size()) {
        const QChar c = p[pi];
        if (c == u'*') {
            while (pi < p.size() && p[pi] == u'*') ++pi;
            if (pi == p.size()) return true;
            // A plain character next: only the places holding it can start the rest.
            const QChar next = p[pi];
            const bool plain = next != u'?' && next != u'#' && next != u'[';
            for (qsizetype k = ti; k <= t.size(); ++k) {
                if (plain && (k = t.indexOf(next, k)) < 0) return false;
                if (matchAt(t, k, p, pi)) return true;
            }
            return false;
        }
        if (ti >= t.size()) return false;
        if (c == u'?') {
        } else if (c == u'#') {
            if (!t[ti].isDigit()) return false;
        } else if (c == u'[') {
            const qsizetype close = p.indexOf(u']', pi + 1);
            if (close < 0) return false;  // the caller reports a bad pattern
            qsizetype k = pi + 1;
            const bool negate = k < close && p[k] == u'!';
            if (negate) ++k;
            bool in = false;
            for (; k < close; ++k) {
                if (k + 2 < close && p[k + 1] == u'-') {
                    in = in || (t[ti] >= p[k] && t[ti] <= p[k + 2]);
                    k += 2;
                } else {
                    in = in || t[ti] == p[k];
                }
            }
            if (in == negate) return false;
            pi = close;
        } else if (t[ti] != c) {
            return false;
        }
        ++ti;
        ++pi;
    }
    return ti == t.size();
}

// The folded pattern stays with the statement while its argument does not change, and text
// of ASCII only is folded without building strings: the search of a long list calls this once
// per row it passes.
struct FoldedPattern {
    QString text;
};

void deleteFoldedPattern(void* p) { delete static_cast<FoldedPattern*>(p); }

// ASCII text read as its upper case, without a copy.
struct AsciiUpper {
    const unsigned char* bytes;
    qsizetype n;
    qsizetype size() const { return n; }
    static char16_t upper(unsigned char c) {
        return static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    }
    QChar operator[](qsizetype i) const { return QChar(upper(bytes[i])); }
    qsizetype indexOf(QChar c, qsizetype from) const {
        if (c.unicode() >= 0x80 || from >= n) return -1;
        if (c.unicode() < 'A' || c.unicode() > 'Z') {  // one byte stands for it
            const void* at = std::memchr(bytes + from, c.unicode(), size_t(n - from));
            return at ? static_cast<const unsigned char*>(at) - bytes : -1;
        }
        for (qsizetype i = from; i < n; ++i)
            if (upper(bytes[i]) == c.unicode()) return i;
        return -1;
    }
};

bool onlyAscii(const unsigned char* text, int bytes) {
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < bytes; ++i)
        if (text[i] >= 0x80) return false;
    return true;
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        auto* kept = static_cast<FoldedPattern*>(sqlite3_get_auxdata(ctx, 1));
        std::unique_ptr<FoldedPattern> made;
        if (!kept) {
            const vb::Variant pattern = toVariant(argv[1]);
            made = std::make_unique<FoldedPattern>(
                FoldedPattern{vb::UCase(pattern.isString() ? pattern.text() : vb::CStr(pattern))});
            kept = made.get();
        }
        bool matches = false;
        const auto* bytes = sqlite3_value_type(argv[0]) == SQLITE_TEXT
                                ? static_cast<const unsigned char*>(sqlite3_value_text(argv[0]))
                                : nullptr;
        const int size = bytes ? sqlite3_value_bytes(argv[0]) : 0;
        if (bytes && onlyAscii(bytes, size)) {
            matches = matchAt(AsciiUpper{bytes, size}, 0, QStringView(kept->text), 0);
        } else {
            const vb::Variant text = toVariant(argv[0]);
            const QString folded = vb::UCase(text.isString() ? text.text() : vb::CStr(text));
            matches = matchAt(QStringView(folded), 0, QStringView(kept->text), 0);
        }
        sqlite3_result_int(ctx, matches ? 1 : 0);
        if (made) sqlite3_set_auxdata(ctx, 1, made.release(), deleteFoldedPattern);
    });
}

// First and Last: the value of the first and of the last row the group met.
struct PickState {
    bool seen = false;
    vb::Variant value;
};

template <bool Last>
void pickStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto** slot = static_cast<PickState**>(sqlite3_aggregate_context(ctx, sizeof(PickState*)));
    if (!slot) return;
    if (!*slot) *slot = new PickState;
    if (!(*slot)->seen || Last) {
        (*slot)->value = toVariant(argv[0]);
        (*slot)->seen = true;
    }
}

void pickFinal(sqlite3_context* ctx) {
    auto** slot = static_cast<PickState**>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !*slot) {
        sqlite3_result_null(ctx);
        return;
    }
    setResult(ctx, (*slot)->value);
    delete *slot;
}

// StDev, StDevP, Var, VarP over the non-Null values (Welford's running mean).
struct SpreadState {
    sqlite3_int64 n = 0;
    double mean = 0;
    double m2 = 0;
};

void spreadStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* s = static_cast<SpreadState*>(sqlite3_aggregate_context(ctx, sizeof(SpreadState)));
    if (!s) return;
    const double x = sqlite3_value_double(argv[0]);
    ++s->n;
    const double d = x - s->mean;
    s->mean += d / static_cast<double>(s->n);
    s->m2 += d * (x - s->mean);
}

template <bool Population, bool Root>
void spreadFinal(sqlite3_context* ctx) {
    auto* s = static_cast<SpreadState*>(sqlite3_aggregate_context(ctx, 0));
    const sqlite3_int64 n = s ? s->n : 0;
    const sqlite3_int64 div = Population ? n : n - 1;
    if (div < 1) {
        sqlite3_result_null(ctx);  // too few values, as the legacy engine
        return;
    }
    const double v = s->m2 / static_cast<double>(div);
    sqlite3_result_double(ctx, Root ? std::sqrt(v) : v);
}

// jet_date(x): x marked as a date for the function it is passed to.
void dateFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    sqlite3_result_subtype(ctx, kDateSubtype);
}

bool volatileName(const char* name) {
    static constexpr const char* kVolatile[] = {"Date", "Now", "Time", "Timer", "Rnd"};
    for (const char* v : kVolatile)
        if (qstricmp(name, v) == 0) return true;
    return false;
}

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct BuiltinFunction {
    QByteArray name;
    const vb::Builtin* builtin;
    bool isVolatile;
    SqlFunction call;
};

// The language's functions under their names in statements, worked out once: every connection
// registers them all as it opens.
const std::vector<BuiltinFunction>& builtinFunctions() {
    static const std::vector<BuiltinFunction> functions = [] {
        std::vector<BuiltinFunction> out;
        for (const vb::Builtin& b : vb::builtins()) {
            QByteArray name = QByteArray("jet_") + QByteArray(b.name).toLower();
            if (name.endsWith('$')) continue;  // the $ forms are translated to the plain ones
            const bool isVolatile = volatileName(b.name);
            const SqlFunction call = name == "jet_val"      ? valFunction
                                     : name == "jet_format" ? formatFunction
                                     : name == "jet_cdbl"   ? numberFunction<false>
                                     : name == "jet_csng"   ? numberFunction<true>
                                     : isVolatile           ? callBuiltinFunction
                                                            : callRememberedFunction;
            out.push_back({std::move(name), &b, isVolatile, call});
        }
        return out;
    }();
    return functions;
}

}  // namespace

bool jetLike(const QString& text, const QString& pattern) {
    const QString t = vb::UCase(text);
    const QString p = vb::UCase(pattern);
    return matchAt(QStringView(t), 0, QStringView(p), 0);
}

void beginStatementRun() { t_remembered.forget(); }

std::optional<FunctionError> takeFunctionError(sqlite3* connection) {
    // an error left by an earlier statement must not be taken for this one's
    std::optional<LastError> last;
    last.swap(t_lastError);
    if (!last || last->connection != connection || last->text != sqlite3_errmsg(connection))
        return std::nullopt;
    return last->error;
}

int registerJetFunctions(sqlite3* db) {
#ifdef SQLITE_RESULT_SUBTYPE
    const int subtypes = SQLITE_SUBTYPE | SQLITE_RESULT_SUBTYPE;
#else
    const int subtypes = SQLITE_SUBTYPE;
#endif
    const int utf8 = SQLITE_UTF8 | subtypes;
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | subtypes;
    int rc = SQLITE_OK;
    auto check = [&rc](int r) {
        if (rc == SQLITE_OK) rc = r;
    };
    for (const BuiltinFunction& f : builtinFunctions())
        check(sqlite3_create_function_v2(db, f.name.constData(), -1,
                                         f.isVolatile ? utf8 : pure,
                                         const_cast<vb::Builtin*>(f.builtin), f.call, nullptr,
                                         nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_date", 1, pure, nullptr, dateFunction, nullptr,
                                     nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_concat", -1, pure, nullptr, concatFunction, nullptr,
                                     nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_add", 2, pure, nullptr, binaryFunction<vb::add>,
                                     nullptr, nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_intdiv", 2, pure, nullptr,
                                     binaryFunction<vb::intDivide>, nullptr, nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_mod", 2, pure, nullptr, binaryFunction<vb::modulo>,
                                     nullptr, nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_pow", 2, pure, nullptr, binaryFunction<vb::power>,
                                     nullptr, nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_like", 2, pure, nullptr, likeFunction, nullptr,
                                     nullptr, nullptr));
    check(sqlite3_create_function_v2(db, "jet_first", 1, utf8, nullptr, nullptr, pickStep<false>,
                                     pickFinal, nullptr));
    check(sqlite3_create_function_v2(db, "jet_last", 1, utf8, nullptr, nullptr, pickStep<true>,
                                     pickFinal, nullptr));
    check(sqlite3_create_function_v2(db, "jet_stdev", 1, pure, nullptr, nullptr, spreadStep,
                                     spreadFinal<false, true>, nullptr));
    check(sqlite3_create_function_v2(db, "jet_stdevp", 1, pure, nullptr, nullptr, spreadStep,
                                     spreadFinal<true, true>, nullptr));
    check(sqlite3_create_function_v2(db, "jet_var", 1, pure, nullptr, nullptr, spreadStep,
                                     spreadFinal<false, false>, nullptr));
    check(sqlite3_create_function_v2(db, "jet_varp", 1, pure, nullptr, nullptr, spreadStep,
                                     spreadFinal<true, false>, nullptr));
    return rc;
}

}  // namespace ordivo::db::internal::sql
