-- Demo data of the header editor's tabs: registers, company parameters, and items, taxation, payables,
-- cost distribution, freight apportionment, related documents, attachments and divergences of several
-- of the demo invoices (700001 and 700012 open, 700002 and 700003 closed, 700004 a closed freight
-- invoice, 700005 with divergences, 700007 a customer's return).

-- Brazil is country 55 wherever the invoice screens compare country codes.
UPDATE morvo_fis.pais SET codigo_pais = 55 WHERE id_pais = 1 AND codigo_pais = 1058;

INSERT INTO morvo_mat.natureza_operacao (codigo_natureza_operacao, nome, tipo_natureza) VALUES
  (1101, 'Compra para industrialização', 'DE'), (1556, 'Compra de material para uso ou consumo', 'DE'),
  (2102, 'Compra para comercialização (interestadual)', 'FE'), (1353, 'Aquisição de serviço de transporte', 'DE'),
  (1202, 'Devolução de venda', 'DE')
ON CONFLICT (codigo_natureza_operacao) DO NOTHING;

INSERT INTO morvo_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES
  (1, '10019900'), (2, '48191000'), (3, '38089199') ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.material (codigo_material, nome, unidade_estoque, utiliza_lote_validade, id_classificacao_fiscal) VALUES
  (5001, 'Milho em grão', 'KG', 0, 1), (5002, 'Caixa de papelão 40x30', 'UN', 0, 2),
  (5003, 'Defensivo agrícola 5L', 'UN', 1, 3), (5004, 'Óleo lubrificante 20L', 'UN', 0, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.almoxarifado (codigo_almoxarifado, nome) VALUES
  (1, 'Almoxarifado Central'), (2, 'Depósito de Insumos') ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.material_fornecedor (codigo_material, codigo_fornecedor, codigo_material_fornecedor) VALUES
  (5001, 101, 'MG-001'), (5002, 101, 'CX-4030'), (5003, 102, 'DEF-5L'), (5004, 102, 'OL-20');
INSERT INTO morvo_fis.bem (id_bem, codigo_bem, descricao) VALUES
  (1, 'TR-0001', 'Trator de pneus 110cv'), (2, 'CM-0007', 'Caminhão graneleiro') ON CONFLICT DO NOTHING;

INSERT INTO morvo_fis.tipo_imposto (codigo_tipo_imposto, descricao, retencao_fonte, base_calculo_cumulativa,
  tipo_aliquota_imp_retencao, gera_titulo_pagar) VALUES
  (1, 'ICMS', 0, 0, NULL, 0), (2, 'IPI', 0, 0, NULL, 0), (3, 'PIS', 0, 0, NULL, 0), (4, 'COFINS', 0, 0, NULL, 0),
  (5, 'IRRF', 1, 0, 'F', 1), (6, 'INSS', 1, 0, 'F', 1), (11, 'ISS', 0, 0, NULL, 0)
ON CONFLICT DO NOTHING;
INSERT INTO morvo_fis.tipo_retencao_irrf (id_tipo_retencao_irrf, codigo_retencao, descricao) VALUES
  (1, '1708', 'Remuneração de serviços profissionais prestados por pessoa jurídica') ON CONFLICT DO NOTHING;

INSERT INTO morvo_fis.modalidade_frete_nfe (codigo, descricao) VALUES
  (0, 'Contratação do Frete por conta do Remetente (CIF)'), (1, 'Contratação do Frete por conta do Destinatário (FOB)'),
  (2, 'Contratação do Frete por conta de Terceiros'), (3, 'Transporte Próprio por conta do Remetente'),
  (4, 'Transporte Próprio por conta do Destinatário'), (9, 'Sem Ocorrência de Transporte')
ON CONFLICT DO NOTHING;
INSERT INTO morvo_fis.tipo_ligacao (codigo, descricao) VALUES
  (1, 'Monofásico'), (2, 'Bifásico'), (3, 'Trifásico') ON CONFLICT DO NOTHING;
INSERT INTO morvo_fis.grupo_tensao (codigo, descricao) VALUES
  (1, 'A - Alta Tensão'), (2, 'B - Baixa Tensão') ON CONFLICT DO NOTHING;

-- Company parameters.
INSERT INTO morvo_mat.parametro_materiais (codigo_empresa, codigo_tipo_ligacao, codigo_grupo_tensao) VALUES
  (1, 3, 2), (2, 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES
  (1, 0), (2, 0) ON CONFLICT DO NOTHING;
INSERT INTO morvo_ven.parametros (codigo_empresa)
SELECT e.codigo_empresa FROM morvo_fis.empresa e
 WHERE e.codigo_empresa IN (1, 2)
   AND NOT EXISTS (SELECT 1 FROM morvo_ven.parametros p WHERE p.codigo_empresa = e.codigo_empresa);
UPDATE morvo_ven.parametros SET versao_xml_nfe = coalesce(versao_xml_nfe, '4.00'),
       fechamento_frete_faturamento = coalesce(fechamento_frete_faturamento, 0),
       limite_quebra_peso = coalesce(limite_quebra_peso, 0.5)
 WHERE codigo_empresa IN (1, 2);
INSERT INTO morvo_ger.grupo_workflow (id_grupo_workflow, id_tabela_base, descricao, ativo) VALUES
  (1, 1, 'Aprovação de divergências da nota de entrada', 0) ON CONFLICT DO NOTHING;

INSERT INTO morvo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES
  (3101, 'Mercadorias para revenda', 1, 1), (3205, 'Fretes e carretos', 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO morvo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
  (10, 'Administrativo', 1), (20, 'Logística', 1) ON CONFLICT DO NOTHING;

-- Items: 700001 and 700012 open, 700002 and 700003 closed, 700005 with divergences, 700007 a return.
INSERT INTO morvo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
  codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_conferida, unidade_entrada, valor_unitario,
  valor_unitario_item, valor_mercadoria, valor_total, icms, ipi, aliquota_icms_nfe, aliquota_ipi_nfe, reducao_icms,
  base_calculo_icms, valor_icms_nfe, base_calculo_ipi, valor_ipi, credita_icms, credita_ipi, credita_pis,
  credita_cofins, codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi,
  situacao_tributaria_pis, situacao_tributaria_cofins, aliquota_percentual_pis, aliquota_percentual_cofins,
  base_calculo_pis, base_calculo_cofins, valor_pis_nfe, valor_cofins_nfe, valor_desconto_item,
  percentual_desconto_item)
SELECT nextval('morvo_mat.sq_item_entrada'), v.nota, v.material, v.almox, v.qtd, v.qtd, 0, v.und, v.unit, v.unit,
       round(v.qtd * v.unit, 2), round(v.qtd * v.unit, 2), v.icms, v.ipi, v.icms, v.ipi, 0,
       CASE WHEN v.icms > 0 THEN round(v.qtd * v.unit, 2) ELSE 0 END, round(v.qtd * v.unit * v.icms / 100, 2),
       CASE WHEN v.ipi > 0 THEN round(v.qtd * v.unit, 2) ELSE 0 END, round(v.qtd * v.unit * v.ipi / 100, 2),
       1, CASE WHEN v.ipi > 0 THEN 1 ELSE 0 END, 1, 1, v.cfop, v.cst, CASE WHEN v.ipi > 0 THEN '00' ELSE '49' END,
       '50', '50', 1.65, 7.6, round(v.qtd * v.unit, 2), round(v.qtd * v.unit, 2),
       round(v.qtd * v.unit * 0.0165, 2), round(v.qtd * v.unit * 0.076, 2), 0, 0
  FROM (VALUES (700001, 5001, 1, 1500, 'KG', 0.08, 12, 0, 1101, '000'),
               (700001, 5002, 1, 40, 'UN', 3.5, 12, 5, 1101, '000'),
               (700002, 5003, 2, 4, 'UN', 85.9, 0, 0, 1556, '040'),
               (700002, 5004, 2, 2, 'UN', 210.0, 18, 0, 1556, '000'),
               (700003, 5001, 1, 2000, 'KG', 0.09, 7, 0, 2102, '000'),
               (700005, 5002, 1, 60, 'UN', 3.4, 12, 5, 1101, '000'),
               (700007, 5002, 1, 10, 'UN', 4.2, 12, 0, 1202, '000'),
               (700012, 5001, 1, 800, 'KG', 0.085, 12, 0, 1101, '000')) v(nota, material, almox, qtd, und, unit,
                                                                          icms, ipi, cfop, cst)
 ORDER BY v.nota, v.material;

CALL morvo_mat."pkg_tributacao_entrada$gera_tributacao_item"(700001);
CALL morvo_mat."pkg_tributacao_entrada$gera_tributacao_item"(700002);
CALL morvo_mat."pkg_tributacao_entrada$gera_tributacao_item"(700003);
CALL morvo_mat."pkg_tributacao_entrada$gera_tributacao_item"(700005);

-- A withheld income tax entered by hand on a closed invoice.
INSERT INTO morvo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
  codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota,
  imposto_creditado, origem, destacado, id_tipo_retencao_irrf, liberado_imposto_creditado)
VALUES (nextval('morvo_mat.sq_tributacao_entrada'), 700002, 5, 1, 1556, 763.60, 1.5, 11.45, 'M', 0, 1, 0);

-- Payables: two instalments of 700002, one of 700001, and 700003 paid through its due-date link.
INSERT INTO morvo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_emissao,
  data_vencimento_original, data_vencimento, valor, numero_titulo, numero_titulo_banco, multa, mora_diaria,
  desconto, valor_pago, abatimento, despesas, desconto_diario, juros_multa, juros_mora, origem, codigo_empresa,
  codigo_empresa_local, codigo_indice, sequencial_nota_entrada)
SELECT nextval('morvo_fin.sq_titulo_pagar'), n.codigo_fornecedor, n.data_emissao,
       n.data_entrada + t.dias * interval '1 day', n.data_entrada + t.dias * interval '1 day',
       round(n.valor_total / t.parcelas, 2), n.nota_entrada || '/' || t.numero, '.', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M',
       n.codigo_empresa, n.codigo_empresa, 1, n.sequencial_nota_entrada
  FROM morvo_mat.nota_entrada n
  JOIN (VALUES (700001, 1, 1, 30), (700002, 1, 2, 30), (700002, 2, 2, 60)) t(nota, numero, parcelas, dias)
    ON t.nota = n.sequencial_nota_entrada
 ORDER BY n.sequencial_nota_entrada, t.numero;
INSERT INTO morvo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_emissao,
  data_vencimento_original, data_vencimento, valor, numero_titulo, numero_titulo_banco, multa, mora_diaria,
  desconto, valor_pago, abatimento, despesas, origem, codigo_empresa, codigo_empresa_local, codigo_indice)
