-- Conversions of one argument by its type (text, double precision, jet_date), as the run
-- time converts: CDbl, CLng, CStr, CDate, CBool, Val, CSng, CCur, Round.

-- Conversions of one argument, by its type: text, double precision (numbers), jet_date.

-- The value, or error 94 for Null: the run time's conversions refuse Null.
CREATE OR REPLACE FUNCTION jetrt_need(v anyelement) RETURNS anyelement
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN PERFORM jetrt_raise(94); END IF;
    RETURN v;
END
$$;

-- CDbl.
CREATE OR REPLACE FUNCTION jetrt_d(v text) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_dbl(v) $$;
CREATE OR REPLACE FUNCTION jetrt_d(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_need(v) $$;

-- CLng and friends: half to even into [low, high].
CREATE OR REPLACE FUNCTION jetrt_l(v text, low bigint DEFAULT -2147483648,
                                   high bigint DEFAULT 2147483647) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_whole(jetrt_dbl(v), low, high) $$;
CREATE OR REPLACE FUNCTION jetrt_l(v double precision, low bigint DEFAULT -2147483648,
                                   high bigint DEFAULT 2147483647) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_whole(v, low, high) $$;

-- CStr.
CREATE OR REPLACE FUNCTION jetrt_s(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_need(v) $$;
CREATE OR REPLACE FUNCTION jetrt_s(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_numtext(jetrt_need(v)) $$;
CREATE OR REPLACE FUNCTION jetrt_s(v jet_date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_datetext(jetrt_need(v::double precision)) $$;

-- CDate as a serial.
CREATE OR REPLACE FUNCTION jetrt_dt(v text) RETURNS double precision
LANGUAGE sql STABLE AS $$ SELECT jetrt_date_of_text(v) $$;
CREATE OR REPLACE FUNCTION jetrt_dt(v double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_checked(v) $$;
CREATE OR REPLACE FUNCTION jetrt_dt(v jet_date) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT jetrt_need(v::double precision) $$;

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
