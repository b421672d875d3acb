-- Oracle's USER and UID pseudo-columns, as the dialect rewrites them ("user"(), uid()): the session
-- user upper-cased, as Oracle reports it, and a number identifying it. Named so the column reads
-- USER / UID, as it does on Oracle.
CREATE OR REPLACE FUNCTION ora."user"() RETURNS varchar LANGUAGE sql STABLE PARALLEL SAFE AS
$$ SELECT upper(session_user::text)::varchar $$;

CREATE OR REPLACE FUNCTION ora.uid() RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE AS
$$ SELECT oid::integer FROM pg_catalog.pg_roles WHERE rolname = session_user $$;

GRANT EXECUTE ON FUNCTION ora."user"(), ora.uid() TO "MORVO_USER";

-- TO_DATE as Oracle has it: a date with its time of day. pg_catalog's to_date, found first on the search
-- path, returns a bare date and drops the time.
CREATE OR REPLACE FUNCTION ora.to_date(str text, fmt text) RETURNS oracle.date LANGUAGE sql STABLE PARALLEL SAFE AS
$$ SELECT oracle.to_date(str, fmt) $$;

GRANT EXECUTE ON FUNCTION ora.to_date(text, text) TO "MORVO_USER";