SELECT nextval('morvo_fin.sq_titulo_pagar'), n.codigo_fornecedor, n.data_emissao, n.data_entrada + interval '20 days',
       n.data_entrada + interval '20 days', n.valor_total, 'ADT-' || n.nota_entrada, '.', 0, 0, 0, n.valor_total, 0, 0,
       'A', n.codigo_empresa, n.codigo_empresa, 1
  FROM morvo_mat.nota_entrada n WHERE n.sequencial_nota_entrada = 700003;
INSERT INTO morvo_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, codigo_fornecedor, valor_pago)
SELECT 700003, t.sequencial_titulo_pagar, t.codigo_fornecedor, t.valor
  FROM morvo_fin.titulo_pagar t WHERE t.numero_titulo = 'ADT-1003';
INSERT INTO morvo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, arquivo)
SELECT 1, t.sequencial_titulo_pagar, 'Boleto da primeira parcela', 'boleto_1002_1.pdf', convert_to('%PDF-1.4 demo', 'UTF8')
  FROM morvo_fin.titulo_pagar t WHERE t.numero_titulo = '1002/1';

-- Cost distribution of 700002 (by hand) and 700001 (from the items).
INSERT INTO morvo_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_objeto_custo,
  codigo_empenho, valor, origem)
SELECT nextval('morvo_mat.sq_nota_entrada_custo'), n.sequencial_nota_entrada, 10, 3101, n.valor_total, v.origem
  FROM morvo_mat.nota_entrada n
  JOIN (VALUES (700001, 'A'), (700002, 'M')) v(nota, origem) ON v.nota = n.sequencial_nota_entrada;

