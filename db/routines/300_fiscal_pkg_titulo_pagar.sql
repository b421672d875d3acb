-- MORVO_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar: whether a payable's short due date is released
-- (0: not released). Least stand-in: every due date is released; the payables area may replace it with
-- its rule table.
CREATE OR REPLACE FUNCTION morvo_fin."pkg_titulo_pagar$liberacaovencimentopagar"(
  p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo varchar, p_usuario_liberado varchar,
  p_data_vencimento timestamp) RETURNS integer LANGUAGE sql STABLE AS
$$ SELECT 1 $$;
GRANT EXECUTE ON FUNCTION morvo_fin."pkg_titulo_pagar$liberacaovencimentopagar"(numeric, numeric, varchar, varchar, timestamp)
  TO "MORVO_USER";
