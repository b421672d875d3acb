-- Accounting inconsistencies found by the online accounting. Rows belong to the database session that
-- recorded them (sessao = backend process id), so one workstation's clean-up never touches another's.
CREATE TABLE IF NOT EXISTS morvo_fis.inconsistencia_contabilizacao (
  sessao integer NOT NULL DEFAULT pg_backend_pid(),
  codigo_empresa numeric(5),
  data timestamp(0),
  chave numeric(15),
  especie varchar(10),
  documento varchar(30),
  descricao_erro varchar(4000)
);
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_sessao
  ON morvo_fis.inconsistencia_contabilizacao (sessao);

-- Inconsistencies the accounting has found and not yet recorded (stand-in of the package's state).
CREATE TABLE IF NOT EXISTS morvo_fis.inconsistencia_pendente
  (LIKE morvo_fis.inconsistencia_contabilizacao INCLUDING DEFAULTS);
