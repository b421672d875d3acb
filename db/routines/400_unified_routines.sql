-- Routines the unified incoming-invoice list and its header checks call.

-- Digits of a text (CNPJ, CPF, postcodes).
CREATE OR REPLACE FUNCTION morvo.so_numero(p_texto text) RETURNS varchar LANGUAGE sql IMMUTABLE AS
$$ SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $$;

-- 1 when the session user may work with the company.
CREATE OR REPLACE FUNCTION morvo.permissao_empresa(p_empresa numeric) RETURNS numeric LANGUAGE sql STABLE AS
$$ SELECT CASE WHEN EXISTS (SELECT 1 FROM morvo.empresas_permitidas WHERE codigo_empresa = p_empresa)
               THEN 1 ELSE 0 END $$;

-- Next own-issued number of a company for a kind of invoice ("NE", "NEP", "DS"). The counter row is
-- locked until the caller's transaction ends, so two workstations never take the same number; the first
-- number of a kind follows the highest one already stored for the company.
CREATE OR REPLACE FUNCTION morvo_mat.gerar_numero_nfe(p_empresa numeric, p_tipo varchar) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
  v numeric;
BEGIN
  INSERT INTO morvo_mat.numero_nfe (codigo_empresa, tipo_nota, ultimo_numero)
  SELECT p_empresa, p_tipo,
         greatest(coalesce((SELECT max(nota_entrada) FROM morvo_mat.nota_entrada
                             WHERE codigo_empresa = p_empresa AND origem = 'D'), 0),
                  coalesce((SELECT max(nota_saida) FROM morvo_mat.nota_saida
                             WHERE codigo_empresa = p_empresa), 0))
  ON CONFLICT (codigo_empresa, tipo_nota) DO NOTHING;
  UPDATE morvo_mat.numero_nfe SET ultimo_numero = ultimo_numero + 1
   WHERE codigo_empresa = p_empresa AND tipo_nota = p_tipo
  RETURNING ultimo_numero INTO v;
  RETURN v;
END $$;

-- Caption of an invoice state: 'NF' for own-issued NF-e states, 'NE' for incoming-invoice states.
CREATE OR REPLACE FUNCTION morvo_nfe.descricao_situacao(p_situacao varchar, p_tipo varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_tipo = 'NF' THEN
           CASE p_situacao WHEN 'D' THEN 'Digitação' WHEN 'V' THEN 'Validada' WHEN 'A' THEN 'Autorizada'
                           WHEN 'C' THEN 'Cancelada' WHEN 'R' THEN 'Rejeitada' WHEN 'G' THEN 'Denegada'
                           WHEN 'T' THEN 'Transmitida' WHEN 'P' THEN 'Processamento' ELSE p_situacao END
         ELSE
           CASE p_situacao WHEN 'A' THEN 'Aberta' WHEN 'D' THEN 'Divergências' WHEN 'V' THEN 'Advertências'
                           WHEN 'O' THEN 'Ag. Análise' WHEN 'L' THEN 'Analisado' WHEN 'F' THEN 'Fechada'
                           WHEN 'C' THEN 'Cancelada' WHEN 'R' THEN 'Denegada' ELSE p_situacao END
         END $$;

CREATE OR REPLACE FUNCTION morvo_nfe.descricao_forma_emissao(p_forma numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE p_forma WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS' WHEN 3 THEN 'Contingência SCAN'
                      WHEN 4 THEN 'Contingência DPEC' WHEN 5 THEN 'Contingência FS-DA'
                      WHEN 6 THEN 'Contingência SVC-AN' WHEN 7 THEN 'Contingência SVC-RS'
                      WHEN 9 THEN 'Contingência Off-line' ELSE '' END $$;

-- 1 when the account has child accounts.
CREATE OR REPLACE FUNCTION morvo_fis."pkg_conta_contabil$possui_filhos"(p_conta numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM morvo_fis.conta_contabil f
                            JOIN morvo_fis.conta_contabil p ON f.codigo_conta_pai = p.codigo_conta_contabil
                           WHERE p.conta = p_conta) THEN 1 ELSE 0 END $$;
