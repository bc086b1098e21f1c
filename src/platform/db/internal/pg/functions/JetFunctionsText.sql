-- Text for the server's run-time functions: case mapping letter by letter, searches with the
-- compare methods, Replace, the Windows-1252 code page, StrComp's order and Jet's LIKE.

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
