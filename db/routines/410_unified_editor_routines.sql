-- Stand-ins of the stored routines the incoming-invoice header editor calls from its tabs.

-- PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM: replaces the invoice's generated taxation rows (ORIGEM
-- 'A') by the sums of its items per nature of operation: ICMS, IPI, PIS and COFINS, taxed (1) when the
-- items carry the tax, else "other" (3) on the items' total; rows entered by hand stay.
CREATE OR REPLACE PROCEDURE morvo_mat."pkg_tributacao_entrada$gera_tributacao_item"(p_sequencial_nota numeric)
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM morvo_mat.tributacao_entrada
   WHERE sequencial_nota_entrada = p_sequencial_nota AND coalesce(origem, 'A') = 'A';
  INSERT INTO morvo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
    codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota,
    imposto_creditado, reducao_base_icms, imposto_calculado, origem, destacado, liberado_imposto_creditado)
  SELECT nextval('morvo_mat.sq_tributacao_entrada'), p_sequencial_nota, s.tipo,
         CASE WHEN s.imposto > 0 THEN 1 ELSE 3 END, s.natureza,
         CASE WHEN s.imposto > 0 THEN s.base ELSE s.total END,
         CASE WHEN s.imposto > 0 AND s.base > 0 THEN round(s.imposto * 100 / s.base, 4) ELSE 0 END,
         s.imposto, 0, s.imposto, 'A', 1, 0
    FROM (SELECT t.tipo, i.codigo_natureza_operacao natureza,
                 sum(coalesce(i.valor_total, 0)) total,
                 sum(coalesce(CASE t.tipo WHEN 1 THEN i.base_calculo_icms WHEN 2 THEN i.base_calculo_ipi
                                          WHEN 3 THEN i.base_calculo_pis ELSE i.base_calculo_cofins END, 0)) base,
                 sum(coalesce(CASE t.tipo WHEN 1 THEN i.valor_icms_nfe WHEN 2 THEN i.valor_ipi
                                          WHEN 3 THEN i.valor_pis_nfe ELSE i.valor_cofins_nfe END, 0)) imposto
            FROM morvo_mat.item_entrada i
           CROSS JOIN (VALUES (1), (2), (3), (4)) t(tipo)
           WHERE i.sequencial_nota_entrada = p_sequencial_nota
           GROUP BY t.tipo, i.codigo_natureza_operacao) s
   ORDER BY s.natureza, s.tipo;
END $$;

-- PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA: items of the invoice from the open quantities of its delivered
-- purchase orders (all of them, or the one order given), skipping order items already on the invoice.
CREATE OR REPLACE PROCEDURE morvo_mat."pkg_item_entrada$gera_item_entrada"(
  p_sequencial_nota numeric, p_ano numeric DEFAULT NULL, p_ordem numeric DEFAULT NULL)
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO morvo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
    codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_conferida, valor_unitario,
    valor_unitario_item, valor_mercadoria, valor_total, credita_icms, credita_ipi, credita_pis, credita_cofins,
    codigo_natureza_operacao, situacao_tributaria_pis, situacao_tributaria_cofins)
  SELECT nextval('morvo_mat.sq_item_entrada'), p_sequencial_nota, c.codigo_material, c.codigo_almoxarifado,
         c.quantidade - coalesce(c.quantidade_recebida, 0), c.quantidade - coalesce(c.quantidade_recebida, 0), 0,
         c.valor_unitario, c.valor_unitario,
         round((c.quantidade - coalesce(c.quantidade_recebida, 0)) * c.valor_unitario, 2),
         round((c.quantidade - coalesce(c.quantidade_recebida, 0)) * c.valor_unitario, 2),
         1, 0, 0, 0,
         (SELECT i.codigo_natureza_operacao FROM morvo_mat.item_entrada i
           WHERE i.sequencial_nota_entrada = p_sequencial_nota
           ORDER BY i.sequencial_item_entrada DESC FETCH FIRST 1 ROWS ONLY), '70', '70'
    FROM morvo_mat.ordem_compra_entregue e
    JOIN morvo_mat.item_compra c ON c.ano_ordem_compra = e.ano_ordem_compra
                                AND c.numero_ordem_compra = e.numero_ordem_compra
   WHERE e.sequencial_nota_entrada = p_sequencial_nota
     AND (p_ano IS NULL OR e.ano_ordem_compra = p_ano)
     AND (p_ordem IS NULL OR e.numero_ordem_compra = p_ordem)
     AND c.quantidade - coalesce(c.quantidade_recebida, 0) > 0
     AND coalesce(c.codigo_almoxarifado, 0) > 0
     AND NOT EXISTS (SELECT 1 FROM morvo_mat.item_entrada i
                      WHERE i.sequencial_nota_entrada = p_sequencial_nota
                        AND i.codigo_material = c.codigo_material)
   ORDER BY c.id_item_compra;