-- The freight invoice 700004 carries the goods of 700002 and 700003.
INSERT INTO morvo_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, sequencial_nota_entrada)
SELECT nextval('morvo_mat.sq_frete_nota_entrada'), 700004, v.nota FROM (VALUES (700002), (700003)) v(nota);

-- Equipment history, invoices, attachments, related documents.
INSERT INTO morvo_mat.historico_nota_equipamento (id_historico_nota_equipamento, id_bem, sequencial_nota_entrada, observacoes)
VALUES (nextval('morvo_mat.sq_historico_nota_equipamento'), 1, 700002, 'Troca de óleo e filtros na revisão de 500 horas');
INSERT INTO morvo_ven.ordem_venda (id_ordem_venda, descricao) VALUES (1, 'Exportação de milho - lote 12')
ON CONFLICT DO NOTHING;
INSERT INTO morvo_ven.invoice (id_invoice, numero_invoice, id_ordem_venda) VALUES (1, 'INV-2024-0012', 1)
ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, id_invoice, valor)
SELECT nextval('morvo_mat.sq_nota_entrada_invoice'), 700001, 1, round(valor_total / 2, 2)
  FROM morvo_mat.nota_entrada WHERE sequencial_nota_entrada = 700001;
INSERT INTO morvo_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, arquivo)
VALUES (nextval('morvo_mat.sq_nota_entrada_anexos'), 700002, 'Pedido de compra assinado', 'pedido_1002.txt',
        convert_to('Pedido 1002 - assinado', 'UTF8'));
