-- Tables, sequences and views behind the tabs of the incoming-invoice header editor: items, taxation,
-- freight apportionment, cost distribution, payables, equipment history, invoices, related documents,
-- attachments, livestock and supply orders, occurrence reports, divergences, freight letter, energy and
-- freight-modality lists. Shared tables are created when absent and their columns added when missing.

-- Registers read by the tabs ---------------------------------------------------------------------------
ALTER TABLE morvo_ven.entidade ADD COLUMN IF NOT EXISTS id_pais numeric(5);

ALTER TABLE morvo_mat.natureza_operacao ADD COLUMN IF NOT EXISTS nome varchar(100);
ALTER TABLE morvo_fis.situacao_tributaria ADD COLUMN IF NOT EXISTS descricao varchar(100);

CREATE TABLE IF NOT EXISTS morvo_fis.classificacao_fiscal (id_classificacao_fiscal numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fis.classificacao_fiscal ADD COLUMN IF NOT EXISTS codigo_ncm varchar(10);

CREATE TABLE IF NOT EXISTS morvo_mat.material (codigo_material numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.material
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS unidade_estoque varchar(5),
  ADD COLUMN IF NOT EXISTS utiliza_lote_validade numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal numeric(10);

CREATE TABLE IF NOT EXISTS morvo_mat.almoxarifado (codigo_almoxarifado numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.almoxarifado ADD COLUMN IF NOT EXISTS nome varchar(60);

CREATE TABLE IF NOT EXISTS morvo_mat.material_fornecedor (
  codigo_material numeric(10) NOT NULL,
  codigo_fornecedor numeric(10) NOT NULL
);
ALTER TABLE morvo_mat.material_fornecedor ADD COLUMN IF NOT EXISTS codigo_material_fornecedor varchar(30);

CREATE TABLE IF NOT EXISTS morvo_fis.bem (id_bem numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fis.bem
  ADD COLUMN IF NOT EXISTS codigo_bem varchar(20),
  ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Company parameters of materials (energy tab) and of incoming invoices (tax-authority key panel).
CREATE TABLE IF NOT EXISTS morvo_mat.parametro_materiais (codigo_empresa numeric(5) PRIMARY KEY);
ALTER TABLE morvo_mat.parametro_materiais
  ADD COLUMN IF NOT EXISTS codigo_tipo_ligacao numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_grupo_tensao numeric(5);

CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_parametros (codigo_empresa numeric(5) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_parametros ADD COLUMN IF NOT EXISTS consulta_chave_acesso_sefaz numeric(1);

-- Company sales parameters.
CREATE TABLE IF NOT EXISTS morvo_ven.parametros (codigo_empresa numeric(5) PRIMARY KEY);
ALTER TABLE morvo_ven.parametros
  ADD COLUMN IF NOT EXISTS serie_materia_prima varchar(5),
  ADD COLUMN IF NOT EXISTS especie_materia_prima varchar(5),
  ADD COLUMN IF NOT EXISTS serie_devolucao_saida varchar(5),
  ADD COLUMN IF NOT EXISTS especie_devolucao_saida varchar(5),
  ADD COLUMN IF NOT EXISTS controla_numeracao_nota numeric(1),
  ADD COLUMN IF NOT EXISTS fechamento_frete_faturamento numeric(1),
  ADD COLUMN IF NOT EXISTS serie_nfe_ent_produtor_rural varchar(5),
  ADD COLUMN IF NOT EXISTS especie_nfe_ent_produtor_rural varchar(5),
  ADD COLUMN IF NOT EXISTS limite_quebra_peso numeric(9,4),
  ADD COLUMN IF NOT EXISTS gera_desc_tit_acordo_comercial numeric(1),
  ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar(10);

-- Category switches the editor reads when it shows.
ALTER TABLE morvo_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS obrigatorio_ordem_compra numeric(1),
  ADD COLUMN IF NOT EXISTS valida_comissao numeric(1),
  ADD COLUMN IF NOT EXISTS valida_comissao_compra numeric(1),
  ADD COLUMN IF NOT EXISTS valida_fechamento_frete_compra numeric(1),
  ADD COLUMN IF NOT EXISTS efd_registroc100 numeric(1),
  ADD COLUMN IF NOT EXISTS exige_ordem_abastecimento numeric(1),
  ADD COLUMN IF NOT EXISTS permitir_digitacao_manual numeric(1);

CREATE TABLE IF NOT EXISTS morvo_ger.grupo_workflow (id_grupo_workflow numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ger.grupo_workflow
  ADD COLUMN IF NOT EXISTS id_tabela_base numeric(10),
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS ativo numeric(1);

-- Energy tab lists and freight modalities of the NF-e.
CREATE TABLE IF NOT EXISTS morvo_fis.tipo_ligacao (codigo numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fis.tipo_ligacao ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS morvo_fis.grupo_tensao (codigo numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fis.grupo_tensao ADD COLUMN IF NOT EXISTS descricao varchar(60);
-- codes as text, as the header keeps them
CREATE OR REPLACE VIEW morvo_fis.v_tipo_ligacao AS
  SELECT CAST(t.codigo AS varchar(5)) codigo, t.descricao FROM morvo_fis.tipo_ligacao t;
CREATE OR REPLACE VIEW morvo_fis.v_grupo_tensao AS
  SELECT CAST(g.codigo AS varchar(5)) codigo, g.descricao FROM morvo_fis.grupo_tensao g;

CREATE TABLE IF NOT EXISTS morvo_fis.modalidade_frete_nfe (codigo numeric(1) PRIMARY KEY);
ALTER TABLE morvo_fis.modalidade_frete_nfe ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Items -------------------------------------------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_item_entrada;
ALTER TABLE morvo_mat.item_entrada
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_und numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_conversao numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_conferida numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_caixa numeric(15,4),
  ADD COLUMN IF NOT EXISTS unidade_entrada varchar(5),
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(5),
  ADD COLUMN IF NOT EXISTS valor_unitario numeric(18,7),
  ADD COLUMN IF NOT EXISTS valor_unitario_item numeric(18,7),
  ADD COLUMN IF NOT EXISTS valor_mercadoria numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_frete numeric(15,2),
  ADD COLUMN IF NOT EXISTS acrescimo_nota numeric(15,2),
  ADD COLUMN IF NOT EXISTS percentual_desconto_item numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_desconto_item numeric(15,2),
  ADD COLUMN IF NOT EXISTS percentual_acrescimo_item numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_acrescimo_item numeric(15,2),
  ADD COLUMN IF NOT EXISTS icms numeric(9,4),
  ADD COLUMN IF NOT EXISTS ipi numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_icms_nfe numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_ipi_nfe numeric(9,4),
  ADD COLUMN IF NOT EXISTS reducao_icms numeric(9,4),
  ADD COLUMN IF NOT EXISTS base_calculo_icms numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_nfe numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_ipi numeric(15,2),
  ADD COLUMN IF NOT EXISTS base_calculo_ipi numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_ipi_nfe numeric(15,2),
  ADD COLUMN IF NOT EXISTS credita_icms numeric(1),
  ADD COLUMN IF NOT EXISTS credita_ipi numeric(1),
  ADD COLUMN IF NOT EXISTS credita_pis numeric(1),
  ADD COLUMN IF NOT EXISTS credita_cofins numeric(1),
  ADD COLUMN IF NOT EXISTS credita_icms_st numeric(1),
  ADD COLUMN IF NOT EXISTS credita_diferencial_aliquota numeric(1),
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3),
  ADD COLUMN IF NOT EXISTS situacao_tributaria_ipi varchar(3),
  ADD COLUMN IF NOT EXISTS situacao_tributaria_pis varchar(3),
  ADD COLUMN IF NOT EXISTS situacao_tributaria_cofins varchar(3),
  ADD COLUMN IF NOT EXISTS aliquota_pis numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_cofins numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_percentual_pis numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_percentual_cofins numeric(9,4),
  ADD COLUMN IF NOT EXISTS base_calculo_pis numeric(15,2),
  ADD COLUMN IF NOT EXISTS base_calculo_cofins numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_pis_nfe numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_cofins_nfe numeric(15,2),
  ADD COLUMN IF NOT EXISTS credito_presumido_pis_cofins numeric(9,4),
  ADD COLUMN IF NOT EXISTS icms_diferido numeric(9,4),
  ADD COLUMN IF NOT EXISTS base_calculo_icms_st numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_icms_st numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_reducao_icms_st numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_icms_st numeric(15,2),
  ADD COLUMN IF NOT EXISTS formato_icms_st_retido varchar(1),
  ADD COLUMN IF NOT EXISTS base_calculo_icms_st_retido numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_icms_st_retido numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_red_icms_st_retido numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_icms_st_retido numeric(15,2),
  ADD COLUMN IF NOT EXISTS diferencial_aliquota numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_icms_interno numeric(9,4),
  ADD COLUMN IF NOT EXISTS aliquota_estado_origem numeric(9,4),
  ADD COLUMN IF NOT EXISTS base_diferencial_aliquota numeric(15,2),
  ADD COLUMN IF NOT EXISTS libera_base_dif_aliquota numeric(1),
  ADD COLUMN IF NOT EXISTS valor_diferencial_aliquota numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_destacado_nfe numeric(15,2),
  ADD COLUMN IF NOT EXISTS base_calculo_iss numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_iss numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_iss numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota_desoneracao numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_desoneracao numeric(15,2),
  ADD COLUMN IF NOT EXISTS libera_valor_desoneracao numeric(1),
  ADD COLUMN IF NOT EXISTS liberado_valor_icms_nfe numeric(1),
  ADD COLUMN IF NOT EXISTS liberado_valor_ipi_nfe numeric(1),
  ADD COLUMN IF NOT EXISTS liberado_valor_pis_nfe numeric(1),
  ADD COLUMN IF NOT EXISTS liberado_valor_cofins_nfe numeric(1),
  ADD COLUMN IF NOT EXISTS liberado_valor_iss numeric(1),
  ADD COLUMN IF NOT EXISTS tributacao_alterada_manual numeric(1),
  ADD COLUMN IF NOT EXISTS destaca_ipi_base_calculo_icms numeric(1),
  ADD COLUMN IF NOT EXISTS nao_considera_desconto numeric(1),
  ADD COLUMN IF NOT EXISTS tipo_di numeric(1),
  ADD COLUMN IF NOT EXISTS numero_di varchar(20),
  ADD COLUMN IF NOT EXISTS data_registro_di timestamp(0),
  ADD COLUMN IF NOT EXISTS id_entidade_exportador numeric(10),
  ADD COLUMN IF NOT EXISTS uf_desembaraco varchar(2),
  ADD COLUMN IF NOT EXISTS local_desembaraco varchar(60),
  ADD COLUMN IF NOT EXISTS data_desembaraco timestamp(0),
  ADD COLUMN IF NOT EXISTS base_calculo_importacao numeric(15,2),
  ADD COLUMN IF NOT EXISTS despesas_aduaneiras numeric(15,2),
  ADD COLUMN IF NOT EXISTS iof numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_imposto_importacao numeric(15,2),
  ADD COLUMN IF NOT EXISTS import_id_entidade_inter numeric(10),
  ADD COLUMN IF NOT EXISTS import_tipo_intermediador numeric(1),
  ADD COLUMN IF NOT EXISTS tpvia_transporte_intermediario numeric(2),
  ADD COLUMN IF NOT EXISTS import_valor_adicional_renov numeric(15,2),
  ADD COLUMN IF NOT EXISTS codigo_bem varchar(20),
  ADD COLUMN IF NOT EXISTS id_bem numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_marca_bem varchar(20),
  ADD COLUMN IF NOT EXISTS id_marca_bem numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_modelo_bem varchar(20),
  ADD COLUMN IF NOT EXISTS id_modelo_bem numeric(10),
  ADD COLUMN IF NOT EXISTS id_categoria_bem numeric(10),
  ADD COLUMN IF NOT EXISTS calcular_depreciacao numeric(1),
  ADD COLUMN IF NOT EXISTS valor_base_depreciacao_bem numeric(15,2),
  ADD COLUMN IF NOT EXISTS vida_util_bem numeric(5),
  ADD COLUMN IF NOT EXISTS taxa_depreciacao_bem numeric(9,4),
  ADD COLUMN IF NOT EXISTS valor_depreciacao_acumulada numeric(15,2),
  ADD COLUMN IF NOT EXISTS gerar_ciap_bem numeric(1),
  ADD COLUMN IF NOT EXISTS valor_base_ciap_bem numeric(15,3),
  ADD COLUMN IF NOT EXISTS valor_original_ciap_bem numeric(15,2),
  ADD COLUMN IF NOT EXISTS numero_parcela_ciap_bem numeric(3),
  ADD COLUMN IF NOT EXISTS id_agregado numeric(10),
  ADD COLUMN IF NOT EXISTS aplicacao_direta numeric(1),
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(15),
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric(10),
  ADD COLUMN IF NOT EXISTS imprime_obs_livros numeric(1),
  ADD COLUMN IF NOT EXISTS prev_possui_contribuicao numeric(1),
  ADD COLUMN IF NOT EXISTS libera_retencao_principal numeric(1),
  ADD COLUMN IF NOT EXISTS libera_retencao_adicional numeric(1);

CREATE TABLE IF NOT EXISTS morvo_mat.item_entrada_processo (sequencial_item_entrada numeric(15) NOT NULL);
ALTER TABLE morvo_mat.item_entrada_processo
  ADD COLUMN IF NOT EXISTS tipo varchar(1),
  ADD COLUMN IF NOT EXISTS valor numeric(15,2);

-- ICMS/IPI exempt and other amounts and the PIS/COFINS credit split of each item (own market, non-taxed
-- and export revenues). Stand-ins: exempt by the tax situations of exemption, other by the rest of the
-- untaxed items, and the whole PIS/COFINS credit on the own market.
CREATE OR REPLACE VIEW morvo_fis.v_nota_entrada_icms AS
  SELECT i.sequencial_item_entrada id_item_nota,
         CASE WHEN i.codigo_situacao_tributaria IN ('040','041','30','40','41') THEN i.valor_total ELSE 0 END valor_icms_isentas,
         CASE WHEN nvl(i.valor_icms_nfe,0) = 0 AND nvl(i.codigo_situacao_tributaria,'090') NOT IN ('040','041','30','40','41')
              THEN i.valor_total ELSE 0 END valor_icms_outras,
         CASE WHEN i.situacao_tributaria_ipi IN ('02','52','04','54') THEN i.valor_total ELSE 0 END valor_ipi_isentas,
         CASE WHEN nvl(i.valor_ipi,0) = 0 AND nvl(i.situacao_tributaria_ipi,'49') NOT IN ('02','52','04','54')
              THEN i.valor_total ELSE 0 END valor_ipi_outras
    FROM morvo_mat.item_entrada i;

CREATE OR REPLACE VIEW morvo_fis.v_nota_entrada_pis_cofins AS
  SELECT i.sequencial_item_entrada id_item_nota,
         CASE WHEN nvl(i.credita_pis,0) = 1 THEN nvl(i.base_calculo_pis,0) ELSE 0 END base_pis_mi,
         CASE WHEN nvl(i.credita_pis,0) = 1 THEN nvl(i.valor_pis_nfe,0) ELSE 0 END valor_pis_mi,
         CAST(0 AS numeric) base_pis_nt, CAST(0 AS numeric) valor_pis_nt,
         CAST(0 AS numeric) base_pis_ex, CAST(0 AS numeric) valor_pis_ex,
         CASE WHEN nvl(i.credita_cofins,0) = 1 THEN nvl(i.base_calculo_cofins,0) ELSE 0 END base_cofins_mi,
         CASE WHEN nvl(i.credita_cofins,0) = 1 THEN nvl(i.valor_cofins_nfe,0) ELSE 0 END valor_cofins_mi,
         CAST(0 AS numeric) base_cofins_nt, CAST(0 AS numeric) valor_cofins_nt,
         CAST(0 AS numeric) base_cofins_ex, CAST(0 AS numeric) valor_cofins_ex
    FROM morvo_mat.item_entrada i;

-- Stock adjustments of a physical reception.
CREATE TABLE IF NOT EXISTS morvo_mat.conta_corrente_estoque_ajuste (sequencial_nota_entrada numeric(15) NOT NULL);
ALTER TABLE morvo_mat.conta_corrente_estoque_ajuste
  ADD COLUMN IF NOT EXISTS sequencial_item_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS operacao varchar(1),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4);

-- Taxation ----------------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS morvo_fis.tipo_imposto (codigo_tipo_imposto numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fis.tipo_imposto
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS retencao_fonte numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS base_calculo_cumulativa numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_aliquota_imp_retencao varchar(1),
  ADD COLUMN IF NOT EXISTS gera_titulo_pagar numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS morvo_fis.tipo_retencao_irrf (id_tipo_retencao_irrf numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fis.tipo_retencao_irrf
  ADD COLUMN IF NOT EXISTS codigo_retencao varchar(10),
  ADD COLUMN IF NOT EXISTS descricao varchar(200);

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_tributacao_entrada;
CREATE TABLE IF NOT EXISTS morvo_mat.tributacao_entrada (sequencial_tributacao_entrada numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.tributacao_entrada
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_tipo_imposto numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao numeric(1),
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric(10),
  ADD COLUMN IF NOT EXISTS base_calculo numeric(15,2),
  ADD COLUMN IF NOT EXISTS aliquota numeric(9,4),
  ADD COLUMN IF NOT EXISTS imposto_creditado numeric(15,2),
  ADD COLUMN IF NOT EXISTS reducao_base_icms numeric(9,4),
  ADD COLUMN IF NOT EXISTS imposto_calculado numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_tributacao_base numeric(15),
  ADD COLUMN IF NOT EXISTS aliquota_icms_corresp numeric(9,4),
  ADD COLUMN IF NOT EXISTS observacoes varchar(4000),
  ADD COLUMN IF NOT EXISTS origem varchar(1),
  ADD COLUMN IF NOT EXISTS destacado numeric(1),
  ADD COLUMN IF NOT EXISTS id_tipo_retencao_irrf numeric(10),
  ADD COLUMN IF NOT EXISTS liberado_imposto_creditado numeric(1);
CREATE INDEX IF NOT EXISTS tributacao_entrada_nota ON morvo_mat.tributacao_entrada (sequencial_nota_entrada);

CREATE OR REPLACE VIEW morvo_mat.v_tributacao_entrada AS
  SELECT t.sequencial_tributacao_entrada, t.sequencial_nota_entrada, t.codigo_tipo_imposto,
         t.codigo_tipo_tributacao, t.codigo_natureza_operacao, t.base_calculo, t.aliquota, t.imposto_creditado,
         t.reducao_base_icms, t.imposto_calculado, t.id_tributacao_base, t.aliquota_icms_corresp, t.observacoes,
         t.origem, t.destacado, t.id_tipo_retencao_irrf, t.liberado_imposto_creditado,
         CAST(CASE t.codigo_tipo_tributacao WHEN 1 THEN 'Tributado' WHEN 2 THEN 'Isentas' WHEN 3 THEN 'Outras'
                   WHEN 4 THEN 'Diferença' WHEN 5 THEN 'Substituição Tributária' END AS varchar(30)) tributacao,
         n.nome descricao_natureza_operacao, r.codigo_retencao, r.descricao descricao_codigo_retencao
    FROM morvo_mat.tributacao_entrada t
    LEFT JOIN morvo_mat.natureza_operacao n ON n.codigo_natureza_operacao = t.codigo_natureza_operacao
    LEFT JOIN morvo_fis.tipo_retencao_irrf r ON r.id_tipo_retencao_irrf = t.id_tipo_retencao_irrf;

-- Freight apportionment, cost distribution ---------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_frete_nota_entrada;
CREATE TABLE IF NOT EXISTS morvo_mat.frete_nota_entrada (sequencial_frete_nota_entrada numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.frete_nota_entrada
  ADD COLUMN IF NOT EXISTS sequencial_nota_frete numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15);

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_nota_entrada_custo;
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_custo (id_nota_entrada_custo numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_custo
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empenho numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_conta_contabil numeric(10),
  ADD COLUMN IF NOT EXISTS valor numeric(15,2),
  ADD COLUMN IF NOT EXISTS origem varchar(1);
CREATE INDEX IF NOT EXISTS nota_entrada_custo_nota ON morvo_mat.nota_entrada_custo (sequencial_nota_entrada);

-- Payables ----------------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS morvo_fin.titulo_pagar (sequencial_titulo_pagar numeric(15) PRIMARY KEY);
ALTER TABLE morvo_fin.titulo_pagar
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_vencimento_original timestamp(0),
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS valor numeric(15,2),
  ADD COLUMN IF NOT EXISTS numero_titulo varchar(30),
  ADD COLUMN IF NOT EXISTS numero_titulo_banco varchar(30),
  ADD COLUMN IF NOT EXISTS multa numeric(15,2),
  ADD COLUMN IF NOT EXISTS mora_diaria numeric(15,2),
  ADD COLUMN IF NOT EXISTS desconto numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_pago numeric(15,2),
  ADD COLUMN IF NOT EXISTS abatimento numeric(15,2),
  ADD COLUMN IF NOT EXISTS despesas numeric(15,2),
  ADD COLUMN IF NOT EXISTS desconto_diario numeric(15,2),
  ADD COLUMN IF NOT EXISTS juros_multa numeric(15,2),
  ADD COLUMN IF NOT EXISTS juros_mora numeric(15,2),
  ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric(10),
  ADD COLUMN IF NOT EXISTS origem varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_empresa_local numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_indice numeric(5),
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_tributacao_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_empenho numeric(10),
  ADD COLUMN IF NOT EXISTS situacao_aprovacao varchar(1),
  ADD COLUMN IF NOT EXISTS data_baixa timestamp(0),
  ADD COLUMN IF NOT EXISTS id_contrato numeric(10),
  ADD COLUMN IF NOT EXISTS data_desconto timestamp(0),
  ADD COLUMN IF NOT EXISTS desc_tipo_desconto varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_favorecido numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_banco numeric(5);
CREATE INDEX IF NOT EXISTS titulo_pagar_nota ON morvo_fin.titulo_pagar (sequencial_nota_entrada);

CREATE OR REPLACE VIEW morvo_fin.v_titulo_pagar AS
  SELECT t.sequencial_titulo_pagar, t.codigo_fornecedor, t.data_emissao, t.data_vencimento_original,
         t.data_vencimento, t.valor, t.numero_titulo, t.numero_titulo_banco, t.multa, t.mora_diaria, t.desconto,
         t.valor_pago, t.abatimento, t.despesas, t.desconto_diario, t.juros_multa, t.juros_mora,
         t.sequencial_especie_titulo, t.origem, t.codigo_empresa, t.codigo_empresa_local, t.codigo_indice,
         t.sequencial_nota_entrada, t.sequencial_tributacao_entrada, t.codigo_empenho, t.situacao_aprovacao,
         t.data_baixa, t.id_contrato, t.data_desconto, t.desc_tipo_desconto, t.codigo_favorecido, t.codigo_banco,
         i.cifra, i.descricao descricao_indice, f.razao_social razao_social_fornecedor
    FROM morvo_fin.titulo_pagar t
    LEFT JOIN morvo_fin.indice i ON i.codigo_indice = t.codigo_indice
    LEFT JOIN morvo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor;

CREATE TABLE IF NOT EXISTS morvo_mat.vencimentos_nota (
  sequencial_nota_entrada numeric(15) NOT NULL,
  sequencial_titulo_pagar numeric(15) NOT NULL
);
ALTER TABLE morvo_mat.vencimentos_nota
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS valor_pago numeric(15,2);

CREATE TABLE IF NOT EXISTS morvo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos numeric(15) PRIMARY KEY);
ALTER TABLE morvo_fin.titulo_pagar_anexos
  ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar numeric(15),
  ADD COLUMN IF NOT EXISTS descricao varchar(4000),
  ADD COLUMN IF NOT EXISTS nome_arquivo varchar(255),
  ADD COLUMN IF NOT EXISTS arquivo bytea;

CREATE TABLE IF NOT EXISTS morvo_fin.especie_cobranca (id_especie_cobranca numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fin.especie_cobranca
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS tipo varchar(2);

-- Equipment history, invoices, attachments --------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_historico_nota_equipamento;
CREATE TABLE IF NOT EXISTS morvo_mat.historico_nota_equipamento (id_historico_nota_equipamento numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.historico_nota_equipamento
  ADD COLUMN IF NOT EXISTS id_bem numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS observacoes varchar(4000);

CREATE TABLE IF NOT EXISTS morvo_ven.ordem_venda (id_ordem_venda numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.ordem_venda ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE TABLE IF NOT EXISTS morvo_ven.invoice (id_invoice numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.invoice
  ADD COLUMN IF NOT EXISTS numero_invoice varchar(30),
  ADD COLUMN IF NOT EXISTS id_ordem_venda numeric(10);

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_nota_entrada_invoice;
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_invoice (id_nota_entrada_invoice numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_invoice
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS id_invoice numeric(10),
  ADD COLUMN IF NOT EXISTS valor numeric(15,2);

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_nota_entrada_anexos;
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_anexos (id_nota_entrada_anexos numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_anexos
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS descricao varchar(4000),
  ADD COLUMN IF NOT EXISTS nome_arquivo varchar(255),
  ADD COLUMN IF NOT EXISTS arquivo bytea;

-- Livestock settlements that pay payables and list invoices.
CREATE TABLE IF NOT EXISTS morvo_pec.acerto (id_acerto numeric(10) PRIMARY KEY);
CREATE TABLE IF NOT EXISTS morvo_pec.acerto_forma_pagamento (id_acerto numeric(10) NOT NULL);
ALTER TABLE morvo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar numeric(15);
CREATE TABLE IF NOT EXISTS morvo_pec.acerto_nota_fiscal (id_acerto numeric(10) NOT NULL);
ALTER TABLE morvo_pec.acerto_nota_fiscal ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15);

-- Related documents ---------------------------------------------------------------------------------------
ALTER TABLE morvo_mat.nota_saida
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(15),
  ADD COLUMN IF NOT EXISTS chave_acesso varchar(44);

CREATE TABLE IF NOT EXISTS morvo_ven.pedido (sequencial_pedido numeric(15) PRIMARY KEY);
ALTER TABLE morvo_ven.pedido
  ADD COLUMN IF NOT EXISTS valor_frete_pagar numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(5);
CREATE TABLE IF NOT EXISTS morvo_ven.romaneio (sequencial_romaneio numeric(15) PRIMARY KEY);

CREATE TABLE IF NOT EXISTS morvo_pec.ordem_compra_gado (id_ordem_compra_gado numeric(10) PRIMARY KEY);
ALTER TABLE morvo_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10),
  ADD COLUMN IF NOT EXISTS id_pecuarista numeric(10),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);
CREATE TABLE IF NOT EXISTS morvo_pec.recebimento_gado (id_recebimento_gado numeric(10) PRIMARY KEY);
ALTER TABLE morvo_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric(10),
  ADD COLUMN IF NOT EXISTS valor_frete numeric(15,2);
CREATE TABLE IF NOT EXISTS morvo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor numeric(10) PRIMARY KEY);
ALTER TABLE morvo_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS numero numeric(10),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS especie varchar(10),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric(10),
  ADD COLUMN IF NOT EXISTS chave_acesso varchar(44);

CREATE TABLE IF NOT EXISTS morvo_fis.cte (id_cte numeric(15) PRIMARY KEY);
ALTER TABLE morvo_fis.cte
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS numero numeric(10),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS especie varchar(10) DEFAULT 'CTE',
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_total_servico numeric(15,2),
  ADD COLUMN IF NOT EXISTS chave_acesso varchar(44);

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_nota_entrada_documentos;
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_documentos (id_nota_entrada_documentos numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_documentos
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS tipo varchar(1),
  ADD COLUMN IF NOT EXISTS nota_entrada_relacionada numeric(15),
  ADD COLUMN IF NOT EXISTS nota_saida_relacionada numeric(15),
  ADD COLUMN IF NOT EXISTS id_nota_fiscal_produtor numeric(10),
  ADD COLUMN IF NOT EXISTS id_recebimento_gado numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(15),
  ADD COLUMN IF NOT EXISTS valor_rateio numeric(15,2),
  ADD COLUMN IF NOT EXISTS np_modelo_documento_fiscal varchar(5),
  ADD COLUMN IF NOT EXISTS np_especie varchar(10),
  ADD COLUMN IF NOT EXISTS np_chave_acesso varchar(44),
  ADD COLUMN IF NOT EXISTS np_numero_nota_fiscal_produtor numeric(10),
  ADD COLUMN IF NOT EXISTS np_serie varchar(5),
  ADD COLUMN IF NOT EXISTS np_id_propriedade_rural numeric(10),
  ADD COLUMN IF NOT EXISTS np_id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS np_data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS id_cte numeric(15),
  ADD COLUMN IF NOT EXISTS modelo varchar(5),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS numero_documento numeric(10),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS chave_acesso varchar(44);
CREATE INDEX IF NOT EXISTS nota_entrada_documentos_nota ON morvo_mat.nota_entrada_documentos (sequencial_nota_entrada);

-- Freight letter of a CT-e.
CREATE TABLE IF NOT EXISTS morvo_fis.cte_carta_frete (sequencial_carta_frete numeric(15) PRIMARY KEY);
ALTER TABLE morvo_fis.cte_carta_frete
  ADD COLUMN IF NOT EXISTS id_cte numeric(15),
  ADD COLUMN IF NOT EXISTS valor_subcontratacao numeric(15,2);

-- Purchase orders: payment terms of the purchase process, items, livestock orders, supply orders --------
ALTER TABLE morvo_mat.ordem_compra
  ADD COLUMN IF NOT EXISTS frete numeric(15,2),
  ADD COLUMN IF NOT EXISTS ano_processo_compra numeric(4),
  ADD COLUMN IF NOT EXISTS numero_processo_compra numeric(10);
CREATE TABLE IF NOT EXISTS morvo_mat.condicao_pagamento_compra (id_condicao_pagamento_compra numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.condicao_pagamento_compra ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE TABLE IF NOT EXISTS morvo_mat.cotacao_compra (id_cotacao_compra numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.cotacao_compra
  ADD COLUMN IF NOT EXISTS ano_processo_compra numeric(4),
  ADD COLUMN IF NOT EXISTS numero_processo_compra numeric(10);
CREATE TABLE IF NOT EXISTS morvo_mat.cotacao_compra_fornecedor (id_cotacao_compra numeric(10) NOT NULL);
ALTER TABLE morvo_mat.cotacao_compra_fornecedor
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS id_condicao_pagamento_compra numeric(10);

CREATE TABLE IF NOT EXISTS morvo_mat.item_compra (id_item_compra numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.item_compra
  ADD COLUMN IF NOT EXISTS ano_ordem_compra numeric(4),
  ADD COLUMN IF NOT EXISTS numero_ordem_compra numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_recebida numeric(15,4),
  ADD COLUMN IF NOT EXISTS valor_unitario numeric(18,7),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2);

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_nota_entrada_ord_comp_gado;
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_ordem_compra_gado (id_nota_entrada_ord_comp_gado numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_ordem_compra_gado
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric(10);

CREATE TABLE IF NOT EXISTS morvo_fis.cte_viagem (id_cte_viagem numeric(15) PRIMARY KEY);
ALTER TABLE morvo_fis.cte_viagem ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);
CREATE TABLE IF NOT EXISTS morvo_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento numeric(15) PRIMARY KEY);
ALTER TABLE morvo_fis.cte_viagem_abastecimento
  ADD COLUMN IF NOT EXISTS codigo_ordem_abastecimento numeric(10),
  ADD COLUMN IF NOT EXISTS id_cte_viagem numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15);

-- Occurrence reports of customers' returns ---------------------------------------------------------------
CREATE TABLE IF NOT EXISTS morvo_ven.produto (sequencial_produto numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.produto
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(120),
  ADD COLUMN IF NOT EXISTS descricao_exportacao varchar(120);
CREATE TABLE IF NOT EXISTS morvo_ven.composicao (sequencial_produto numeric(10) NOT NULL);
ALTER TABLE morvo_ven.composicao ADD COLUMN IF NOT EXISTS sequencial_produto_componente numeric(10);

CREATE TABLE IF NOT EXISTS morvo_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(15),
  ADD COLUMN IF NOT EXISTS gera_recepcao_fisica numeric(1),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS operacao varchar(1),
  ADD COLUMN IF NOT EXISTS opcao_devolucao varchar(1),
  ADD COLUMN IF NOT EXISTS tipo_devolucao varchar(1),
  ADD COLUMN IF NOT EXISTS nota_entrada numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15);
CREATE TABLE IF NOT EXISTS morvo_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.boletim_ocorrencia_dev_item
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10);

-- Divergences of the conference tab ----------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_divergencia (id_nota_entrada_divergencia numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_divergencia
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS tipo varchar(1),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS tipo_divergencia varchar(2),
  ADD COLUMN IF NOT EXISTS descricao varchar(4000),
  ADD COLUMN IF NOT EXISTS valor_a varchar(100),
  ADD COLUMN IF NOT EXISTS valor_b varchar(100);
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_ocorr_item (id_nota_entrada_ocorr_item numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_ocorr_item
  ADD COLUMN IF NOT EXISTS id_nota_entrada_divergencia numeric(15),
  ADD COLUMN IF NOT EXISTS situacao varchar(1);

-- Invoiced against physically received quantities per material, as the divergence package reports them.
CREATE TABLE IF NOT EXISTS morvo_mat.ppl_divergencia_nota (sequencial_nota_entrada numeric(15) NOT NULL);
ALTER TABLE morvo_mat.ppl_divergencia_nota
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS descricao_material varchar(100),
  ADD COLUMN IF NOT EXISTS unidade_entrada varchar(5),
  ADD COLUMN IF NOT EXISTS tolerancia numeric(9,4),
  ADD COLUMN IF NOT EXISTS qtde_nota numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso_nota numeric(15,4),
  ADD COLUMN IF NOT EXISTS qtde_recepcao numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso_recepcao numeric(15,4),
  ADD COLUMN IF NOT EXISTS qtde_refaturamento numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso_refaturamento numeric(15,4),
  ADD COLUMN IF NOT EXISTS ajuste_entrada_pc numeric(15,4),
  ADD COLUMN IF NOT EXISTS ajuste_entrada numeric(15,4),
  ADD COLUMN IF NOT EXISTS ajuste_saida_pc numeric(15,4),
  ADD COLUMN IF NOT EXISTS ajuste_saida numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_saida numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso_saida numeric(15,4),
  ADD COLUMN IF NOT EXISTS qtde_nf_complemento numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso_nf_complemento numeric(15,4),
  ADD COLUMN IF NOT EXISTS qtde_nf_devolucao numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso_nf_devolucao numeric(15,4),
  ADD COLUMN IF NOT EXISTS diferenca_qtde numeric(15,4),
  ADD COLUMN IF NOT EXISTS diferenca_peso numeric(15,4),
  ADD COLUMN IF NOT EXISTS diferenca_ajuste_manual numeric(15,4),
  ADD COLUMN IF NOT EXISTS como_resolver varchar(4000);

CREATE TABLE IF NOT EXISTS morvo_ven.item_recepcao_material (id_recepcao_produto numeric(10) NOT NULL);
ALTER TABLE morvo_ven.item_recepcao_material
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso numeric(15,4);

-- Rural properties by entity (the partner areas may define the view first; it is kept then).
DO $$
BEGIN
  IF to_regclass('morvo_ven.v_propriedade_rural') IS NULL THEN
    CREATE VIEW morvo_ven.v_propriedade_rural AS
      SELECT p.id_propriedade_rural, p.descricao, c.id_entidade
        FROM morvo_pec.propriedade_rural p
        JOIN morvo_pec.pecuarista c ON c.id_pecuarista = p.id_pecuarista;
  END IF;
END $$;

-- Products of the received items and their compositions, product items of receptions, return lots.
ALTER TABLE morvo_ven.produto
  ADD COLUMN IF NOT EXISTS romaneio_composicao numeric(1),
  ADD COLUMN IF NOT EXISTS apuracao_quantidade_expedida numeric(1);
ALTER TABLE morvo_ven.composicao ADD COLUMN IF NOT EXISTS quantidade numeric(15,4);
CREATE TABLE IF NOT EXISTS morvo_ven.item_recepcao_produto (id_recepcao_produto numeric(10) NOT NULL);
ALTER TABLE morvo_ven.item_recepcao_produto
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_produto_origem numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso numeric(15,4);
CREATE TABLE IF NOT EXISTS morvo_ven.item_lote_devolucao (id_boletim_ocorrencia_dev_item numeric(10) NOT NULL);
ALTER TABLE morvo_ven.item_lote_devolucao
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso numeric(15,4);

-- Orders re-invoiced by occurrence reports, and their items.
ALTER TABLE morvo_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS refaturamento numeric(1),
  ADD COLUMN IF NOT EXISTS recepcao_fisica numeric(1);
CREATE TABLE IF NOT EXISTS morvo_ven.boletim_pedido_refaturado (id_boletim_ocorrencia_dev numeric(10) NOT NULL);
ALTER TABLE morvo_ven.boletim_pedido_refaturado ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(15);
CREATE TABLE IF NOT EXISTS morvo_ven.item_pedido (sequencial_pedido numeric(15) NOT NULL);
ALTER TABLE morvo_ven.item_pedido
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_expedida numeric(15,4),
  ADD COLUMN IF NOT EXISTS tipo_unidade varchar(1);
ALTER TABLE morvo_ven.produto
  ADD COLUMN IF NOT EXISTS unidade varchar(5),
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric(15,4);

-- Return notes issued for an invoice and their typed items.
CREATE TABLE IF NOT EXISTS morvo_mat.nota_devolucao (id_nota_devolucao numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_devolucao ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(15);
CREATE TABLE IF NOT EXISTS morvo_mat.entrada_nota_devolucao (sequencial_nota_entrada numeric(15) NOT NULL);
ALTER TABLE morvo_mat.entrada_nota_devolucao ADD COLUMN IF NOT EXISTS id_nota_devolucao numeric(15);
CREATE TABLE IF NOT EXISTS morvo_mat.item_nota_devolucao (id_nota_devolucao numeric(15) NOT NULL);
ALTER TABLE morvo_mat.item_nota_devolucao
  ADD COLUMN IF NOT EXISTS codigo_material numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade_digitada numeric(15,4),
  ADD COLUMN IF NOT EXISTS quantidade_caixa_digitada numeric(15,4);