END $$;

-- PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE: a freight invoice with an expense item and no generated
-- cost row gets one (ORIGEM 'A') for its total, on its own expense item and cost object.
CREATE OR REPLACE PROCEDURE morvo_mat."pkg_nota_entrada_custo$gera_custo_nota_frete"(p_sequencial_nota numeric)
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO morvo_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_objeto_custo,
    codigo_empenho, valor, origem)
  SELECT nextval('morvo_mat.sq_nota_entrada_custo'), n.sequencial_nota_entrada, n.codigo_objeto_custo,
         n.codigo_empenho, coalesce(n.valor_total, 0), 'A'
    FROM morvo_mat.nota_entrada n
    JOIN morvo_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
   WHERE n.sequencial_nota_entrada = p_sequencial_nota
     AND coalesce(c.frete, 0) = 1
     AND n.codigo_empenho IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM morvo_mat.nota_entrada_custo x
                      WHERE x.sequencial_nota_entrada = n.sequencial_nota_entrada AND x.origem = 'A');
END $$;

-- PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA: 1 when the invoice relates incoming invoices that have a cost
-- distribution (its accounts must follow theirs), else 0.
CREATE OR REPLACE FUNCTION morvo_mat."pkg_nota_entrada$verificanotareferenciada"(p_sequencial_nota numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM morvo_mat.nota_entrada_documentos d
                             JOIN morvo_mat.nota_entrada_custo c ON c.sequencial_nota_entrada = d.nota_entrada_relacionada
                            WHERE d.sequencial_nota_entrada = p_sequencial_nota)
              THEN 1 ELSE 0 END $$;

-- PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA: the reception comparison rows recorded for the invoice.
CREATE OR REPLACE FUNCTION morvo_mat."pkg_nota_entrada$ppl_divergencia_nota"(p_sequencial_nota_entrada numeric)
RETURNS SETOF morvo_mat.ppl_divergencia_nota LANGUAGE sql STABLE AS $$
  SELECT * FROM morvo_mat.ppl_divergencia_nota WHERE sequencial_nota_entrada = p_sequencial_nota_entrada $$;

-- PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO: the order's payment forms as text; none known here.
CREATE OR REPLACE FUNCTION morvo_mat."pkg_ordem_compra$concatena_forma_pagamento"(p_numero numeric, p_ano numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$ SELECT CAST(NULL AS varchar) $$;

-- CUSTO_MEDIO: average unit cost of the material over the company's closed invoices entered up to the
-- date; 0 without any.
CREATE OR REPLACE FUNCTION morvo_mat.custo_medio(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(round(sum(i.valor_total) / nullif(sum(i.quantidade), 0), 6), 0)
    FROM morvo_mat.item_entrada i
    JOIN morvo_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
   WHERE i.codigo_material = p_material AND n.codigo_empresa = p_empresa
     AND n.situacao = 'F' AND n.data_entrada <= p_data $$;
