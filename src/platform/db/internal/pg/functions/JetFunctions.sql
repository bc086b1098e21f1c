-- The run time's functions for SQL on a server archive: the same names and results as the
-- functions the embedded archive registers, written in PL/pgSQL so any server can hold them.
-- Errors carry the run time's number: SQLSTATE 'JT' + three digits, message 'vb:<n>:<text>'.
-- Helpers are named jetrt_*; every public function is jet_<run-time name>. The helpers come
-- first, from JetFunctionsNumbers, -Dates, -Convert, -Text and -Format.sql, in that order.
-- CREATE OR REPLACE keeps a function's identity but cannot change its parameter names or
-- result type: a version that changes them drops the old function first.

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

-- The public functions ---------------------------------------------------------------------------
-- Argument types: V a value of any kind (text, number, date), N a number or its text,
-- W the whole-number types that keep their type, T text only.

CREATE OR REPLACE FUNCTION jetrt_types(kinds text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT string_agg(CASE part
        WHEN 'V' THEN 'text|double precision|jet_date'
        WHEN 'N' THEN 'text|double precision'
        WHEN 'M' THEN 'text|double precision|integer|bigint|smallint|numeric'
        WHEN 'W' THEN 'smallint|integer|bigint'
        WHEN 'T' THEN 'text'
        WHEN 'C' THEN 'boolean|smallint|integer|bigint|numeric|double precision|text'
        ELSE part END, '|' ORDER BY o)
    FROM unnest(string_to_array(kinds, '|')) WITH ORDINALITY AS u(part, o)
$$;

CREATE OR REPLACE FUNCTION jetrt_def(name text, kinds text, result text, body text,
                                     volatility text DEFAULT 'IMMUTABLE') RETURNS void
LANGUAGE sql AS $$
    SELECT jetrt_define(name,
        CASE WHEN kinds = '' THEN '{}'::text[]
             ELSE ARRAY(SELECT jetrt_types(x) FROM unnest(string_to_array(kinds, ',')) WITH ORDINALITY u(x, o) ORDER BY o) END,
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
SELECT jetrt_def(side, 'V,M', 'text', format(
    'BEGIN
        IF a1 IS NULL THEN RETURN NULL; END IF;
        DECLARE n bigint := jetrt_l(a2);
        BEGIN PERFORM jetrt_require(n >= 0); RETURN %s(jetrt_s(a1), least(n, 2147483647)::integer); END;
    END', side))
FROM (VALUES ('left'), ('right')) AS sides(side);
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
