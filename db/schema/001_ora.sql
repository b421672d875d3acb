-- Compatibility schema, first on every connection's search path: what makes PostgreSQL answer as Oracle
-- where the code relies on it. Function bodies name pg_catalog's operators explicitly, since they run
-- with the caller's search path.

-- '||' treats NULL as an empty string; an empty result is NULL, as Oracle's empty string.
CREATE OR REPLACE FUNCTION ora.cat(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(coalesce(a, '') OPERATOR(pg_catalog.||) coalesce(b, ''), '') $$;
CREATE OR REPLACE FUNCTION ora.cat(a text, b anynonarray) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(coalesce(a, '') OPERATOR(pg_catalog.||) coalesce(b::text, ''), '') $$;
CREATE OR REPLACE FUNCTION ora.cat(a anynonarray, b text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT nullif(coalesce(a::text, '') OPERATOR(pg_catalog.||) coalesce(b, ''), '') $$;

CREATE OPERATOR ora.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = ora.cat);
CREATE OPERATOR ora.|| (LEFTARG = text, RIGHTARG = anynonarray, FUNCTION = ora.cat);
CREATE OPERATOR ora.|| (LEFTARG = anynonarray, RIGHTARG = text, FUNCTION = ora.cat);

-- Difference of two dates in days, as a number (PostgreSQL would give an interval).
CREATE OR REPLACE FUNCTION ora.days_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (extract(epoch FROM a OPERATOR(pg_catalog.-) b) / 86400)::numeric $$;
CREATE OR REPLACE FUNCTION ora.days_between(a oracle.date, b oracle.date) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT (extract(epoch FROM a::timestamp OPERATOR(pg_catalog.-) b::timestamp) / 86400)::numeric $$;
CREATE OPERATOR ora.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = ora.days_between);
CREATE OPERATOR ora.- (LEFTARG = oracle.date, RIGHTARG = oracle.date, FUNCTION = ora.days_between);

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA ora TO "MORVO_USER";
