-- MORVO: the product's common schema.

-- Oracle's one-row table, also under the product's own schema.
CREATE OR REPLACE VIEW morvo.dual AS SELECT 'X'::varchar(1) AS dummy;

-- Session rows the host leaves for the module ("*BDE*<parameter>"). Each database session sees and
-- deletes only its own rows; the host clears its backend's rows before writing new ones.
CREATE TABLE morvo.morvo_session_rows (
  backend_pid integer NOT NULL DEFAULT pg_backend_pid(),
  name        varchar(200) NOT NULL,
  c_value     varchar(4000),
  n_value     numeric
);
CREATE INDEX morvo_session_rows_pid ON morvo.morvo_session_rows (backend_pid);
CREATE VIEW morvo.morvo_session AS
  SELECT name, c_value, n_value FROM morvo.morvo_session_rows WHERE backend_pid = pg_backend_pid();
GRANT SELECT, INSERT, DELETE ON morvo.morvo_session TO "MORVO_USER";
REVOKE ALL ON morvo.morvo_session_rows FROM "MORVO_USER";
