-- MORVO_FIS.PKG_INCONSISTENCIA_CONTABIL: records the session's pending accounting inconsistencies
-- (grava_inconsistencia) and resets them (zera_inconsistencia). Only the calling session's rows.
CREATE OR REPLACE PROCEDURE morvo_fis."pkg_inconsistencia_contabil$grava_inconsistencia"() LANGUAGE sql AS
$$ INSERT INTO morvo_fis.inconsistencia_contabilizacao
          (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
   SELECT sessao, codigo_empresa, data, chave, especie, documento, descricao_erro
     FROM morvo_fis.inconsistencia_pendente WHERE sessao = pg_backend_pid() $$;

CREATE OR REPLACE PROCEDURE morvo_fis."pkg_inconsistencia_contabil$zera_inconsistencia"() LANGUAGE sql AS
$$ DELETE FROM morvo_fis.inconsistencia_pendente WHERE sessao = pg_backend_pid() $$;

GRANT EXECUTE ON PROCEDURE morvo_fis."pkg_inconsistencia_contabil$grava_inconsistencia"(),
  morvo_fis."pkg_inconsistencia_contabil$zera_inconsistencia"() TO "MORVO_USER";
