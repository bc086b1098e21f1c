-- The run time's functions for SQL on a server archive: the same names and results as the
-- functions the embedded archive registers, written in PL/pgSQL so any server can hold them.
-- Errors carry the run time's number: SQLSTATE 'JT' + three digits, message 'vb:<n>:<text>'.
-- Helpers are named jetrt_*; every public function is jet_<run-time name>.

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'jet_date'
                   AND typnamespace = current_schema()::regnamespace) THEN
        CREATE DOMAIN jet_date AS double precision;
    END IF;
END
$$;

CREATE COLLATION IF NOT EXISTS ordivo_nocase
    (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

-- Errors ------------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION jetrt_raise(n integer) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    descr text := CASE n
        WHEN 5 THEN 'Chiamata di routine o argomento non validi'
        WHEN 6 THEN 'Overflow'
        WHEN 11 THEN 'Divisione per zero'
        WHEN 13 THEN 'Tipo non corrispondente'
        WHEN 14 THEN 'Spazio stringa esaurito'
        WHEN 94 THEN 'Uso non valido di Null'
        WHEN 450 THEN 'Numero di argomenti errato o assegnazione di proprietà non valida'
        ELSE 'Errore ' || n END;
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'JT' || lpad(n::text, 3, '0'),
                          MESSAGE = 'vb:' || n || ':' || descr;
END
$$;

-- Numbers from text -------------------------------------------------------------------------

-- "&H1F", "&O17", "&17" after the sign: 16-bit when it fits four hex (six octal) digits.
CREATE OR REPLACE FUNCTION jetrt_radix(body text, negative boolean) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    radix integer := 8;
    v bigint := 0;
    d integer;
    c text;
BEGIN
    IF lower(left(body, 1)) = 'h' THEN
        radix := 16; body := substr(body, 2);
    ELSIF lower(left(body, 1)) = 'o' THEN
        body := substr(body, 2);
    END IF;
    IF body = '' THEN RETURN NULL; END IF;
    FOREACH c IN ARRAY regexp_split_to_array(body, '') LOOP
        d := strpos('0123456789abcdef', lower(c)) - 1;
        IF d < 0 OR d >= radix THEN RETURN NULL; END IF;
        v := v * radix + d;
        IF v > 4294967295 THEN RETURN NULL; END IF;
    END LOOP;
    IF v <= 65535 AND length(body) <= (CASE WHEN radix = 16 THEN 4 ELSE 6 END) THEN
        IF v >= 32768 THEN v := v - 65536; END IF;
    ELSIF v >= 2147483648 THEN
        v := v - 4294967296;
    END IF;
    RETURN CASE WHEN negative THEN -v ELSE v END;
END
$$;

-- Italian number text (comma decimals, thousands dots, exponent) as an exact decimal string
-- "[-]digits[.digits]e<exp>"; NULL when the text is not a number.
CREATE OR REPLACE FUNCTION jetrt_number_parts(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    s text := btrim(t, E' \t');
    m text[];
BEGIN
    m := regexp_match(s COLLATE "C",
        '^([-+]?)([0-9]+(?:\.(?=[0-9])[0-9]*)*)?(?:,([0-9]*))?(?:[eEdD]([-+]?)([0-9]+))?$');
    IF m IS NULL THEN RETURN NULL; END IF;
    IF coalesce(m[2], '') = '' AND coalesce(m[3], '') = '' THEN RETURN NULL; END IF;
    RETURN m[1] || coalesce(replace(m[2], '.', ''), '') || '.' || coalesce(m[3], '') || '0e'
           || CASE WHEN m[4] = '-' THEN '-' ELSE '' END
           || least(coalesce(ltrim(m[5], '0'), '0')::numeric, 9999)::text;
END
$$;

-- The number a text reads as, as CDbl reads it; NULL when it does not read as one; infinity
-- beyond the double's range.
CREATE OR REPLACE FUNCTION jetrt_num(t text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    s text := btrim(t, E' \t');
    parts text;
    m text[];
    mantissa numeric;
    e integer;
    magnitude integer;
BEGIN
    m := regexp_match(s COLLATE "C", '^([-+]?)&(.*)$');
    IF m IS NOT NULL THEN
        RETURN jetrt_radix(m[2], m[1] = '-');
    END IF;
    parts := jetrt_number_parts(s);
    IF parts IS NULL THEN RETURN NULL; END IF;
    mantissa := split_part(parts, 'e', 1)::numeric;
    e := split_part(parts, 'e', 2)::integer;
    IF mantissa = 0 THEN RETURN 0; END IF;
    magnitude := length(trunc(abs(mantissa))::text) + e;
    IF trunc(abs(mantissa)) = 0 THEN
        magnitude := e - (length(substring(abs(mantissa)::text from '\.(0*)')) );
    END IF;
    IF magnitude > 310 THEN
        RETURN CASE WHEN mantissa < 0 THEN '-Infinity'::float8 ELSE 'Infinity'::float8 END;
    END IF;
    IF magnitude < -330 THEN RETURN 0; END IF;
    RETURN (split_part(parts, 'e', 1) || 'e' || e)::float8;
END
$$;

-- CDbl of a text: 13 when it is not a number, 6 beyond the range.
CREATE OR REPLACE FUNCTION jetrt_dbl(t text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v double precision;
BEGIN
    IF t IS NULL THEN PERFORM jetrt_raise(94); END IF;
    v := jetrt_num(t);
    IF v IS NULL THEN PERFORM jetrt_raise(13); END IF;
    IF v IN ('Infinity', '-Infinity') THEN PERFORM jetrt_raise(6); END IF;
    RETURN v;
END
$$;

-- An exact power of ten (the server's power() rounds negative exponents to its own scale).
CREATE OR REPLACE FUNCTION jetrt_pow10(e integer) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT ('1e' || e)::numeric $$;

-- Half to even on a decimal.
CREATE OR REPLACE FUNCTION jetrt_round_even(v numeric, decimals integer) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    t numeric := trunc(v, decimals);
    unit numeric := jetrt_pow10(-decimals);
BEGIN
    IF abs(v - t) * 2 = unit THEN
        IF mod(abs(trunc(t / unit)), 2) = 0 THEN RETURN t; END IF;
        RETURN t + sign(v) * unit;
    END IF;
    RETURN round(v, decimals);
END
$$;

-- Whole-number conversion: half to even into [low, high], else 6.
CREATE OR REPLACE FUNCTION jetrt_whole(v double precision, low bigint, high bigint)
RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    r double precision;
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    r := round(v);  -- rint: half to even
    IF NOT (r >= low AND r <= high) THEN PERFORM jetrt_raise(6); END IF;
    RETURN r::bigint;
END
$$;

-- Number text ---------------------------------------------------------------------------------

-- A decimal as CStr writes it with the given significant digits: Italian comma, scientific
-- from 10^significant up and below 10^-4.
CREATE OR REPLACE FUNCTION jetrt_decimal_text(v numeric, significant integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    a numeric := trim_scale(abs(v));
    body text;
    e integer;
    digits text;
BEGIN
    IF a = 0 THEN RETURN '0'; END IF;
    IF a >= 1 THEN
        e := length(trunc(a)::text) - 1;
    ELSE
        e := -(length(substring(a::text from '\.(0*)')) + 1);
    END IF;
    IF e >= significant OR e < -4 THEN
        digits := rtrim(replace(ltrim(replace(a::text, '.', ''), '0'), '.', ''), '0');
        body := left(digits, 1);
        IF length(digits) > 1 THEN body := body || ',' || substr(digits, 2); END IF;
        body := body || 'E' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, greatest(2, length(abs(e)::text)), '0');
    ELSE
        body := replace(a::text, '.', ',');
    END IF;
    RETURN CASE WHEN v < 0 THEN '-' || body ELSE body END;
END
$$;

-- A double's decimal value at 15 significant digits (the digits it prints as).
CREATE OR REPLACE FUNCTION jetrt_decimal(v double precision) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT v::numeric $$;

-- A decimal at the given significant digits, half to even.
CREATE OR REPLACE FUNCTION jetrt_significant(v numeric, significant integer) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    a numeric := trim_scale(abs(v));
    e integer;
BEGIN
    IF a = 0 THEN RETURN 0; END IF;
    IF a >= 1 THEN
        e := length(trunc(a)::text) - 1;
    ELSE
        e := -(length(substring(a::text from '\.(0*)')) + 1);
    END IF;
    RETURN trim_scale(round(v, significant - 1 - e));
END
$$;

CREATE OR REPLACE FUNCTION jetrt_numtext(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT jetrt_decimal_text(v::numeric, 15) $$;

-- Date serials ----------------------------------------------------------------------------------

-- Error 6 outside 1/1/100 - 31/12/9999.
CREATE OR REPLACE FUNCTION jetrt_checked(s double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF s IS NULL THEN PERFORM jetrt_raise(94); END IF;
    IF NOT (s >= -657434.0 AND s < 2958465.99998843 + 1.0 / 86400) THEN
        PERFORM jetrt_raise(6);
    END IF;
    RETURN s;
END
$$;

-- Error 5 outside the range, as the date functions report it.
CREATE OR REPLACE FUNCTION jetrt_in_range(s double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    IF s < -657434.0 OR s >= 2958465.99998843 + 1.0 / 86400 THEN PERFORM jetrt_raise(5); END IF;
    RETURN s;
END
$$;

-- Seconds since 30/12/1899 on a straight line (the negative-day form undone).
CREATE OR REPLACE FUNCTION jetrt_secs(s double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT trunc(s)::bigint * 86400 + floor(abs(s - trunc(s)) * 86400 + 0.5)::bigint
$$;

CREATE OR REPLACE FUNCTION jetrt_serial(secs bigint) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN floor(secs / 86400.0) >= 0
                THEN floor(secs / 86400.0)::float8 + mod(mod(secs, 86400) + 86400, 86400) / 86400.0::float8
                ELSE floor(secs / 86400.0)::float8 - mod(mod(secs, 86400) + 86400, 86400) / 86400.0::float8 END
$$;

-- Calendar date and second of the day of a checked serial.
CREATE OR REPLACE FUNCTION jetrt_day(s double precision) RETURNS date
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT date '1899-12-30' + floor(jetrt_secs(jetrt_checked(s)) / 86400.0)::integer
$$;

CREATE OR REPLACE FUNCTION jetrt_sod(s double precision) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT mod(mod(jetrt_secs(jetrt_checked(s)), 86400) + 86400, 86400)::integer
$$;

CREATE OR REPLACE FUNCTION jetrt_serial_of(d date, sod bigint) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT jetrt_serial((d - date '1899-12-30')::bigint * 86400 + sod)
$$;

-- A serial as CStr writes it: "dd/mm/yyyy", "hh:mm:ss" or both.
CREATE OR REPLACE FUNCTION jetrt_datetext(s double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    d date := jetrt_day(s);
    t integer := jetrt_sod(s);
    clock text := lpad((t / 3600)::text, 2, '0') || ':' || lpad((t / 60 % 60)::text, 2, '0')
                  || ':' || lpad((t % 60)::text, 2, '0');
    day text := lpad(extract(day FROM d)::text, 2, '0') || '/'
                || lpad(extract(month FROM d)::text, 2, '0') || '/'
                || lpad(extract(year FROM d)::text, 4, '0');
BEGIN
    IF d = date '1899-12-30' THEN RETURN clock; END IF;
    IF t = 0 THEN RETURN day; END IF;
    RETURN day || ' ' || clock;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_month_name(m integer, abbreviate boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    name text;
BEGIN
    IF m IS NULL OR m < 1 OR m > 12 THEN PERFORM jetrt_raise(5); END IF;
    name := (ARRAY['gennaio', 'febbraio', 'marzo', 'aprile', 'maggio', 'giugno', 'luglio',
                   'agosto', 'settembre', 'ottobre', 'novembre', 'dicembre'])[m];
    RETURN CASE WHEN abbreviate THEN left(name, 3) ELSE name END;
END
$$;

-- The first day of the week: 0 is the Italian Monday; others 1-7 or error 5.
CREATE OR REPLACE FUNCTION jetrt_first_day(f integer) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    IF f = 0 THEN RETURN 2; END IF;
    IF f < 1 OR f > 7 THEN PERFORM jetrt_raise(5); END IF;
    RETURN f;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_weekday_name(w integer, abbreviate boolean, first integer)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    name text;
BEGIN
    IF w IS NULL OR w < 1 OR w > 7 THEN PERFORM jetrt_raise(5); END IF;
    name := (ARRAY['domenica', 'lunedì', 'martedì', 'mercoledì', 'giovedì', 'venerdì',
                   'sabato'])[(w - 1 + jetrt_first_day(first) - 1) % 7 + 1];
    RETURN CASE WHEN abbreviate THEN left(name, 3) ELSE name END;
END
$$;

-- Day number since 30/12/1899 of a date.
CREATE OR REPLACE FUNCTION jetrt_dn(d date) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT d - date '1899-12-30' $$;

-- Weekday of a day number, 1 = the given first day.
CREATE OR REPLACE FUNCTION jetrt_weekday(dn integer, first integer) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT mod(mod(dn - jetrt_first_day(first), 7) + 7, 7) + 1 $$;

CREATE OR REPLACE FUNCTION jetrt_week_start(dn integer, first integer) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT dn - mod(mod(dn - first, 7) + 7, 7) $$;

CREATE OR REPLACE FUNCTION jetrt_first_week_start(y integer, first integer, fwoy integer)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    jan1 integer := jetrt_dn(make_date(y, 1, 1));
    start integer := jetrt_week_start(jan1, first);
BEGIN
    IF fwoy = 1 THEN RETURN start; END IF;
    IF fwoy IN (0, 2) THEN
        RETURN start + (CASE WHEN jan1 - start <= 3 THEN 0 ELSE 7 END);
    END IF;
    IF fwoy = 3 THEN RETURN start + (CASE WHEN start = jan1 THEN 0 ELSE 7 END); END IF;
    PERFORM jetrt_raise(5);
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_week_of_year(d date, first integer, fwoy integer)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    dn integer := jetrt_dn(d);
    y integer := extract(year FROM d);
    start integer := jetrt_first_week_start(y, first, fwoy);
BEGIN
    IF dn < start THEN start := jetrt_first_week_start(y - 1, first, fwoy); END IF;
    RETURN floor((dn - start) / 7.0)::integer + 1;
END
$$;

-- Interval names of DateAdd, DateDiff and DatePart; error 5 for others.
CREATE OR REPLACE FUNCTION jetrt_unit(interval_name text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    u text := lower(interval_name COLLATE "C");
BEGIN
    IF interval_name IS NULL THEN PERFORM jetrt_raise(94); END IF;
    IF u IN ('yyyy', 'q', 'm', 'y', 'd', 'w', 'ww', 'h', 'n', 's') THEN RETURN u; END IF;
    PERFORM jetrt_raise(5);
    RETURN NULL;
END
$$;

-- Dates from text: day/month/year (month/day when that cannot be a date), two-digit years
-- 30-99 as 19xx, Italian and English month names, day names skipped, an optional time.
CREATE OR REPLACE FUNCTION jetrt_valid_date(y integer, m integer, d integer) RETURNS date
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    IF y < 100 OR y > 9999 OR m < 1 OR m > 12 OR d < 1 THEN RETURN NULL; END IF;
    IF d > extract(day FROM (make_date(y, m, 1) + interval '1 month' - interval '1 day')) THEN
        RETURN NULL;
    END IF;
    RETURN make_date(y, m, d);
END
$$;

CREATE OR REPLACE FUNCTION jetrt_full_year(v integer, digits integer) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN digits <= 2 THEN v + CASE WHEN v < 30 THEN 2000 ELSE 1900 END ELSE v END
$$;

CREATE OR REPLACE FUNCTION jetrt_month_of_word(w text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    it text[] := ARRAY['gennaio', 'febbraio', 'marzo', 'aprile', 'maggio', 'giugno', 'luglio',
                       'agosto', 'settembre', 'ottobre', 'novembre', 'dicembre'];
    en text[] := ARRAY['january', 'february', 'march', 'april', 'may', 'june', 'july',
                       'august', 'september', 'october', 'november', 'december'];
BEGIN
    FOR m IN 1..12 LOOP
        IF w IN (it[m], left(it[m], 3), en[m], left(en[m], 3)) THEN RETURN m; END IF;
    END LOOP;
    RETURN 0;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_is_weekday_word(w text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    day text;
BEGIN
    FOREACH day IN ARRAY ARRAY['domenica', 'lunedì', 'martedì', 'mercoledì', 'giovedì',
                               'venerdì', 'sabato', 'sunday', 'monday', 'tuesday',
                               'wednesday', 'thursday', 'friday', 'saturday'] LOOP
        IF w = day OR (length(w) = 3 AND w <> 'mar' AND left(day, 3) = w) THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_parse_date(t text) RETURNS double precision
LANGUAGE plpgsql STABLE STRICT AS $$
DECLARE
    kinds text[] := '{}';   -- 'N' number, 'W' word, ':' colon
    vals integer[] := '{}';
    lens integer[] := '{}';
    words text[] := '{}';
    i integer := 1;
    n integer := length(t);
    c text;
    j integer;
    h integer; mi integer; se integer := 0;
    has_time boolean := false;
    k integer;
    e integer;
    nums integer[] := '{}';
    ndig integer[] := '{}';
    month integer := 0;
    this_year integer := extract(year FROM current_date);
    d date;
    first_is_year boolean;
    sod integer := 0;
BEGIN
    WHILE i <= n LOOP
        c := substr(t, i, 1);
        IF c COLLATE "C" ~ '[0-9]' THEN
            j := i;
            WHILE j <= n AND substr(t, j, 1) COLLATE "C" ~ '[0-9]' LOOP j := j + 1; END LOOP;
            IF j - i > 5 THEN RETURN NULL; END IF;
            kinds := kinds || 'N'::text; vals := vals || substr(t, i, j - i)::integer;
            lens := lens || (j - i); words := words || ''::text;
            i := j;
        ELSIF c COLLATE "und-x-icu" ~ '^[[:alpha:]]$' THEN
            j := i;
            WHILE j <= n AND substr(t, j, 1) COLLATE "und-x-icu" ~ '^[[:alpha:]]$' LOOP j := j + 1; END LOOP;
            kinds := kinds || 'W'::text; vals := vals || 0; lens := lens || 0;
            words := words || lower(substr(t, i, j - i) COLLATE "und-x-icu");
            i := j;
        ELSIF c = ':' THEN
            kinds := kinds || ':'::text; vals := vals || 0; lens := lens || 0; words := words || ''::text;
            i := i + 1;
        ELSIF c IN (' ', '/', '-', '.', E'\t') THEN
            i := i + 1;
        ELSIF c = ',' AND substr(t, i + 1, 1) = ' ' THEN
            i := i + 1;
        ELSE
            RETURN NULL;
        END IF;
    END LOOP;
    IF coalesce(array_length(kinds, 1), 0) = 0 THEN RETURN NULL; END IF;
    -- the time "h:mm[:ss] [am|pm]"
    FOR k IN 1..coalesce(array_length(kinds, 1), 0) - 2 LOOP
        IF kinds[k] = 'N' AND kinds[k + 1] = ':' AND kinds[k + 2] = 'N' THEN
            h := vals[k]; mi := vals[k + 2]; e := k + 3;
            IF e + 1 <= array_length(kinds, 1) AND kinds[e] = ':' AND kinds[e + 1] = 'N' THEN
                se := vals[e + 1]; e := e + 2;
            END IF;
            IF e <= array_length(kinds, 1) AND kinds[e] = 'W' AND words[e] IN ('am', 'pm') THEN
                IF h < 1 OR h > 12 THEN RETURN NULL; END IF;
                h := h % 12 + CASE WHEN words[e] = 'pm' THEN 12 ELSE 0 END;
                e := e + 1;
            END IF;
            IF h > 23 OR mi > 59 OR se > 59 THEN RETURN NULL; END IF;
            has_time := true;
            kinds := kinds[1:k - 1] || kinds[e:]; vals := vals[1:k - 1] || vals[e:];
            lens := lens[1:k - 1] || lens[e:]; words := words[1:k - 1] || words[e:];
            EXIT;
        END IF;
    END LOOP;
    FOR k IN 1..coalesce(array_length(kinds, 1), 0) LOOP
        IF kinds[k] = 'N' THEN
            nums := nums || vals[k]; ndig := ndig || lens[k];
        ELSIF kinds[k] = 'W' AND month = 0 AND jetrt_month_of_word(words[k]) <> 0 THEN
            month := jetrt_month_of_word(words[k]);
        ELSIF kinds[k] = 'W' AND jetrt_is_weekday_word(words[k]) THEN
            NULL;
        ELSE
            RETURN NULL;
        END IF;
    END LOOP;
    n := coalesce(array_length(nums, 1), 0);
    IF NOT has_time AND month = 0 AND n IN (5, 6) THEN
        -- the older Italian time separator: "15/03/2023 18.30"
        h := nums[4]; mi := nums[5]; se := CASE WHEN n = 6 THEN nums[6] ELSE 0 END;
        IF h > 23 OR mi > 59 OR se > 59 THEN RETURN NULL; END IF;
        has_time := true;
        nums := nums[1:3]; ndig := ndig[1:3]; n := 3;
    END IF;
    IF has_time THEN sod := h * 3600 + mi * 60 + se; END IF;
    IF n = 0 AND month = 0 THEN
        IF NOT has_time THEN RETURN NULL; END IF;
        RETURN jetrt_serial(sod);
    END IF;
    IF month <> 0 THEN
        IF n = 1 THEN
            d := CASE WHEN ndig[1] > 2 OR nums[1] > 31
                      THEN jetrt_valid_date(jetrt_full_year(nums[1], ndig[1]), month, 1)
                      ELSE jetrt_valid_date(this_year, month, nums[1]) END;
        ELSIF n = 2 THEN
            first_is_year := ndig[1] > 2 OR nums[1] > 31;
            d := CASE WHEN first_is_year
                      THEN jetrt_valid_date(jetrt_full_year(nums[1], ndig[1]), month, nums[2])
                      ELSE jetrt_valid_date(jetrt_full_year(nums[2], ndig[2]), month, nums[1]) END;
        END IF;
    ELSIF n = 3 THEN
        IF ndig[1] > 2 THEN
            d := jetrt_valid_date(nums[1], nums[2], nums[3]);
        ELSE
            d := coalesce(jetrt_valid_date(jetrt_full_year(nums[3], ndig[3]), nums[2], nums[1]),
                          jetrt_valid_date(jetrt_full_year(nums[3], ndig[3]), nums[1], nums[2]));
        END IF;
    ELSIF n = 2 THEN
        IF ndig[2] > 2 OR nums[2] > 31 THEN
            d := jetrt_valid_date(jetrt_full_year(nums[2], ndig[2]), nums[1], 1);
        ELSIF ndig[1] > 2 THEN
            d := jetrt_valid_date(nums[1], nums[2], 1);
        ELSE
            d := coalesce(jetrt_valid_date(this_year, nums[2], nums[1]),
                          jetrt_valid_date(this_year, nums[1], nums[2]));
        END IF;
    END IF;
    IF d IS NULL THEN RETURN NULL; END IF;
    RETURN jetrt_serial_of(d, sod);
END
$$;

-- CDate of a text: 13 when it is not a date.
CREATE OR REPLACE FUNCTION jetrt_date_of_text(t text) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    s double precision;
BEGIN
    IF t IS NULL THEN PERFORM jetrt_raise(94); END IF;
    s := jetrt_parse_date(t);
    IF s IS NULL THEN PERFORM jetrt_raise(13); END IF;
    RETURN s;
END
$$;

-- Overloads ----------------------------------------------------------------------------------

-- Creates jet_<name> once for every combination of the listed argument types (each position a
-- '|'-separated list), with arguments a1..an and the same PL/pgSQL body; 'same' as the result
-- type means the first argument's type. Text arguments are copied into variables of the "C"
-- collation first: the case-blind collation of the archive's text refuses substring searches
-- and regular expressions, and these functions compare by their own rules.
CREATE OR REPLACE FUNCTION jetrt_define(name text, types text[], result text, body text,
                                        volatility text DEFAULT 'IMMUTABLE') RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    combos text[] := ARRAY[''];
    next text[];
    combo text;
    t text;
    pos integer;
    params text;
    locals text;
    sig text[];
BEGIN
    FOR pos IN 1..coalesce(array_length(types, 1), 0) LOOP
        next := '{}';
        FOREACH combo IN ARRAY combos LOOP
            FOREACH t IN ARRAY string_to_array(types[pos], '|') LOOP
                next := next || (CASE WHEN combo = '' THEN t ELSE combo || ',' || t END);
            END LOOP;
        END LOOP;
        combos := next;
    END LOOP;
    FOREACH combo IN ARRAY combos LOOP
        sig := CASE WHEN combo = '' THEN '{}'::text[] ELSE string_to_array(combo, ',') END;
        params := '';
        locals := '';
        FOR pos IN 1..coalesce(array_length(sig, 1), 0) LOOP
            params := params || CASE WHEN pos > 1 THEN ', ' ELSE '' END || 'p' || pos || ' ' || sig[pos];
            locals := locals || 'a' || pos || ' ' || sig[pos]
                      || CASE WHEN sig[pos] = 'text' THEN ' COLLATE "C"' ELSE '' END
                      || ' := p' || pos || '; ';
        END LOOP;
        EXECUTE format('CREATE OR REPLACE FUNCTION jet_%s(%s) RETURNS %s LANGUAGE plpgsql %s AS %L',
                       name, params, CASE WHEN result = 'same' THEN sig[1] ELSE result END,
                       volatility,
                       CASE WHEN locals = '' THEN body
                            ELSE 'DECLARE ' || locals || 'BEGIN ' || body || '; END' END);
    END LOOP;
END
$$;

-- Conversions of one argument, by its type: text, double precision (numbers), jet_date.

CREATE OR REPLACE FUNCTION jetrt_d(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_dbl(v) $$;
CREATE OR REPLACE FUNCTION jetrt_d(v double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    RETURN v;
END
$$;

-- CLng and friends: half to even into [low, high].
CREATE OR REPLACE FUNCTION jetrt_l(v text, low bigint DEFAULT -2147483648,
                                   high bigint DEFAULT 2147483647) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_whole(jetrt_dbl(v), low, high) $$;
CREATE OR REPLACE FUNCTION jetrt_l(v double precision, low bigint DEFAULT -2147483648,
                                   high bigint DEFAULT 2147483647) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_whole(v, low, high) $$;

-- CStr.
CREATE OR REPLACE FUNCTION jetrt_s(v text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    RETURN v;
END
$$;
CREATE OR REPLACE FUNCTION jetrt_s(v double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    RETURN jetrt_numtext(v);
END
$$;
CREATE OR REPLACE FUNCTION jetrt_s(v jet_date) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    RETURN jetrt_datetext(v);
END
$$;

-- CDate as a serial.
CREATE OR REPLACE FUNCTION jetrt_dt(v text) RETURNS double precision
LANGUAGE sql STABLE AS $$ SELECT jetrt_date_of_text(v) $$;
CREATE OR REPLACE FUNCTION jetrt_dt(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_checked(v) $$;
CREATE OR REPLACE FUNCTION jetrt_dt(v jet_date) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    RETURN v;
END
$$;

-- CBool.
CREATE OR REPLACE FUNCTION jetrt_b(v text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := lower(btrim(v, E' \t\n\r\f\v') COLLATE "C");
    n double precision;
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    IF t IN ('true', 'vero') THEN RETURN true; END IF;
    IF t IN ('false', 'falso') THEN RETURN false; END IF;
    n := jetrt_num(t);
    IF n IS NULL THEN PERFORM jetrt_raise(13); END IF;
    RETURN n <> 0;
END
$$;
CREATE OR REPLACE FUNCTION jetrt_b(v double precision) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_d(v) <> 0 $$;
CREATE OR REPLACE FUNCTION jetrt_b(v boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- A condition's truth for IIf: Null is false.
CREATE OR REPLACE FUNCTION jetrt_true(v boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v, false) $$;
CREATE OR REPLACE FUNCTION jetrt_true(v double precision) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(v <> 0, false) $$;
CREATE OR REPLACE FUNCTION jetrt_true(v text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN false ELSE jetrt_b(v) END $$;

CREATE OR REPLACE FUNCTION jetrt_yes(v boolean) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v THEN -1 ELSE 0 END $$;

-- Val: a leading number with a decimal point only; blanks, tabs and line ends skipped.
CREATE OR REPLACE FUNCTION jetrt_val(t text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    s text := translate(t, E' \t\n\r', '');
    m text[];
    v double precision;
BEGIN
    IF left(s, 1) = '&' THEN
        m := regexp_match(s COLLATE "C", '^&([hH][0-9a-fA-F]*|[oO][0-7]*|[0-7]*)');
        RETURN coalesce(jetrt_num('&' || m[1]), 0);
    END IF;
    m := regexp_match(s COLLATE "C", '^([-+]?[0-9]*(?:\.[0-9]*)?)(?:[eEdD]([-+]?[0-9]+))?');
    IF m[1] !~ '[0-9]' THEN RETURN 0; END IF;
    IF (m[1] || coalesce('e' || m[2], ''))::numeric = 0 THEN RETURN 0; END IF;
    v := jetrt_num(replace(m[1], '.', ',') || coalesce('e' || m[2], ''));
    IF v IN ('Infinity', '-Infinity') THEN PERFORM jetrt_raise(6); END IF;
    RETURN v;
END
$$;

-- Single precision: the value a float holds, tiny values to zero; 6 beyond the range.
CREATE OR REPLACE FUNCTION jetrt_single(v double precision) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    IF abs(v) > 3.4028234663852886e38 THEN PERFORM jetrt_raise(6); END IF;
    IF abs(v) < 7.006492321624086e-46 THEN RETURN 0 * sign(v); END IF;
    RETURN v::real::double precision;
END
$$;

-- CCur: four decimals, half to even, on the digits the value prints as.
CREATE OR REPLACE FUNCTION jetrt_currency(v numeric) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    r numeric := jetrt_round_even(v, 4);
BEGIN
    IF abs(r) > 922337203685477.5807 THEN PERFORM jetrt_raise(6); END IF;
    RETURN r::double precision;
END
$$;

-- Rounding on the 15 digits a double prints as, half to even.
CREATE OR REPLACE FUNCTION jetrt_round(v double precision, decimals bigint)
RETURNS double precision LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN v = 0 THEN v ELSE jetrt_round_even(v::numeric, decimals::integer)::float8 END
$$;

-- Text helpers ---------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION jetrt_require(condition boolean) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF NOT coalesce(condition, false) THEN PERFORM jetrt_raise(5); END IF;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_space_check(length bigint) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF length < 0 OR length > 64 * 1024 * 1024 THEN PERFORM jetrt_raise(14); END IF;
END
$$;

-- Letter by letter with the simple case mappings, so the length never changes ("ß" stays one
-- letter) and no letter looks at its neighbours (a final sigma is a sigma).
CREATE OR REPLACE FUNCTION jetrt_map_letters(t text, to_upper boolean) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT coalesce(string_agg(CASE
        WHEN length(m) = 1 THEN m
        ELSE c END, '' ORDER BY n), '')
    FROM (SELECT c, n, CASE WHEN to_upper THEN upper(c COLLATE "und-x-icu")
                            ELSE lower(c COLLATE "und-x-icu") END AS m
          FROM regexp_split_to_table(t COLLATE "C", '') WITH ORDINALITY AS l(c, n)) AS letters
$$;

CREATE OR REPLACE FUNCTION jetrt_upper(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN octet_length(t) = length(t) THEN upper(t COLLATE "C")
                ELSE jetrt_map_letters(t, true) END
$$;

CREATE OR REPLACE FUNCTION jetrt_lower(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN octet_length(t) = length(t) THEN lower(t COLLATE "C")
                ELSE jetrt_map_letters(t, false) END
$$;

-- Case-insensitive compare method: 1 is text compare, anything else binary.
CREATE OR REPLACE FUNCTION jetrt_fold(t text, method bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN method = 1 THEN jetrt_lower(t) ELSE t END COLLATE "C"
$$;

CREATE OR REPLACE FUNCTION jetrt_instr(start bigint, t text, what text, method bigint)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    p integer;
BEGIN
    PERFORM jetrt_require(start >= 1);
    IF start > length(t) THEN RETURN 0; END IF;
    IF what = '' THEN RETURN start; END IF;
    p := strpos(substr(jetrt_fold(t, method), start::integer), jetrt_fold(what, method));
    RETURN CASE WHEN p = 0 THEN 0 ELSE p + start::integer - 1 END;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_instrrev(t text, what text, start bigint, method bigint)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    from_at integer;
    hay text;
    needle text;
    p integer;
BEGIN
    PERFORM jetrt_require(start = -1 OR start >= 1);
    IF start > length(t) THEN RETURN 0; END IF;
    from_at := CASE WHEN start = -1 THEN length(t) ELSE start END;
    IF what = '' THEN RETURN from_at; END IF;
    IF length(what) > from_at THEN RETURN 0; END IF;
    hay := reverse(left(jetrt_fold(t, method), from_at));
    needle := reverse(jetrt_fold(what, method));
    p := strpos(hay, needle);
    RETURN CASE WHEN p = 0 THEN 0 ELSE from_at - p - length(what) + 2 END;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_replace(t text, find text, repl text, start bigint,
                                         how_many bigint, method bigint)
RETURNS text LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    rest text;
    folded text;
    needle text;
    result text := '';
    at integer;
    done bigint := 0;
BEGIN
    PERFORM jetrt_require(start >= 1 AND how_many >= -1);
    IF start > length(t) THEN RETURN ''; END IF;
    rest := substr(t, start::integer);
    IF find = '' OR how_many = 0 THEN RETURN rest; END IF;
    folded := jetrt_fold(rest, method);
    needle := jetrt_fold(find, method);
    LOOP
        EXIT WHEN how_many <> -1 AND done >= how_many;
        at := strpos(folded, needle);
        EXIT WHEN at = 0;
        result := result || left(rest, at - 1) || repl;
        rest := substr(rest, at + length(find));
        folded := substr(folded, at + length(find));
        done := done + 1;
    END LOOP;
    result := result || rest;
    PERFORM jetrt_space_check(length(result));
    RETURN result;
END
$$;

-- Windows-1252 both ways (0x80-0x9F; the unassigned codes keep their own values).
CREATE OR REPLACE FUNCTION jetrt_cp1252_high() RETURNS integer[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT ARRAY[8364, 129, 8218, 402, 8222, 8230, 8224, 8225, 710, 8240, 352, 8249, 338, 141,
                 381, 143, 144, 8216, 8217, 8220, 8221, 8226, 8211, 8212, 732, 8482, 353, 8250,
                 339, 157, 382, 376]
$$;

CREATE OR REPLACE FUNCTION jetrt_chr(code bigint) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    PERFORM jetrt_require(code >= 0 AND code <= 255);
    -- the server's text cannot hold the zero character
    IF code = 0 THEN PERFORM jetrt_raise(5); END IF;
    IF code >= 128 AND code < 160 THEN RETURN chr((jetrt_cp1252_high())[code - 127]); END IF;
    RETURN chr(code::integer);
END
$$;

CREATE OR REPLACE FUNCTION jetrt_asc(t text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    u integer;
    i integer;
BEGIN
    PERFORM jetrt_require(t <> '');
    u := ascii(t);
    IF u < 128 OR (u >= 160 AND u <= 255) THEN RETURN u; END IF;
    i := array_position(jetrt_cp1252_high(), u);
    RETURN CASE WHEN i IS NULL THEN 63 ELSE 127 + i END;
END
$$;

-- StrComp's order: binary by code point, text by letters without case and accents first.
CREATE OR REPLACE FUNCTION jetrt_plain(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT regexp_replace(normalize(jetrt_lower(t), NFD), '[\u0300-\u036f]', '', 'g') COLLATE "C"
$$;

CREATE OR REPLACE FUNCTION jetrt_strcomp(a text, b text, method bigint) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    IF method = 1 THEN
        IF jetrt_plain(a) < jetrt_plain(b) THEN RETURN -1; END IF;
        IF jetrt_plain(a) > jetrt_plain(b) THEN RETURN 1; END IF;
        a := jetrt_lower(a); b := jetrt_lower(b);
    END IF;
    RETURN CASE WHEN a COLLATE "C" < b COLLATE "C" THEN -1
                WHEN a COLLATE "C" > b COLLATE "C" THEN 1 ELSE 0 END;
END
$$;

-- Jet's LIKE: * ? # [list] [!list], without regard to case.
CREATE OR REPLACE FUNCTION jetrt_like(t text, p text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    re text := '';
    i integer := 1;
    c text;
    close_at integer;
    body text;
BEGIN
    t := jetrt_upper(t); p := jetrt_upper(p);
    WHILE i <= length(p) LOOP
        c := substr(p, i, 1);
        IF c = '*' THEN
            re := re || '.*';
        ELSIF c = '?' THEN
            re := re || '.';
        ELSIF c = '#' THEN
            re := re || '[0-9]';
        ELSIF c = '[' THEN
            close_at := strpos(substr(p, i + 1), ']');
            IF close_at = 0 THEN RETURN false; END IF;
            body := substr(p, i + 1, close_at - 1);
            IF body = '' THEN RETURN false; END IF;
            IF body = '!' THEN
                re := re || '.';
            ELSE
                re := re || '[' || CASE WHEN left(body, 1) = '!' THEN '^' ELSE '' END
                  || regexp_replace(CASE WHEN left(body, 1) = '!' THEN substr(body, 2) ELSE body END,
                                    '([\\\]\[^])', '\\\1', 'g') || ']';
            END IF;
            i := i + close_at;
        ELSE
            re := re || regexp_replace(c, '([.^$|()\\+{}\[\]*?])', '\\\1', 'g');
        END IF;
        i := i + 1;
    END LOOP;
    RETURN t COLLATE "C" ~ ('^(' || re || ')$');
END
$$;

-- Format -----------------------------------------------------------------------------------------
-- A pattern is cut into sections; each section is kept as pairs of characters: 'L' + a literal
-- character (quoted or after "\") or 'P' + a pattern character.

CREATE OR REPLACE FUNCTION jetrt_sections(pattern text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    sections text[] := '{}';
    cur text := '';
    quoted boolean := false;
    i integer := 1;
    c text;
BEGIN
    WHILE i <= length(pattern) LOOP
        c := substr(pattern, i, 1);
        IF c = '"' THEN
            quoted := NOT quoted;
        ELSIF quoted THEN
            cur := cur || 'L' || c;
        ELSIF c = '\' THEN
            i := i + 1;
            IF i <= length(pattern) THEN cur := cur || 'L' || substr(pattern, i, 1); END IF;
        ELSIF c = ';' THEN
            sections := sections || cur;
            cur := '';
        ELSE
            cur := cur || 'P' || c;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN sections || cur;
END
$$;

-- 'D' date, 'T' text or 'N' number pattern.
CREATE OR REPLACE FUNCTION jetrt_pattern_kind(sections text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    sec text;
    i integer;
    c text;
    digits boolean := false;
    is_text boolean := false;
BEGIN
    FOREACH sec IN ARRAY sections LOOP
        FOR i IN 1..length(sec) / 2 LOOP
            CONTINUE WHEN substr(sec, 2 * i - 1, 1) = 'L';
            c := substr(sec, 2 * i, 1);
            IF c IN ('0', '#') THEN
                digits := true;
            ELSIF strpos('@&<>!', c) > 0 THEN
                is_text := true;
            ELSIF strpos('dmyhnswqctDMYHNSWQCT', c) > 0 THEN
                RETURN 'D';
            END IF;
        END LOOP;
    END LOOP;
    RETURN CASE WHEN is_text AND NOT digits THEN 'T' ELSE 'N' END;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_grouped(digits text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    out text := '';
    n integer := length(digits);
BEGIN
    FOR i IN 1..n LOOP
        IF i > 1 AND (n - i + 1) % 3 = 0 THEN out := out || '.'; END IF;
        out := out || substr(digits, i, 1);
    END LOOP;
    RETURN out;
END
$$;

-- Digits before the point of a positive decimal written 0.ddd x 10^result.
CREATE OR REPLACE FUNCTION jetrt_point_pos(v numeric) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN v >= 1 THEN length(trunc(v)::text)
                ELSE -length(substring(trim_scale(v)::text from '\.(0*)')) END
$$;

-- One number section applied to a decimal: placeholders, grouping, scaling, percent, exponent.
CREATE OR REPLACE FUNCTION jetrt_format_number(sec text, v numeric, minus boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    tk text := '';   -- token kinds: Z zero, H hash, . point, % percent, E exponent, L literal
    tc text := '';   -- token characters
    n integer := length(sec) / 2;
    i integer := 1;
    f text;
    c text;
    point_at integer := 0;
    exp_at integer := 0;
    percent boolean := false;
    commas integer[] := '{}';
    int_digits integer := 0;
    grouping boolean := false;
    scale integer := 0;
    k integer;
    mant_end integer;
    int_end integer;
    decimals integer := 0;
    e integer := 0;
    whole_digits integer;
    whole text;
    fraction text;
    out text;
    placeholders integer := 0;
    zeros integer := 0;
    minimum integer;
    padded text;
    written boolean;
    last_shown integer := 0;
    idx integer;
    tail text := '';
    sign_text text;
BEGIN
    WHILE i <= n LOOP
        f := substr(sec, 2 * i - 1, 1);
        c := substr(sec, 2 * i, 1);
        IF f = 'L' THEN
            tk := tk || 'L'; tc := tc || c;
        ELSIF c IN ('0', '#') THEN
            tk := tk || (CASE WHEN c = '0' THEN 'Z' ELSE 'H' END); tc := tc || c;
            IF point_at = 0 AND exp_at = 0 THEN int_digits := int_digits + 1; END IF;
        ELSIF c = '.' AND point_at = 0 AND exp_at = 0 THEN
            point_at := length(tk) + 1; tk := tk || '.'; tc := tc || c;
        ELSIF c = ',' THEN
            IF point_at = 0 AND exp_at = 0 THEN commas := commas || int_digits; END IF;
        ELSIF c = '%' THEN
            percent := true; tk := tk || '%'; tc := tc || c;
        ELSIF c IN ('E', 'e') AND exp_at = 0 AND i < n AND substr(sec, 2 * i + 2, 1) IN ('+', '-') THEN
            exp_at := length(tk) + 1; tk := tk || 'E'; tc := tc || substr(sec, 2 * i + 2, 1);
            i := i + 1;
        ELSE
            tk := tk || 'L'; tc := tc || c;
        END IF;
        i := i + 1;
    END LOOP;
    -- a comma between digit placeholders groups thousands; trailing commas divide by 1000
    FOR k IN REVERSE coalesce(array_length(commas, 1), 0)..1 LOOP
        IF commas[k] = int_digits AND NOT grouping THEN
            scale := scale + 1;
        ELSIF commas[k] > 0 THEN
            grouping := true;
        END IF;
    END LOOP;

    v := abs(v);
    IF percent THEN v := v * 100; END IF;
    IF scale > 0 THEN v := v * jetrt_pow10(-3 * scale); END IF;
    n := length(tk);
    mant_end := CASE WHEN exp_at > 0 THEN exp_at ELSE n + 1 END;
    int_end := CASE WHEN point_at > 0 THEN point_at ELSE mant_end END;
    IF point_at > 0 THEN
        decimals := length(translate(substr(tk, point_at + 1, mant_end - point_at - 1), 'L.%E', ''));
    END IF;
    IF exp_at > 0 AND v <> 0 THEN
        whole_digits := greatest(1, length(translate(substr(tk, 1, int_end - 1), 'L.%E', '')));
        e := jetrt_point_pos(v) - whole_digits;
        v := round(v * jetrt_pow10(-e), decimals);
        IF v >= jetrt_pow10(whole_digits) THEN
            e := e + 1;
            v := v / 10;
        END IF;
    ELSE
        v := round(v, decimals);
    END IF;
    whole := trunc(v)::text;
    fraction := CASE WHEN decimals > 0
                     THEN lpad(trunc((v - trunc(v)) * jetrt_pow10(decimals))::text, decimals, '0')
                     ELSE '' END;

    -- whole part: filled right to left, spare digits go to the leftmost placeholder
    FOR k IN 1..int_end - 1 LOOP
        IF substr(tk, k, 1) IN ('Z', 'H') THEN
            placeholders := placeholders + 1;
            IF substr(tk, k, 1) = 'Z' AND zeros = 0 THEN zeros := placeholders; END IF;
        END IF;
    END LOOP;
    minimum := CASE WHEN zeros = 0 THEN 0 ELSE placeholders - zeros + 1 END;
    padded := CASE WHEN whole = '0' THEN '' ELSE whole END;
    IF length(padded) < minimum THEN padded := repeat('0', minimum - length(padded)) || padded; END IF;
    IF grouping THEN padded := jetrt_grouped(padded); END IF;
    out := CASE WHEN minus THEN '-' ELSE '' END;
    written := placeholders = 0 AND point_at = 0;
    FOR k IN 1..int_end - 1 LOOP
        IF substr(tk, k, 1) IN ('Z', 'H') THEN
            IF NOT written THEN out := out || padded; END IF;
            written := true;
        ELSE
            out := out || substr(tc, k, 1);
        END IF;
    END LOOP;
    IF NOT written THEN out := out || padded; END IF;

    -- fraction: trailing zeros under # placeholders are dropped
    IF point_at > 0 THEN
        out := out || ',';
        idx := 0;
        FOR k IN point_at + 1..mant_end - 1 LOOP
            IF substr(tk, k, 1) IN ('Z', 'H') THEN
                idx := idx + 1;
                IF substr(tk, k, 1) = 'Z' OR substr(fraction, idx, 1) <> '0' THEN
                    last_shown := idx;
                END IF;
            END IF;
        END LOOP;
        idx := 0;
        FOR k IN point_at + 1..mant_end - 1 LOOP
            IF substr(tk, k, 1) IN ('Z', 'H') THEN
                idx := idx + 1;
                IF idx <= last_shown THEN out := out || substr(fraction, idx, 1); END IF;
            ELSE
                out := out || substr(tc, k, 1);
            END IF;
        END LOOP;
    END IF;

    IF exp_at > 0 THEN
        minimum := 0;
        FOR k IN exp_at + 1..n LOOP
            IF substr(tk, k, 1) IN ('Z', 'H') THEN
                minimum := minimum + 1;
            ELSIF substr(tk, k, 1) = 'L' THEN
                tail := tail || substr(tc, k, 1);
            END IF;
        END LOOP;
        sign_text := CASE WHEN e < 0 THEN '-' WHEN substr(tc, exp_at, 1) = '+' THEN '+' ELSE '' END;
        out := out || 'E' || sign_text || lpad(abs(e)::text, greatest(minimum, 1, length(abs(e)::text)), '0') || tail;
    END IF;
    RETURN out;
END
$$;

-- Whether the pattern characters from position i spell the word, in any case.
CREATE OR REPLACE FUNCTION jetrt_word_at(sec text, i integer, word text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    FOR k IN 0..length(word) - 1 LOOP
        IF i + k > length(sec) / 2 OR substr(sec, 2 * (i + k) - 1, 1) = 'L'
           OR lower(substr(sec, 2 * (i + k), 1)) <> substr(word, k + 1, 1) THEN
            RETURN false;
        END IF;
    END LOOP;
    RETURN true;
END
$$;

-- One date section applied to a serial. Codes: literal 'L', d dd ddd dddd ddddd dddddd,
-- m mm mmm mmmm, minutes 'n'/'nn', y yy yyyy, h hh, s ss, ttttt, w ww, q, c, AM/PM, A/P.
CREATE OR REPLACE FUNCTION jetrt_format_date(sec text, serial double precision) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    codes text[] := '{}';
    lits text[] := '{}';
    n integer := length(sec) / 2;
    i integer := 1;
    letter text;
    run integer;
    code text;
    runs text[];
    previous text := 'L';
    next_code text;
    k integer;
    d date := jetrt_day(serial);
    t integer := jetrt_sod(serial);
    hh integer;
    clock12 boolean;
    out text := '';
    wd integer;
BEGIN
    WHILE i <= n LOOP
        IF substr(sec, 2 * i - 1, 1) = 'P' THEN
            IF jetrt_word_at(sec, i, 'am/pm') OR jetrt_word_at(sec, i, 'ampm') THEN
                codes := codes || 'AMPM'::text; lits := lits || ''::text;
                i := i + CASE WHEN jetrt_word_at(sec, i, 'ampm') THEN 4 ELSE 5 END;
                CONTINUE;
            END IF;
            IF jetrt_word_at(sec, i, 'a/p') THEN
                codes := codes || 'AP'::text; lits := lits || ''::text;
                i := i + 3;
                CONTINUE;
            END IF;
            letter := lower(substr(sec, 2 * i, 1));
            run := 0;
            WHILE i + run <= n AND substr(sec, 2 * (i + run) - 1, 1) = 'P'
                  AND lower(substr(sec, 2 * (i + run), 1)) = letter LOOP
                run := run + 1;
            END LOOP;
            runs := CASE letter
                WHEN 'd' THEN ARRAY['d', 'dd', 'ddd', 'dddd', 'ddddd', 'dddddd']
                WHEN 'm' THEN ARRAY['m', 'mm', 'mmm', 'mmmm']
                WHEN 'y' THEN ARRAY['y', 'yy', 'yy', 'yyyy']
                WHEN 'h' THEN ARRAY['h', 'hh']
                WHEN 'n' THEN ARRAY['n', 'nn']
                WHEN 's' THEN ARRAY['s', 'ss']
                WHEN 'w' THEN ARRAY['w', 'ww']
                WHEN 'q' THEN ARRAY['q']
                WHEN 'c' THEN ARRAY['c']
                WHEN 't' THEN ARRAY['L', 'L', 'L', 'L', 'ttttt']
                ELSE NULL END;
            IF runs IS NOT NULL THEN
                run := least(run, array_length(runs, 1));
                IF letter = 'y' AND run = 3 THEN run := 2; END IF;
                code := runs[run];
                IF code <> 'L' THEN
                    codes := codes || code; lits := lits || ''::text;
                    i := i + run;
                    CONTINUE;
                END IF;
            END IF;
        END IF;
        codes := codes || 'L'::text; lits := lits || substr(sec, 2 * i, 1);
        i := i + 1;
    END LOOP;
    -- "m" and "mm" right after an hour, or right before seconds, are minutes
    FOR i IN 1..coalesce(array_length(codes, 1), 0) LOOP
        CONTINUE WHEN codes[i] = 'L';
        IF codes[i] IN ('m', 'mm') THEN
            next_code := 'L';
            k := i + 1;
            WHILE k <= array_length(codes, 1) AND next_code = 'L' LOOP
                next_code := codes[k]; k := k + 1;
            END LOOP;
            IF previous IN ('h', 'hh') OR next_code IN ('s', 'ss') THEN
                codes[i] := CASE WHEN codes[i] = 'm' THEN 'n' ELSE 'nn' END;
            END IF;
        END IF;
        previous := codes[i];
    END LOOP;
    clock12 := 'AMPM' = ANY(codes) OR 'AP' = ANY(codes);
    hh := t / 3600;
    IF clock12 THEN hh := CASE WHEN hh % 12 = 0 THEN 12 ELSE hh % 12 END; END IF;
    wd := extract(dow FROM d)::integer + 1;
    FOR i IN 1..coalesce(array_length(codes, 1), 0) LOOP
        out := out || CASE codes[i]
            WHEN 'L' THEN lits[i]
            WHEN 'd' THEN extract(day FROM d)::text
            WHEN 'dd' THEN lpad(extract(day FROM d)::text, 2, '0')
            WHEN 'ddd' THEN jetrt_weekday_name(wd, true, 1)
            WHEN 'dddd' THEN jetrt_weekday_name(wd, false, 1)
            WHEN 'ddddd' THEN lpad(extract(day FROM d)::text, 2, '0') || '/'
                              || lpad(extract(month FROM d)::text, 2, '0') || '/'
                              || extract(year FROM d)::text
            WHEN 'dddddd' THEN jetrt_weekday_name(wd, false, 1) || ' ' || extract(day FROM d)::text
                               || ' ' || jetrt_month_name(extract(month FROM d)::integer, false)
                               || ' ' || extract(year FROM d)::text
            WHEN 'm' THEN extract(month FROM d)::text
            WHEN 'mm' THEN lpad(extract(month FROM d)::text, 2, '0')
            WHEN 'mmm' THEN jetrt_month_name(extract(month FROM d)::integer, true)
            WHEN 'mmmm' THEN jetrt_month_name(extract(month FROM d)::integer, false)
            WHEN 'n' THEN (t / 60 % 60)::text
            WHEN 'nn' THEN lpad((t / 60 % 60)::text, 2, '0')
            WHEN 'y' THEN extract(doy FROM d)::text
            WHEN 'yy' THEN lpad((extract(year FROM d)::integer % 100)::text, 2, '0')
            WHEN 'yyyy' THEN extract(year FROM d)::text
            WHEN 'h' THEN hh::text
            WHEN 'hh' THEN lpad(hh::text, 2, '0')
            WHEN 's' THEN (t % 60)::text
            WHEN 'ss' THEN lpad((t % 60)::text, 2, '0')
            WHEN 'ttttt' THEN lpad((t / 3600)::text, 2, '0') || ':' || lpad((t / 60 % 60)::text, 2, '0')
                              || ':' || lpad((t % 60)::text, 2, '0')
            WHEN 'w' THEN wd::text
            WHEN 'ww' THEN jetrt_week_of_year(d, 1, 1)::text
            WHEN 'q' THEN ((extract(month FROM d)::integer - 1) / 3 + 1)::text
            WHEN 'c' THEN jetrt_datetext(serial)
            WHEN 'AMPM' THEN CASE WHEN t < 43200 THEN 'AM' ELSE 'PM' END
            WHEN 'AP' THEN CASE WHEN t < 43200 THEN 'A' ELSE 'P' END
            ELSE '' END;
    END LOOP;
    RETURN out;
END
$$;

-- "@" shows a character or a blank, "&" a character or nothing; "<" and ">" set the case.
-- Text fills the placeholders from the right; extra characters go to the first one.
CREATE OR REPLACE FUNCTION jetrt_format_text(sec text, t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    n integer := length(sec) / 2;
    placeholders integer := 0;
    f text;
    c text;
    out text := '';
    k integer := 0;
    next_at integer := 1;
    missing integer;
    take integer;
BEGIN
    FOR i IN 1..n LOOP
        f := substr(sec, 2 * i - 1, 1); c := substr(sec, 2 * i, 1);
        IF f = 'P' AND c IN ('@', '&') THEN placeholders := placeholders + 1; END IF;
        IF f = 'P' AND c = '<' THEN t := jetrt_lower(t); END IF;
        IF f = 'P' AND c = '>' THEN t := jetrt_upper(t); END IF;
    END LOOP;
    missing := greatest(0, placeholders - length(t));
    FOR i IN 1..n LOOP
        f := substr(sec, 2 * i - 1, 1); c := substr(sec, 2 * i, 1);
        IF NOT (f = 'P' AND c IN ('@', '&')) THEN
            IF f = 'L' OR strpos('<>!', c) = 0 THEN out := out || c; END IF;
            CONTINUE;
        END IF;
        IF k < missing THEN
            IF c = '@' THEN out := out || ' '; END IF;
        ELSE
            take := CASE WHEN k = 0 THEN length(t) - placeholders + 1 ELSE 1 END;
            out := out || substr(t, next_at, take);
            next_at := next_at + take;
        END IF;
        k := k + 1;
    END LOOP;
    RETURN CASE WHEN placeholders = 0 THEN out || t ELSE out END;
END
$$;

-- The named formats with the Italian settings.
CREATE OR REPLACE FUNCTION jetrt_named_pattern(pattern text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT coalesce((SELECT p FROM (VALUES
        ('fixed', '0.00'), ('standard', '#,##0.00'), ('percent', '0.00%'),
        ('scientific', '0.00E+00'), ('currency', '\€ #,##0.00;-\€ #,##0.00'),
        ('yes/no', '\Y\e\s;\Y\e\s;\N\o'), ('true/false', '\T\r\u\e;\T\r\u\e;\F\a\l\s\e'),
        ('on/off', '\O\n;\O\n;\O\f\f'), ('short date', 'dd/mm/yyyy'),
        ('medium date', 'dd-mmm-yy'), ('long date', 'dddddd'), ('long time', 'hh:nn:ss'),
        ('medium time', 'hh:nn AM/PM'), ('short time', 'hh:nn')) AS named(name, p)
        WHERE name = lower(pattern COLLATE "C")), pattern)
$$;

-- Format over a value told by its kind: 'N' Null, 'S' text, 'D' number, 'T' date.
CREATE OR REPLACE FUNCTION jetrt_format(kind text, tv text, nv double precision, pattern text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    p text := lower(pattern COLLATE "C");
    sections text[];
    pk text;
    num numeric;
    parts text;
    serial double precision;
    sec text;
    usable2 boolean;
    usable1 boolean;
BEGIN
    IF pattern IS NULL THEN PERFORM jetrt_raise(94); END IF;
    IF kind = 'N' AND pattern = '' THEN RETURN ''; END IF;
    IF pattern = '' OR p IN ('general number', 'general date') THEN
        IF kind = 'N' THEN RETURN ''; END IF;
        IF p = 'general date' THEN
            RETURN jetrt_datetext(CASE WHEN kind = 'S' THEN jetrt_date_of_text(tv)
                                       ELSE jetrt_checked(nv) END);
        END IF;
        IF kind = 'T' AND pattern <> '' THEN RETURN jetrt_numtext(nv); END IF;
        RETURN CASE kind WHEN 'S' THEN tv WHEN 'T' THEN jetrt_datetext(nv) ELSE jetrt_numtext(nv) END;
    END IF;
    sections := jetrt_sections(jetrt_named_pattern(pattern));
    pk := jetrt_pattern_kind(sections);
    IF pk = 'D' THEN
        IF kind = 'N' THEN RETURN ''; END IF;
        IF kind = 'S' THEN
            serial := jetrt_parse_date(tv);
            IF serial IS NULL THEN
                serial := jetrt_num(tv);
                IF serial IS NULL THEN RETURN tv; END IF;
                serial := jetrt_checked(serial);
            END IF;
        ELSE
            serial := jetrt_checked(nv);
        END IF;
        RETURN jetrt_format_date(sections[1], serial);
    END IF;
    IF pk = 'T' THEN
        RETURN jetrt_format_text(sections[1],
            CASE kind WHEN 'N' THEN '' WHEN 'S' THEN tv WHEN 'T' THEN jetrt_datetext(nv)
                      ELSE jetrt_numtext(nv) END);
    END IF;
    IF kind = 'N' THEN
        IF array_length(sections, 1) > 3 THEN
            RETURN (SELECT string_agg(substr(sections[4], 2 * g, 1), '' ORDER BY g)
                    FROM generate_series(1, length(sections[4]) / 2) g);
        END IF;
        RETURN '';
    END IF;
    IF kind = 'S' THEN
        parts := jetrt_number_parts(tv);
        IF parts IS NOT NULL AND tv COLLATE "C" !~ '&' THEN
            num := (split_part(parts, 'e', 1))::numeric * jetrt_pow10(split_part(parts, 'e', 2)::integer);
        ELSIF jetrt_num(tv) IS NOT NULL THEN
            num := jetrt_num(tv)::numeric;
        ELSE
            serial := jetrt_parse_date(tv);
            IF serial IS NULL THEN RETURN tv; END IF;
            num := serial::numeric;
        END IF;
    ELSE
        num := nv::numeric;
    END IF;
    usable2 := array_length(sections, 1) > 2 AND sections[3] <> '';
    usable1 := array_length(sections, 1) > 1 AND sections[2] <> '';
    IF num = 0 AND usable2 THEN RETURN jetrt_format_number(sections[3], num, false); END IF;
    IF num < 0 AND usable1 THEN RETURN jetrt_format_number(sections[2], num, false); END IF;
    IF sections[1] = '' THEN
        RETURN CASE kind WHEN 'S' THEN tv WHEN 'T' THEN jetrt_datetext(nv) ELSE jetrt_numtext(nv) END;
    END IF;
    RETURN jetrt_format_number(sections[1], num, num < 0);
END
$$;

-- Str: the number with a decimal point and a leading blank when not negative.
CREATE OR REPLACE FUNCTION jetrt_str(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN v >= 0 THEN ' ' ELSE '' END || replace(jetrt_numtext(v), ',', '.')
$$;

-- DateAdd on a checked serial: months keep the day where the month has it.
CREATE OR REPLACE FUNCTION jetrt_add_months(d date, months bigint) RETURNS date
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    total bigint := extract(year FROM d)::bigint * 12 + extract(month FROM d)::bigint - 1 + months;
    y bigint := floor(total / 12.0);
    m integer := (mod(mod(total, 12) + 12, 12) + 1)::integer;
    first date;
BEGIN
    IF y < 100 OR y > 9999 THEN PERFORM jetrt_raise(5); END IF;
    first := make_date(y::integer, m, 1);
    RETURN first + (least(extract(day FROM d)::integer,
                          extract(day FROM first + interval '1 month' - interval '1 day')::integer) - 1);
END
$$;

CREATE OR REPLACE FUNCTION jetrt_dateadd(interval_name text, number double precision,
                                         serial double precision)
RETURNS double precision LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    u text := jetrt_unit(interval_name);
    n bigint;
    d date;
    sod integer;
BEGIN
    IF NOT (abs(number) < 1e12) THEN PERFORM jetrt_raise(5); END IF;
    n := round(number)::bigint;
    d := jetrt_day(serial);
    sod := jetrt_sod(serial);
    IF u IN ('yyyy', 'q', 'm') THEN
        RETURN jetrt_serial_of(jetrt_add_months(d, n * CASE u WHEN 'yyyy' THEN 12 WHEN 'q' THEN 3 ELSE 1 END), sod);
    END IF;
    IF u IN ('y', 'd', 'w', 'ww') THEN
        IF u = 'ww' THEN n := n * 7; END IF;
        IF abs(n) > 4000000 THEN PERFORM jetrt_raise(5); END IF;
        RETURN jetrt_in_range(jetrt_serial_of(d + n::integer, sod));
    END IF;
    RETURN jetrt_in_range(jetrt_serial(jetrt_secs(serial)
                                       + n * CASE u WHEN 'h' THEN 3600 WHEN 'n' THEN 60 ELSE 1 END));
END
$$;

CREATE OR REPLACE FUNCTION jetrt_datediff(interval_name text, from_serial double precision,
                                          to_serial double precision, first_day bigint)
RETURNS bigint LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    u text := jetrt_unit(interval_name);
    first integer := jetrt_first_day(first_day::integer);
    a date := jetrt_day(from_serial);
    b date := jetrt_day(to_serial);
    sa bigint := jetrt_secs(from_serial);
    sb bigint := jetrt_secs(to_serial);
BEGIN
    RETURN CASE u
        WHEN 'yyyy' THEN extract(year FROM b) - extract(year FROM a)
        WHEN 'q' THEN (extract(year FROM b) * 4 + extract(quarter FROM b))
                      - (extract(year FROM a) * 4 + extract(quarter FROM a))
        WHEN 'm' THEN (extract(year FROM b) * 12 + extract(month FROM b))
                      - (extract(year FROM a) * 12 + extract(month FROM a))
        WHEN 'y' THEN b - a
        WHEN 'd' THEN b - a
        WHEN 'w' THEN (b - a) / 7
        WHEN 'ww' THEN (jetrt_week_start(jetrt_dn(b), first) - jetrt_week_start(jetrt_dn(a), first)) / 7
        WHEN 'h' THEN floor(sb / 3600.0) - floor(sa / 3600.0)
        WHEN 'n' THEN floor(sb / 60.0) - floor(sa / 60.0)
        ELSE sb - sa END;
END
$$;

CREATE OR REPLACE FUNCTION jetrt_datepart(interval_name text, serial double precision,
                                          first_day bigint, first_week bigint)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    u text := jetrt_unit(interval_name);
    d date := jetrt_day(serial);
    t integer := jetrt_sod(serial);
BEGIN
    RETURN CASE u
        WHEN 'yyyy' THEN extract(year FROM d)
        WHEN 'q' THEN extract(quarter FROM d)
        WHEN 'm' THEN extract(month FROM d)
        WHEN 'y' THEN extract(doy FROM d)
        WHEN 'd' THEN extract(day FROM d)
        WHEN 'w' THEN jetrt_weekday(jetrt_dn(d), first_day::integer)
        WHEN 'ww' THEN jetrt_week_of_year(d, jetrt_first_day(first_day::integer), first_week::integer)
        WHEN 'h' THEN t / 3600
        WHEN 'n' THEN t / 60 % 60
        ELSE t % 60 END;
END
$$;

-- A sum of doubles; 6 beyond the range.
CREATE OR REPLACE FUNCTION jetrt_sum(x double precision, y double precision)
RETURNS double precision LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    r numeric;
BEGIN
    IF abs(x) < 1e307 AND abs(y) < 1e307 THEN RETURN x + y; END IF;
    r := x::numeric + y::numeric;
    IF abs(r) > 1.7976931348623157e308 THEN PERFORM jetrt_raise(6); END IF;
    RETURN r::double precision;
END
$$;

-- The public functions ---------------------------------------------------------------------------
-- Argument types: V a value of any kind (text, number, date), N a number or its text,
-- W the whole-number types that keep their type, T text only.

CREATE OR REPLACE FUNCTION jetrt_types(spec text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT string_agg(CASE part
        WHEN 'V' THEN 'text|double precision|jet_date'
        WHEN 'N' THEN 'text|double precision'
        WHEN 'M' THEN 'text|double precision|integer|bigint|smallint|numeric'
        WHEN 'W' THEN 'smallint|integer|bigint'
        WHEN 'T' THEN 'text'
        WHEN 'C' THEN 'boolean|smallint|integer|bigint|numeric|double precision|text'
        ELSE part END, '|' ORDER BY o)
    FROM unnest(string_to_array(spec, '|')) WITH ORDINALITY AS u(part, o)
$$;

CREATE OR REPLACE FUNCTION jetrt_def(name text, spec text, result text, body text,
                                     volatility text DEFAULT 'IMMUTABLE') RETURNS void
LANGUAGE sql AS $$
    SELECT jetrt_define(name,
        CASE WHEN spec = '' THEN '{}'::text[]
             ELSE ARRAY(SELECT jetrt_types(x) FROM unnest(string_to_array(spec, ',')) WITH ORDINALITY u(x, o) ORDER BY o) END,
        result, body, volatility)
$$;

-- the kind of a value for Format: 'N' Null, 'S' text, 'D' number, 'T' date
CREATE OR REPLACE FUNCTION jetrt_kind(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN 'N' ELSE 'S' END $$;
CREATE OR REPLACE FUNCTION jetrt_kind(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN 'N' ELSE 'D' END $$;
CREATE OR REPLACE FUNCTION jetrt_kind(v jet_date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v IS NULL THEN 'N' ELSE 'T' END $$;
CREATE OR REPLACE FUNCTION jetrt_tv(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION jetrt_tv(v double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT NULL::text $$;
CREATE OR REPLACE FUNCTION jetrt_nv(v text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT NULL::float8 $$;
CREATE OR REPLACE FUNCTION jetrt_nv(v double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- CCur of a text: its exact digits.
CREATE OR REPLACE FUNCTION jetrt_ccur(v text) RETURNS double precision
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    parts text;
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    IF btrim(v, E' \t') COLLATE "C" ~ '^[-+]?&' THEN RETURN jetrt_currency(jetrt_dbl(v)::numeric); END IF;
    parts := jetrt_number_parts(v);
    IF parts IS NULL THEN PERFORM jetrt_raise(13); END IF;
    IF abs(split_part(parts, 'e', 2)::integer) > 100 THEN
        IF split_part(parts, 'e', 1)::numeric = 0 OR split_part(parts, 'e', 2)::integer < 0 THEN RETURN 0; END IF;
        PERFORM jetrt_raise(6);
    END IF;
    RETURN jetrt_currency(split_part(parts, 'e', 1)::numeric * jetrt_pow10(split_part(parts, 'e', 2)::integer));
END
$$;
CREATE OR REPLACE FUNCTION jetrt_ccur(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$
    -- from 10^11 up 15 digits would cut the fourth decimal: the double's own digits there
    SELECT jetrt_currency(CASE WHEN abs(jetrt_d(v)) < 1e11 THEN v::numeric ELSE v::text::numeric END)
$$;

-- Conversions
SELECT jetrt_def('cbool', 'V', 'integer', $b$BEGIN RETURN jetrt_yes(jetrt_b(a1)); END$b$);
SELECT jetrt_def('cbyte', 'N', 'integer', $b$BEGIN RETURN jetrt_l(a1, 0, 255); END$b$);
SELECT jetrt_def('ccur', 'N', 'double precision', $b$BEGIN RETURN jetrt_ccur(a1); END$b$);
SELECT jetrt_def('cdate', 'V', 'jet_date', $b$BEGIN RETURN jetrt_dt(a1); END$b$, 'STABLE');
SELECT jetrt_def('cvdate', 'V', 'jet_date',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_dt(a1) END; END$b$, 'STABLE');
SELECT jetrt_def('cdbl', 'N', 'double precision', $b$BEGIN RETURN jetrt_d(a1); END$b$);
SELECT jetrt_def('cint', 'N', 'integer', $b$BEGIN RETURN jetrt_l(a1, -32768, 32767); END$b$);
SELECT jetrt_def('clng', 'N', 'integer', $b$BEGIN RETURN jetrt_l(a1); END$b$);
SELECT jetrt_def('csng', 'N', 'double precision', $b$BEGIN RETURN jetrt_single(jetrt_d(a1)); END$b$);
SELECT jetrt_def('cstr', 'V', 'text', $b$BEGIN RETURN jetrt_s(a1); END$b$);
SELECT jetrt_def('cvar', 'V', 'same', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('cvar', 'W', 'same', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('val', 'V', 'double precision', $b$BEGIN RETURN jetrt_val(jetrt_s(a1)); END$b$);
SELECT jetrt_def('str', 'T', 'text',
    $b$BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_str(jetrt_dbl(a1));
    END$b$);
SELECT jetrt_def('str', 'double precision', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_str(a1) END; END$b$);
SELECT jetrt_def('str', 'jet_date', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_datetext(a1) END; END$b$);

-- Int, Fix, Abs and Round keep the type: whole numbers stay whole, dates dates, text is a number.
SELECT jetrt_def('int', 'W', 'same', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('int', 'double precision', 'double precision', $b$BEGIN RETURN floor(a1); END$b$);
SELECT jetrt_def('int', 'jet_date', 'jet_date', $b$BEGIN RETURN floor(a1); END$b$);
SELECT jetrt_def('int', 'T', 'double precision',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE floor(jetrt_dbl(a1)) END; END$b$);
SELECT jetrt_def('fix', 'W', 'same', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('fix', 'double precision', 'double precision', $b$BEGIN RETURN trunc(a1); END$b$);
SELECT jetrt_def('fix', 'jet_date', 'jet_date', $b$BEGIN RETURN trunc(a1); END$b$);
SELECT jetrt_def('fix', 'T', 'double precision',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE trunc(jetrt_dbl(a1)) END; END$b$);
SELECT jetrt_def('abs', 'smallint|integer', 'bigint', $b$BEGIN RETURN abs(a1::bigint); END$b$);
SELECT jetrt_def('abs', 'bigint', 'double precision', $b$BEGIN RETURN abs(a1::double precision); END$b$);
SELECT jetrt_def('abs', 'double precision', 'double precision', $b$BEGIN RETURN abs(a1); END$b$);
SELECT jetrt_def('abs', 'T', 'double precision',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE abs(jetrt_dbl(a1)) END; END$b$);
SELECT jetrt_def('round', 'W', 'same', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('round', 'W,N', 'same',
    $b$BEGIN PERFORM jetrt_require(jetrt_l(a2) >= 0); RETURN a1; END$b$);
SELECT jetrt_def('round', 'double precision', 'double precision',
    $b$BEGIN RETURN jetrt_round(a1, 0); END$b$);
SELECT jetrt_def('round', 'double precision,N', 'double precision',
    $b$DECLARE d bigint := jetrt_l(a2);
    BEGIN PERFORM jetrt_require(d >= 0); RETURN jetrt_round(a1, least(d, 400)); END$b$);
SELECT jetrt_def('round', 'jet_date', 'jet_date', $b$BEGIN RETURN jetrt_round(a1, 0); END$b$);
SELECT jetrt_def('round', 'jet_date,M', 'jet_date',
    $b$DECLARE d bigint := jetrt_l(a2);
    BEGIN PERFORM jetrt_require(d >= 0); RETURN jetrt_round(a1, least(d, 400)); END$b$);
SELECT jetrt_def('round', 'T', 'double precision',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_round(jetrt_dbl(a1), 0) END; END$b$);
SELECT jetrt_def('round', 'T,N', 'double precision',
    $b$DECLARE d bigint := jetrt_l(a2);
    BEGIN
        PERFORM jetrt_require(d >= 0);
        RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_round(jetrt_dbl(a1), least(d, 400)) END;
    END$b$);
SELECT jetrt_def('sgn', 'N', 'integer',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE sign(jetrt_d(a1))::integer END; END$b$);

SELECT jetrt_def('isnumeric', 'T', 'integer',
    $b$BEGIN RETURN jetrt_yes(a1 IS NOT NULL AND jetrt_num(a1) IS NOT NULL); END$b$);
SELECT jetrt_def('isnumeric', 'double precision', 'integer',
    $b$BEGIN RETURN jetrt_yes(a1 IS NOT NULL); END$b$);
SELECT jetrt_def('isnumeric', 'jet_date', 'integer', $b$BEGIN RETURN 0; END$b$);
SELECT jetrt_def('isdate', 'T', 'integer',
    $b$BEGIN RETURN jetrt_yes(a1 IS NOT NULL AND jetrt_parse_date(a1) IS NOT NULL); END$b$, 'STABLE');
SELECT jetrt_def('isdate', 'double precision', 'integer', $b$BEGIN RETURN 0; END$b$);
SELECT jetrt_def('isdate', 'jet_date', 'integer', $b$BEGIN RETURN jetrt_yes(a1 IS NOT NULL); END$b$);
SELECT jetrt_def('isnull', 'V', 'integer', $b$BEGIN RETURN jetrt_yes(a1 IS NULL); END$b$);
SELECT jetrt_def('isnull', 'W', 'integer', $b$BEGIN RETURN jetrt_yes(a1 IS NULL); END$b$);
SELECT jetrt_def('isempty', 'V', 'integer', $b$BEGIN RETURN 0; END$b$);
SELECT jetrt_def('isempty', 'W', 'integer', $b$BEGIN RETURN 0; END$b$);

-- Nz and IIf hand one of their arguments back, so both must have one type.
SELECT jetrt_def('nz', 'T', 'text', $b$BEGIN RETURN coalesce(a1, ''); END$b$);
-- a number cannot turn into the zero-length text here: 0 is what arithmetic made of it
SELECT jetrt_def('nz', 'double precision', 'double precision', $b$BEGIN RETURN coalesce(a1, 0); END$b$);
SELECT jetrt_def('nz', 'jet_date', 'jet_date', $b$BEGIN RETURN coalesce(a1, 0); END$b$);
SELECT jetrt_def('nz', 'W', 'same', $b$BEGIN RETURN coalesce(a1, 0); END$b$);
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['text', 'double precision', 'jet_date', 'smallint', 'integer', 'bigint'] LOOP
        PERFORM jetrt_def('nz', t || ',' || t, t, 'BEGIN RETURN CASE WHEN a1 IS NULL THEN a2 ELSE a1 END; END');
        PERFORM jetrt_def('iif', 'C,' || t || ',' || t, t,
                          'BEGIN RETURN CASE WHEN jetrt_true(a1) THEN a2 ELSE a3 END; END');
    END LOOP;
END
$$;

SELECT jetrt_def('vartype', 'T', 'integer', $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 1 ELSE 8 END; END$b$);
SELECT jetrt_def('vartype', 'double precision', 'integer',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 1 ELSE 5 END; END$b$);
SELECT jetrt_def('vartype', 'jet_date', 'integer',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 1 ELSE 7 END; END$b$);
SELECT jetrt_def('vartype', 'W', 'integer',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 1 WHEN a1 BETWEEN -2147483648 AND 2147483647 THEN 3 ELSE 5 END; END$b$);
SELECT jetrt_def('typename', 'T', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 'Null' ELSE 'String' END; END$b$);
SELECT jetrt_def('typename', 'double precision', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 'Null' ELSE 'Double' END; END$b$);
SELECT jetrt_def('typename', 'jet_date', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 'Null' ELSE 'Date' END; END$b$);
SELECT jetrt_def('typename', 'W', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN 'Null' WHEN a1 BETWEEN -2147483648 AND 2147483647 THEN 'Long' ELSE 'Double' END; END$b$);

SELECT jetrt_def('hex', 'N', 'text',
    $b$BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        RETURN upper(to_hex(jetrt_l(a1)::integer));
    END$b$);
SELECT jetrt_def('sqr', 'N', 'double precision',
    $b$DECLARE v double precision := jetrt_d(a1);
    BEGIN PERFORM jetrt_require(v >= 0); RETURN sqrt(v); END$b$);
SELECT jetrt_def('exp', 'N', 'double precision',
    $b$DECLARE v double precision := jetrt_d(a1);
    BEGIN
        IF v > 709.782712893384 THEN PERFORM jetrt_raise(6); END IF;
        IF v < -745.2 THEN RETURN 0; END IF;
        RETURN exp(v);
    END$b$);
SELECT jetrt_def('log', 'N', 'double precision',
    $b$DECLARE v double precision := jetrt_d(a1);
    BEGIN PERFORM jetrt_require(v > 0); RETURN ln(v); END$b$);

-- Text: a Null text gives Null; numbers and dates are taken as CStr writes them.
SELECT jetrt_def('left', 'V,M', 'text',
    $b$BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        DECLARE n bigint := jetrt_l(a2);
        BEGIN PERFORM jetrt_require(n >= 0); RETURN left(jetrt_s(a1), least(n, 2147483647)::integer); END;
    END$b$);
SELECT jetrt_def('right', 'V,M', 'text',
    $b$BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        DECLARE n bigint := jetrt_l(a2);
        BEGIN PERFORM jetrt_require(n >= 0); RETURN right(jetrt_s(a1), least(n, 2147483647)::integer); END;
    END$b$);
SELECT jetrt_def('mid', 'V,M', 'text',
    $b$DECLARE start bigint := jetrt_l(a2);
    BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        PERFORM jetrt_require(start >= 1);
        RETURN substr(jetrt_s(a1), start::integer);
    END$b$);
SELECT jetrt_def('mid', 'V,M,M', 'text',
    $b$DECLARE start bigint := jetrt_l(a2); n bigint := jetrt_l(a3);
    BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        PERFORM jetrt_require(start >= 1 AND n >= -1);
        IF n = -1 THEN RETURN substr(jetrt_s(a1), start::integer); END IF;
        RETURN substr(jetrt_s(a1), start::integer, least(n, 2147483647)::integer);
    END$b$);
SELECT jetrt_def('len', 'V', 'integer',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE length(jetrt_s(a1)) END; END$b$);
SELECT jetrt_def('instr', 'V,V', 'integer',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_instr(1, jetrt_s(a1), jetrt_s(a2), 0);
    END$b$);
SELECT jetrt_def('instr', 'M,V,V', 'integer',
    $b$BEGIN
        IF a1 IS NULL THEN PERFORM jetrt_raise(94); END IF;
        IF a2 IS NULL OR a3 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_instr(jetrt_l(a1), jetrt_s(a2), jetrt_s(a3), 0);
    END$b$);
SELECT jetrt_def('instr', 'M,V,V,M', 'integer',
    $b$BEGIN
        IF a1 IS NULL THEN PERFORM jetrt_raise(94); END IF;
        IF a2 IS NULL OR a3 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_instr(jetrt_l(a1), jetrt_s(a2), jetrt_s(a3), jetrt_l(a4));
    END$b$);
SELECT jetrt_def('instrrev', 'V,V', 'integer',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_instrrev(jetrt_s(a1), jetrt_s(a2), -1, 0);
    END$b$);
SELECT jetrt_def('instrrev', 'V,V,M', 'integer',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_instrrev(jetrt_s(a1), jetrt_s(a2), jetrt_l(a3), 0);
    END$b$);
SELECT jetrt_def('instrrev', 'V,V,M,M', 'integer',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_instrrev(jetrt_s(a1), jetrt_s(a2), jetrt_l(a3), jetrt_l(a4));
    END$b$);
SELECT jetrt_def('trim', 'V', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE btrim(jetrt_s(a1), ' ') END; END$b$);
SELECT jetrt_def('ltrim', 'V', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE ltrim(jetrt_s(a1), ' ') END; END$b$);
SELECT jetrt_def('rtrim', 'V', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE rtrim(jetrt_s(a1), ' ') END; END$b$);
SELECT jetrt_def('ucase', 'V', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_upper(jetrt_s(a1)) END; END$b$);
SELECT jetrt_def('lcase', 'V', 'text',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_lower(jetrt_s(a1)) END; END$b$);
SELECT jetrt_def('replace', 'V,T,T', 'text',
    $b$BEGIN RETURN jetrt_replace(jetrt_s(a1), jetrt_s(a2), jetrt_s(a3), 1, -1, 0); END$b$);
SELECT jetrt_def('replace', 'V,T,T,M', 'text',
    $b$BEGIN RETURN jetrt_replace(jetrt_s(a1), jetrt_s(a2), jetrt_s(a3), jetrt_l(a4), -1, 0); END$b$);
SELECT jetrt_def('replace', 'V,T,T,M,M', 'text',
    $b$BEGIN
        RETURN jetrt_replace(jetrt_s(a1), jetrt_s(a2), jetrt_s(a3), jetrt_l(a4), jetrt_l(a5), 0);
    END$b$);
SELECT jetrt_def('replace', 'V,T,T,M,M,M', 'text',
    $b$BEGIN
        RETURN jetrt_replace(jetrt_s(a1), jetrt_s(a2), jetrt_s(a3), jetrt_l(a4), jetrt_l(a5), jetrt_l(a6));
    END$b$);
SELECT jetrt_def('space', 'N', 'text',
    $b$DECLARE n bigint := jetrt_l(a1);
    BEGIN
        PERFORM jetrt_require(n >= 0);
        PERFORM jetrt_space_check(n);
        RETURN repeat(' ', n::integer);
    END$b$);
SELECT jetrt_def('string', 'N,T', 'text',
    $b$DECLARE n bigint := jetrt_l(a1);
    BEGIN
        IF a2 IS NULL THEN RETURN NULL; END IF;
        PERFORM jetrt_require(a2 <> '');
        PERFORM jetrt_require(n >= 0);
        PERFORM jetrt_space_check(n);
        RETURN repeat(left(a2, 1), n::integer);
    END$b$);
SELECT jetrt_def('string', 'N,double precision', 'text',
    $b$DECLARE n bigint := jetrt_l(a1);
    BEGIN
        IF a2 IS NULL THEN RETURN NULL; END IF;
        PERFORM jetrt_require(n >= 0);
        PERFORM jetrt_space_check(n);
        RETURN repeat(jetrt_chr(mod(mod(jetrt_l(a2), 256) + 256, 256)), n::integer);
    END$b$);
SELECT jetrt_def('strcomp', 'V,V', 'integer',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_strcomp(jetrt_s(a1), jetrt_s(a2), 0);
    END$b$);
SELECT jetrt_def('strcomp', 'V,V,M', 'integer',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_strcomp(jetrt_s(a1), jetrt_s(a2), jetrt_l(a3));
    END$b$);
SELECT jetrt_def('strreverse', 'V', 'text', $b$BEGIN RETURN reverse(jetrt_s(a1)); END$b$);
SELECT jetrt_def('chr', 'N', 'text', $b$BEGIN RETURN jetrt_chr(jetrt_l(a1)); END$b$);
SELECT jetrt_def('asc', 'V', 'integer', $b$BEGIN RETURN jetrt_asc(jetrt_s(a1)); END$b$);
SELECT jetrt_def('format', 'V', 'text',
    $b$BEGIN RETURN jetrt_format(jetrt_kind(a1), jetrt_tv(a1), jetrt_nv(a1), ''); END$b$, 'STABLE');
SELECT jetrt_def('format', 'V,V', 'text',
    $b$BEGIN RETURN jetrt_format(jetrt_kind(a1), jetrt_tv(a1), jetrt_nv(a1), jetrt_s(a2)); END$b$, 'STABLE');

-- Dates
SELECT jetrt_def('date', '', 'jet_date',
    $b$BEGIN RETURN jetrt_dn(localtimestamp::date); END$b$, 'STABLE');
SELECT jetrt_def('now', '', 'jet_date',
    $b$BEGIN
        RETURN jetrt_serial_of(localtimestamp::date, floor(extract(epoch FROM localtimestamp::time))::bigint);
    END$b$, 'STABLE');
SELECT jetrt_def('time', '', 'jet_date',
    $b$BEGIN RETURN jetrt_serial(floor(extract(epoch FROM localtimestamp::time))::bigint); END$b$, 'STABLE');
SELECT jetrt_def('timer', '', 'double precision',
    $b$BEGIN RETURN jetrt_single(floor(extract(epoch FROM localtimestamp::time) * 1000) / 1000.0); END$b$, 'STABLE');
SELECT jetrt_def('dateserial', 'N,N,N', 'jet_date',
    $b$DECLARE y bigint := jetrt_l(a1); m bigint := jetrt_l(a2); d bigint := jetrt_l(a3);
        total bigint; yy bigint; first date; result date;
    BEGIN
        IF y >= 0 AND y < 100 THEN y := y + CASE WHEN y < 30 THEN 2000 ELSE 1900 END; END IF;
        total := y * 12 + (m - 1);
        yy := floor(total / 12.0);
        PERFORM jetrt_require(yy >= 1 AND yy <= 9999);
        first := make_date(yy::integer, (mod(mod(total, 12) + 12, 12) + 1)::integer, 1);
        PERFORM jetrt_require(abs(d) < 5000000);
        result := first + (d - 1)::integer;
        PERFORM jetrt_require(extract(year FROM result) BETWEEN 100 AND 9999);
        RETURN jetrt_dn(result);
    END$b$);
SELECT jetrt_def('timeserial', 'N,N,N', 'jet_date',
    $b$BEGIN
        RETURN jetrt_in_range(jetrt_serial(jetrt_l(a1) * 3600 + jetrt_l(a2) * 60 + jetrt_l(a3)));
    END$b$);
SELECT jetrt_def('datevalue', 'V', 'jet_date',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE trunc(jetrt_dt(a1)) END; END$b$, 'STABLE');
SELECT jetrt_def('timevalue', 'V', 'jet_date',
    $b$BEGIN RETURN CASE WHEN a1 IS NULL THEN NULL ELSE jetrt_serial(jetrt_sod(jetrt_dt(a1))) END; END$b$, 'STABLE');
SELECT jetrt_def('dateadd', 'T,M,V', 'jet_date',
    $b$BEGIN
        IF a3 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_dateadd(jetrt_s(a1), jetrt_d(a2), jetrt_dt(a3));
    END$b$, 'STABLE');
SELECT jetrt_def('datediff', 'T,V,V', 'bigint',
    $b$BEGIN
        IF a2 IS NULL OR a3 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_datediff(jetrt_s(a1), jetrt_dt(a2), jetrt_dt(a3), 1);
    END$b$, 'STABLE');
SELECT jetrt_def('datediff', 'T,V,V,M', 'bigint',
    $b$BEGIN
        IF a2 IS NULL OR a3 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_datediff(jetrt_s(a1), jetrt_dt(a2), jetrt_dt(a3), jetrt_l(a4));
    END$b$, 'STABLE');
SELECT jetrt_def('datediff', 'T,V,V,M,M', 'bigint',
    $b$BEGIN
        IF a2 IS NULL OR a3 IS NULL THEN RETURN NULL; END IF;
        PERFORM jetrt_l(a5);
        RETURN jetrt_datediff(jetrt_s(a1), jetrt_dt(a2), jetrt_dt(a3), jetrt_l(a4));
    END$b$, 'STABLE');
SELECT jetrt_def('datepart', 'T,V', 'integer',
    $b$BEGIN
        IF a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_datepart(jetrt_s(a1), jetrt_dt(a2), 1, 1);
    END$b$, 'STABLE');
SELECT jetrt_def('datepart', 'T,V,M', 'integer',
    $b$BEGIN
        IF a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_datepart(jetrt_s(a1), jetrt_dt(a2), jetrt_l(a3), 1);
    END$b$, 'STABLE');
SELECT jetrt_def('datepart', 'T,V,M,M', 'integer',
    $b$BEGIN
        IF a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_datepart(jetrt_s(a1), jetrt_dt(a2), jetrt_l(a3), jetrt_l(a4));
    END$b$, 'STABLE');
SELECT jetrt_def('weekday', 'V', 'integer',
    $b$BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_weekday(jetrt_dn(jetrt_day(jetrt_dt(a1))), 1);
    END$b$, 'STABLE');
SELECT jetrt_def('weekday', 'V,M', 'integer',
    $b$BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_weekday(jetrt_dn(jetrt_day(jetrt_dt(a1))), jetrt_l(a2)::integer);
    END$b$, 'STABLE');
DO $$
DECLARE
    f text[];
BEGIN
    FOREACH f SLICE 1 IN ARRAY ARRAY[
        ['year', 'extract(year FROM jetrt_day(s))'], ['month', 'extract(month FROM jetrt_day(s))'],
        ['day', 'extract(day FROM jetrt_day(s))'], ['hour', 'jetrt_sod(s) / 3600'],
        ['minute', 'jetrt_sod(s) / 60 % 60'], ['second', 'jetrt_sod(s) % 60']] LOOP
        PERFORM jetrt_def(f[1], 'V', 'integer', format(
            'DECLARE s double precision; BEGIN IF a1 IS NULL THEN RETURN NULL; END IF; '
            's := jetrt_dt(a1); RETURN %s; END', f[2]), 'STABLE');
    END LOOP;
END
$$;
SELECT jetrt_def('monthname', 'N', 'text', $b$BEGIN RETURN jetrt_month_name(jetrt_l(a1)::integer, false); END$b$);
SELECT jetrt_def('monthname', 'N,V', 'text',
    $b$DECLARE m bigint := jetrt_l(a1);
    BEGIN RETURN jetrt_month_name(m::integer, jetrt_b(a2)); END$b$);
SELECT jetrt_def('weekdayname', 'N', 'text',
    $b$BEGIN RETURN jetrt_weekday_name(jetrt_l(a1)::integer, false, 1); END$b$);
SELECT jetrt_def('weekdayname', 'N,V', 'text',
    $b$DECLARE w bigint := jetrt_l(a1);
    BEGIN RETURN jetrt_weekday_name(w::integer, jetrt_b(a2), 1); END$b$);
SELECT jetrt_def('weekdayname', 'N,V,N', 'text',
    $b$DECLARE w bigint := jetrt_l(a1);
    BEGIN RETURN jetrt_weekday_name(w::integer, jetrt_b(a2), jetrt_l(a3)::integer); END$b$);

-- Operators ------------------------------------------------------------------------------------

-- jet_date(x): x marked as a date for the function it is passed to; text passes unchanged.
SELECT jetrt_def('date', 'double precision', 'jet_date', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('date', 'jet_date', 'jet_date', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('date', 'W', 'jet_date', $b$BEGIN RETURN a1; END$b$);
SELECT jetrt_def('date', 'T', 'text', $b$BEGIN RETURN a1; END$b$);

-- '&': Null only when every operand is Null; numbers and dates as CStr writes them.
CREATE OR REPLACE FUNCTION jetrt_cs(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION jetrt_cs(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_numtext(v) $$;
CREATE OR REPLACE FUNCTION jetrt_cs(v jet_date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_datetext(v) $$;

CREATE OR REPLACE FUNCTION jet_concat(VARIADIC parts text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    out text;
BEGIN
    IF parts IS NULL OR array_position(ARRAY(SELECT p IS NOT NULL FROM unnest(parts) p), true) IS NULL THEN
        RETURN NULL;
    END IF;
    out := array_to_string(parts, '', '');
    PERFORM jetrt_space_check(length(out));
    RETURN out;
END
$$;

-- Operands of other types, up to six (dates up to four): every mix but all text, which the
-- variadic form takes.
DO $$
DECLARE
    arity integer;
    types text;
    combo text[];
    args text;
    body text;
BEGIN
    FOR arity IN 2..6 LOOP
        types := CASE WHEN arity <= 4 THEN 'text|double precision|jet_date' ELSE 'text|double precision' END;
        FOR combo IN
            WITH RECURSIVE c(n, sig) AS (
                SELECT 1, ARRAY[t] FROM unnest(string_to_array(types, '|')) t
                UNION ALL
                SELECT n + 1, sig || t FROM c, unnest(string_to_array(types, '|')) t WHERE n < arity)
            SELECT sig FROM c WHERE n = arity AND NOT sig <@ ARRAY['text']
        LOOP
            args := '';
            body := '';
            FOR i IN 1..arity LOOP
                args := args || CASE WHEN i > 1 THEN ', ' ELSE '' END || 'a' || i || ' ' || combo[i];
                body := body || CASE WHEN i > 1 THEN ', ' ELSE '' END || 'jetrt_cs(a' || i || ')';
            END LOOP;
            EXECUTE format('CREATE OR REPLACE FUNCTION jet_concat(%s) RETURNS text LANGUAGE sql IMMUTABLE AS %L',
                           args, 'SELECT jet_concat(' || body || ')');
        END LOOP;
    END LOOP;
END
$$;

-- '+' when the operand types are not known: texts join, a text meeting a number is read as one.
SELECT jetrt_def('add', 'T,T', 'text',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        PERFORM jetrt_space_check(length(a1) + length(a2));
        RETURN a1 || a2;
    END$b$);
DO $$
DECLARE
    sig text;
BEGIN
    FOREACH sig IN ARRAY ARRAY['text,double precision', 'double precision,text',
                               'double precision,double precision'] LOOP
        PERFORM jetrt_def('add', sig, 'double precision',
            'BEGIN
                IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
                RETURN jetrt_sum(jetrt_d(a1), jetrt_d(a2));
            END');
    END LOOP;
END
$$;
SELECT jetrt_def('add', 'W,W', 'bigint',
    $b$BEGIN RETURN a1::bigint + a2::bigint; END$b$);
SELECT jetrt_def('add', 'M|jet_date,jet_date', 'jet_date',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_checked(jetrt_sum(jetrt_d(a1), a2));
    END$b$);
SELECT jetrt_def('add', 'jet_date,M', 'jet_date',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_checked(jetrt_sum(a1, jetrt_d(a2)));
    END$b$);

-- "\" and Mod: operands rounded half to even into Longs, the quotient truncated, the
-- remainder with the dividend's sign.
CREATE OR REPLACE FUNCTION jetrt_whole_division(x bigint, y bigint, remainder boolean)
RETURNS bigint LANGUAGE plpgsql IMMUTABLE STRICT AS $$
BEGIN
    IF y = 0 THEN PERFORM jetrt_raise(11); END IF;
    RETURN CASE WHEN remainder THEN mod(x, y) ELSE x / y END;
END
$$;
SELECT jetrt_def(name, 'N,N', 'bigint', format(
    'BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_whole_division(jetrt_l(a1), jetrt_l(a2), %L);
    END', remainder))
FROM (VALUES ('intdiv', false), ('mod', true)) AS ops(name, remainder);
SELECT jetrt_def('pow', 'N,N', 'double precision',
    $b$DECLARE x double precision; y double precision; size double precision;
    BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        x := jetrt_d(a1); y := jetrt_d(a2);
        IF (x = 0 AND y < 0) OR (x < 0 AND y <> trunc(y)) THEN PERFORM jetrt_raise(5); END IF;
        IF x = 0 OR y = 0 THEN RETURN power(x, y); END IF;
        size := y * log(abs(x));
        IF size > 308.254715559916 THEN PERFORM jetrt_raise(6); END IF;
        IF size < -323.3 THEN RETURN 0; END IF;
        RETURN power(x, y);
    END$b$);

SELECT jetrt_def('like', 'V,V', 'boolean',
    $b$BEGIN
        IF a1 IS NULL OR a2 IS NULL THEN RETURN NULL; END IF;
        RETURN jetrt_like(jetrt_s(a1), jetrt_s(a2));
    END$b$);

-- Aggregates -----------------------------------------------------------------------------------

-- First and Last: the value of the first and of the last row the group met, Null included.
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['text', 'double precision', 'jet_date', 'smallint', 'integer', 'bigint'] LOOP
        EXECUTE format('CREATE OR REPLACE FUNCTION jetrt_first_step(s %1$s[], v %1$s) RETURNS %1$s[] '
                       'LANGUAGE sql IMMUTABLE AS ''SELECT CASE WHEN s IS NULL THEN ARRAY[v] ELSE s END''', t);
        EXECUTE format('CREATE OR REPLACE FUNCTION jetrt_last_step(s %1$s[], v %1$s) RETURNS %1$s[] '
                       'LANGUAGE sql IMMUTABLE AS ''SELECT ARRAY[v]''', t);
        EXECUTE format('CREATE OR REPLACE FUNCTION jetrt_pick_final(s %1$s[]) RETURNS %1$s '
                       'LANGUAGE sql IMMUTABLE AS ''SELECT s[1]''', t);
        EXECUTE format('CREATE OR REPLACE AGGREGATE jet_first(%1$s) (SFUNC = jetrt_first_step, '
                       'STYPE = %1$s[], FINALFUNC = jetrt_pick_final)', t);
        EXECUTE format('CREATE OR REPLACE AGGREGATE jet_last(%1$s) (SFUNC = jetrt_last_step, '
                       'STYPE = %1$s[], FINALFUNC = jetrt_pick_final)', t);
    END LOOP;
END
$$;

-- StDev, StDevP, Var, VarP over the non-Null values; Null with too few of them.
CREATE OR REPLACE AGGREGATE jet_stdev(double precision) (SFUNC = float8_accum, STYPE = float8[],
    FINALFUNC = float8_stddev_samp, INITCOND = '{0,0,0}', PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE jet_stdevp(double precision) (SFUNC = float8_accum, STYPE = float8[],
    FINALFUNC = float8_stddev_pop, INITCOND = '{0,0,0}', PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE jet_var(double precision) (SFUNC = float8_accum, STYPE = float8[],
    FINALFUNC = float8_var_samp, INITCOND = '{0,0,0}', PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE jet_varp(double precision) (SFUNC = float8_accum, STYPE = float8[],
    FINALFUNC = float8_var_pop, INITCOND = '{0,0,0}', PARALLEL = SAFE);

-- The version of these functions, read back by the installer (raise it with every change).
CREATE OR REPLACE FUNCTION jetrt_version() RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT 1 $$;
