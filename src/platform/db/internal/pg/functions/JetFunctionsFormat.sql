-- Format on the server: named formats, sections, number, date and text patterns with the
-- Italian settings.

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
