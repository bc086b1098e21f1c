-- Dates for the server's run-time functions: day numbers since 30/12/1899, calendar parts,
-- weeks, text read as a date, DateAdd, DateDiff and DatePart.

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