INSERT INTO morvo_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo,
  nota_entrada_relacionada, valor_rateio)
VALUES (nextval('morvo_mat.sq_nota_entrada_documentos'), 700004, 'E', 700002, 0),
       (nextval('morvo_mat.sq_nota_entrada_documentos'), 700004, 'E', 700003, 0);

-- A purchase order delivered by 700001 and one still open for 700012, with their items.
INSERT INTO morvo_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa,
  codigo_fornecedor, data_emissao, codigo_empenho, valor_total, frete)
VALUES (2024, 101, '101/2024', 1, 101, trunc(LOCALTIMESTAMP(0)) - interval '40 days', 3101, 260.00, 0),
       (2024, 102, '102/2024', 2, 100, trunc(LOCALTIMESTAMP(0)) - interval '30 days', 3101, 170.00, 0)
ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
  codigo_almoxarifado, quantidade, quantidade_recebida, valor_unitario, valor_total)
VALUES (1, 2024, 101, 5001, 1, 1500, 0, 0.08, 120.00), (2, 2024, 101, 5002, 1, 40, 0, 3.5, 140.00),
       (3, 2024, 102, 5001, 1, 2000, 0, 0.085, 170.00)
ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.ordem_compra_entregue (sequencial_nota_entrada, ano_ordem_compra, numero_ordem_compra)
VALUES (700001, 2024, 101) ON CONFLICT DO NOTHING;

-- A customer's occurrence report returned by 700007, with its sales note.
INSERT INTO morvo_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao,
  data_emissao, codigo_cliente, valor_total, sequencial_pedido)
VALUES (800001, 1, 4501, '1', 'NFE', 'I', trunc(LOCALTIMESTAMP(0)) - interval '20 days', 200, 840.00, 900001)
ON CONFLICT DO NOTHING;
INSERT INTO morvo_ven.pedido (sequencial_pedido, valor_frete_pagar) VALUES (900001, 35.00) ON CONFLICT DO NOTHING;
INSERT INTO morvo_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, data, sequencial_pedido, gera_recepcao_fisica,
  codigo_cliente, codigo_empresa, operacao, opcao_devolucao, tipo_devolucao, nota_entrada, sequencial_nota_entrada)
