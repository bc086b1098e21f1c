-- Numbers for the server's run-time functions: the jet_date domain, the case-blind collation,
-- errors with the run time's numbers, numbers read from Italian text and written as CStr does.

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

-- Str: the number with a decimal point and a leading blank when not negative.
CREATE OR REPLACE FUNCTION jetrt_str(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN v >= 0 THEN ' ' ELSE '' END || replace(jetrt_numtext(v), ',', '.')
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