VALUES (1, trunc(LOCALTIMESTAMP(0)) - interval '15 days', 900001, 1, 200, 1, 'D', 'T', 'P', 1, 700007)
ON CONFLICT DO NOTHING;

-- Divergences found when 700005 was closed.
INSERT INTO morvo_mat.nota_entrada_divergencia (id_nota_entrada_divergencia, sequencial_nota_entrada, tipo, situacao,
  tipo_divergencia, descricao, valor_a, valor_b)
VALUES (1, 700005, 'O', 'P', 'NO', 'Valor unitário diverge da ordem de compra', '3,40', '3,25'),
       (2, 700005, 'A', 'P', 'RF', 'Quantidade recebida menor que a faturada', '60', '58')
ON CONFLICT DO NOTHING;
INSERT INTO morvo_mat.ppl_divergencia_nota (sequencial_nota_entrada, codigo_material, descricao_material, unidade_entrada,
  tolerancia, qtde_nota, peso_nota, qtde_recepcao, peso_recepcao, qtde_refaturamento, peso_refaturamento,
  ajuste_entrada_pc, ajuste_entrada, ajuste_saida_pc, ajuste_saida, quantidade_saida, peso_saida, qtde_nf_complemento,
  peso_nf_complemento, qtde_nf_devolucao, peso_nf_devolucao, diferenca_qtde, diferenca_peso, diferenca_ajuste_manual,
  como_resolver)
VALUES (700005, 5002, 'Caixa de papelão 40x30', 'UN', 2, 60, 0, 58, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0,
        'Solicitar nota de complemento ou devolução parcial ao fornecedor.');

-- The freight invoice's CT-e with its freight letter, and a supply order of the trip.
INSERT INTO morvo_fis.cte (id_cte, codigo_empresa, numero, serie, data_emissao, valor_total_servico, chave_acesso)
VALUES (1, 2, 3456, '1', trunc(LOCALTIMESTAMP(0)) - interval '6 days', 310.00, NULL) ON CONFLICT DO NOTHING;
INSERT INTO morvo_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_subcontratacao)
VALUES (1, 1, 250.00) ON CONFLICT DO NOTHING;
UPDATE morvo_mat.nota_entrada SET sequencial_carta_frete = 1
 WHERE sequencial_nota_entrada = 700004 AND sequencial_carta_frete IS NULL;
INSERT INTO morvo_fis.cte_viagem (id_cte_viagem, data_emissao)
VALUES (1, trunc(LOCALTIMESTAMP(0)) - interval '7 days') ON CONFLICT DO NOTHING;
INSERT INTO morvo_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, codigo_ordem_abastecimento, id_cte_viagem,
  codigo_fornecedor, situacao, sequencial_nota_entrada)
VALUES (1, 17, 1, 100, 'A', 700004), (2, 18, 1, 100, 'A', NULL) ON CONFLICT DO NOTHING;

-- The physical reception of 700005's boxes, a product of the material.
INSERT INTO morvo_ven.produto (sequencial_produto, codigo_material, descricao_faturamento)
VALUES (1, 5002, 'CAIXA PAPELAO 40X30') ON CONFLICT DO NOTHING;
UPDATE morvo_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 1;
INSERT INTO morvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, numero_nota_entrada, serie, id_entidade,
  tipo_documento, data_recepcao)
SELECT 1, n.codigo_empresa, n.nota_entrada, n.serie, f.id_entidade, 'N', n.data_entrada
  FROM morvo_mat.nota_entrada n JOIN morvo_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
 WHERE n.sequencial_nota_entrada = 700005
ON CONFLICT DO NOTHING;
INSERT INTO morvo_ven.item_recepcao_material (id_recepcao_produto, codigo_material, quantidade, peso)
VALUES (1, 5002, 58, 0);
