-- Tables, sequences and views of the unified incoming-invoice list and its header editor: the invoice
-- header, its category, the parties (supplier, customer, carrier, requester), the registers its checks
-- read (states, document models, stamped paper, receptions, cost objects, accounts). Shared tables are
-- created when absent and their columns added when missing, so other areas may extend them.

-- Registers ------------------------------------------------------------------------------------------
ALTER TABLE morvo_fis.empresa
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS id_pais numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10),
  ADD COLUMN IF NOT EXISTS deduz_icms_pis numeric(1),
  ADD COLUMN IF NOT EXISTS deduz_icms_cofins numeric(1),
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_pis numeric(1),
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_cofins numeric(1);

CREATE TABLE IF NOT EXISTS morvo_fis.pais (id_pais numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fis.pais
  ADD COLUMN IF NOT EXISTS codigo_pais numeric(5),
  ADD COLUMN IF NOT EXISTS nome varchar(60);

CREATE TABLE IF NOT EXISTS morvo_fis.filial (codigo_empresa numeric(5) NOT NULL);
ALTER TABLE morvo_fis.filial ADD COLUMN IF NOT EXISTS codigo_empresa_filial numeric(5);

ALTER TABLE morvo_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS tipo_entidade varchar(2),
  ADD COLUMN IF NOT EXISTS simples_nacional numeric(1),
  ADD COLUMN IF NOT EXISTS consumidor_final numeric(1);

CREATE TABLE IF NOT EXISTS morvo_mat.estado (uf varchar(2) PRIMARY KEY);
ALTER TABLE morvo_mat.estado
  ADD COLUMN IF NOT EXISTS nome varchar(40),
  ADD COLUMN IF NOT EXISTS codigo_orgao_sefaz numeric(3),
  ADD COLUMN IF NOT EXISTS fuso_horario varchar(10);

CREATE TABLE IF NOT EXISTS morvo_fin.cidade (id_cidade numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fin.cidade
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2);

CREATE TABLE IF NOT EXISTS morvo_fin.indice (codigo_indice numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fin.indice
  ADD COLUMN IF NOT EXISTS descricao varchar(40),
  ADD COLUMN IF NOT EXISTS cifra varchar(5);

CREATE TABLE IF NOT EXISTS morvo_mat.fornecedor (codigo_fornecedor numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.fornecedor
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS forma_calculo_difal varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_empenho numeric(10),
  ADD COLUMN IF NOT EXISTS natureza_estabelecimento numeric(2),
  ADD COLUMN IF NOT EXISTS liminar_excluir_icms_base_pis numeric(1);
CREATE INDEX IF NOT EXISTS fornecedor_cgc ON morvo_mat.fornecedor (cgc);

CREATE TABLE IF NOT EXISTS morvo_fin.cliente (codigo_cliente numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fin.cliente
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS orgao_publico numeric(1),
  ADD COLUMN IF NOT EXISTS suframa varchar(20),
  ADD COLUMN IF NOT EXISTS data_validade_suframa timestamp(0);
CREATE INDEX IF NOT EXISTS cliente_cgc ON morvo_fin.cliente (cgc);

CREATE TABLE IF NOT EXISTS morvo_ven.transportadora (sequencial_transportadora numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.transportadora
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10);

ALTER TABLE morvo_rh.funcionario
  ADD COLUMN IF NOT EXISTS codigo_funcionario numeric(10),
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10);

CREATE TABLE IF NOT EXISTS morvo_pec.pecuarista (id_pecuarista numeric(10) PRIMARY KEY);
ALTER TABLE morvo_pec.pecuarista
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS possui_cnpj numeric(1),
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS cnpj varchar(20);

CREATE TABLE IF NOT EXISTS morvo_pec.propriedade_rural (id_propriedade_rural numeric(10) PRIMARY KEY);
ALTER TABLE morvo_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS id_pecuarista numeric(10),
  ADD COLUMN IF NOT EXISTS cnpj_propriedade varchar(20),
  ADD COLUMN IF NOT EXISTS id_cidade numeric(10);

CREATE TABLE IF NOT EXISTS morvo_fis.modelo_documento_efd (id_modelo_documento_efd numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fis.modelo_documento_efd
  ADD COLUMN IF NOT EXISTS codigo varchar(3),
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS eletronico numeric(1),
  ADD COLUMN IF NOT EXISTS serie_padrao varchar(5),
  ADD COLUMN IF NOT EXISTS especie_padrao varchar(5),
  ADD COLUMN IF NOT EXISTS formato_serie varchar(10);

CREATE TABLE IF NOT EXISTS morvo_fis.controle_timbrado (id_controle_timbrado numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fis.controle_timbrado
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS numero_timbrado varchar(20),
  ADD COLUMN IF NOT EXISTS data_validade timestamp(0);

CREATE TABLE IF NOT EXISTS morvo_ger.objeto_custo (codigo_objeto_custo numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ger.objeto_custo
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS morvo_ger.empenho (codigo_empenho numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ger.empenho
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo_empenho_financeiro numeric(1);

CREATE TABLE IF NOT EXISTS morvo_fis.conta_contabil (codigo_conta_contabil numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS conta numeric(10),
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS ativa numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS possui_centro_custo numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_conta_pai numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_grupo_empenho numeric(10);

CREATE TABLE IF NOT EXISTS morvo_fis.conta_contabil_objeto_custo (codigo_conta_contabil numeric(10) NOT NULL);
ALTER TABLE morvo_fis.conta_contabil_objeto_custo ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10);

-- Categories of incoming invoices -----------------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_categoria_nota_entrada;
CREATE TABLE IF NOT EXISTS morvo_mat.categoria_nota_entrada (sequencial_categoria_entrada numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS ativa numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS utiliza_permissao_usuario numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nota_complemento numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS frete numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS servicos numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS estoque numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS atualiza_estoque_entrada varchar(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS livro_fiscal numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS contabilizar numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS solicita_numero_recepcao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_recepcao_fisica numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS solicitar_boletim_ocorrencia numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS exige_ordem_compra_animais numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS exige_os_mnt_aplicacao_direta numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obrigatorio_titulo_pagar numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS realizar_apontamento_ret_rem numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_88_grf numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS credito_ciap numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS importacao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS contrato_despesa numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS validar_emissao_ordem_compra numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nfe_produtor_rural numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_modelo_documento_efd numeric(5),
  ADD COLUMN IF NOT EXISTS tipo_frete varchar(1),
  ADD COLUMN IF NOT EXISTS id_modalidade_transporte numeric(5);

CREATE TABLE IF NOT EXISTS morvo_mat.categoria_entrada_usuario (sequencial_categoria_entrada numeric(10) NOT NULL);
ALTER TABLE morvo_mat.categoria_entrada_usuario ADD COLUMN IF NOT EXISTS usuario varchar(30);

-- Invoice header --------------------------------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_nota_entrada;
CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_senha_nota;
ALTER TABLE morvo_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS nota_entrada numeric(10),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_entrada timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS senha numeric(10),
  ADD COLUMN IF NOT EXISTS nota_saida numeric(10),
  ADD COLUMN IF NOT EXISTS origem varchar(1) DEFAULT 'M',
  ADD COLUMN IF NOT EXISTS conferida varchar(1),
  ADD COLUMN IF NOT EXISTS valor_ipi numeric(15,2),
  ADD COLUMN IF NOT EXISTS observacoes varchar(4000),
  ADD COLUMN IF NOT EXISTS frete numeric(15,2),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS situacao_anterior varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_categoria_entrada numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empenho numeric(10),
  ADD COLUMN IF NOT EXISTS documento varchar(20),
  ADD COLUMN IF NOT EXISTS substituicao_icms numeric(15,2),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS numero_complemento varchar(20),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10),
  ADD COLUMN IF NOT EXISTS uf_destino varchar(2),
  ADD COLUMN IF NOT EXISTS nota_complemento numeric(10),
  ADD COLUMN IF NOT EXISTS serie_complemento varchar(5),
  ADD COLUMN IF NOT EXISTS codigo_funcionario numeric(10),
  ADD COLUMN IF NOT EXISTS chave_acesso_nfe varchar(44),
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric(10),
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_frete varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10),
  ADD COLUMN IF NOT EXISTS id_recepcao_produto numeric(10),
  ADD COLUMN IF NOT EXISTS id_modalidade_transporte numeric(5),
  ADD COLUMN IF NOT EXISTS id_conta_corrente_agente numeric(10),
  ADD COLUMN IF NOT EXISTS peso_bruto numeric(15,3),
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,3),
  ADD COLUMN IF NOT EXISTS id_ordem_compra_animal numeric(10),
  ADD COLUMN IF NOT EXISTS valor_imposto_importacao numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_modelo_documento_efd numeric(5),
  ADD COLUMN IF NOT EXISTS especie_volumes varchar(30),
  ADD COLUMN IF NOT EXISTS quantidade_volumes numeric(10),
  ADD COLUMN IF NOT EXISTS id_controle_timbrado numeric(10),
  ADD COLUMN IF NOT EXISTS forma_pagamento varchar(1),
  ADD COLUMN IF NOT EXISTS importada numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_documentos_relacionados varchar(2),
  ADD COLUMN IF NOT EXISTS rateio_manual numeric(1),
  ADD COLUMN IF NOT EXISTS id_contrato numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar numeric(15),
  ADD COLUMN IF NOT EXISTS vencimento_parcela timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_tipo_ligacao varchar(5),
  ADD COLUMN IF NOT EXISTS codigo_grupo_tensao varchar(5),
  ADD COLUMN IF NOT EXISTS id_conta_corrente_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS voucher varchar(30),
  ADD COLUMN IF NOT EXISTS voucher_utilizado numeric(1),
  ADD COLUMN IF NOT EXISTS origem_frete numeric(10),
  ADD COLUMN IF NOT EXISTS destino_frete numeric(10),
  ADD COLUMN IF NOT EXISTS regra_financeira_devolucao varchar(1),
  ADD COLUMN IF NOT EXISTS usuario_baixa_divergencia varchar(30),
  ADD COLUMN IF NOT EXISTS data_baixa_divergencia timestamp(0),
  ADD COLUMN IF NOT EXISTS justificativa_baixa_divergen varchar(4000),
  ADD COLUMN IF NOT EXISTS importacao_korvelin_api numeric(15),
  ADD COLUMN IF NOT EXISTS id_nota_fiscal numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_carta_frete numeric(15),
  ADD COLUMN IF NOT EXISTS forma_calculo_difal varchar(1),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0) DEFAULT LOCALTIMESTAMP(0);
ALTER TABLE morvo_mat.nota_entrada ALTER COLUMN sequencial_nota_entrada SET DEFAULT nextval('morvo_mat.sq_nota_entrada');
CREATE INDEX IF NOT EXISTS nota_entrada_empresa_entrada ON morvo_mat.nota_entrada (codigo_empresa, data_entrada);
CREATE INDEX IF NOT EXISTS nota_entrada_numero ON morvo_mat.nota_entrada (codigo_empresa, nota_entrada, serie);
CREATE INDEX IF NOT EXISTS nota_entrada_chave ON morvo_mat.nota_entrada (chave_acesso_nfe);

-- Outgoing invoices: read for own numbers and locked with the incoming ones while a number is taken.
CREATE TABLE IF NOT EXISTS morvo_mat.nota_saida (sequencial_nota_saida numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_saida
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS nota_saida numeric(10),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS situacao varchar(1);

-- Own-issued numbers per company and kind ("NE", "NEP", "DS").
CREATE TABLE IF NOT EXISTS morvo_mat.numero_nfe (
  codigo_empresa numeric(5) NOT NULL,
  tipo_nota      varchar(5) NOT NULL,
  ultimo_numero  numeric(10) NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_empresa, tipo_nota)
);

CREATE TABLE IF NOT EXISTS morvo_mat.entrada_transferencia (sequencial_nota_entrada numeric(15) NOT NULL);
CREATE TABLE IF NOT EXISTS morvo_ven.devolucao_cliente (sequencial_nota_entrada numeric(15) NOT NULL);

-- Purchase orders delivered by an invoice.
CREATE TABLE IF NOT EXISTS morvo_mat.ordem_compra (
  ano_ordem_compra    numeric(4) NOT NULL,
  numero_ordem_compra numeric(10) NOT NULL,
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);
ALTER TABLE morvo_mat.ordem_compra
  ADD COLUMN IF NOT EXISTS numero_ordem varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_empenho numeric(10),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2);
CREATE TABLE IF NOT EXISTS morvo_mat.ordem_compra_entregue (
  sequencial_nota_entrada numeric(15) NOT NULL,
  ano_ordem_compra        numeric(4) NOT NULL,
  numero_ordem_compra     numeric(10) NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada, ano_ordem_compra, numero_ordem_compra)
);
CREATE OR REPLACE VIEW morvo_mat.v_ordem_compra_entregue AS
  SELECT e.sequencial_nota_entrada, e.ano_ordem_compra, e.numero_ordem_compra, o.numero_ordem,
         o.codigo_empenho, o.valor_total, o.data_emissao
    FROM morvo_mat.ordem_compra_entregue e
    JOIN morvo_mat.ordem_compra o ON o.ano_ordem_compra = e.ano_ordem_compra
                                 AND o.numero_ordem_compra = e.numero_ordem_compra;

-- Physical receptions of goods.
CREATE TABLE IF NOT EXISTS morvo_ven.recepcao_produto (id_recepcao_produto numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.recepcao_produto
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS numero_nota_entrada numeric(10),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_documento varchar(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS data_recepcao timestamp(0);

-- The own NF-e of an invoice and the manifest inbox, as the list reads them.
CREATE TABLE IF NOT EXISTS morvo_nfe.nota_fiscal (id_nota_fiscal numeric(15) PRIMARY KEY);
ALTER TABLE morvo_nfe.nota_fiscal
  ADD COLUMN IF NOT EXISTS situacao varchar(2),
  ADD COLUMN IF NOT EXISTS emitente numeric(1),
  ADD COLUMN IF NOT EXISTS forma_emissao numeric(1),
  ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS chave_acesso varchar(44);

CREATE TABLE IF NOT EXISTS morvo_nfe.historico_manifesto (id_historico_manifesto numeric(15) PRIMARY KEY);
ALTER TABLE morvo_nfe.historico_manifesto
  ADD COLUMN IF NOT EXISTS chave_acesso varchar(44),
  ADD COLUMN IF NOT EXISTS evento varchar(2),
  ADD COLUMN IF NOT EXISTS webservice_retorno varchar(4000);

-- Companies the session user may work with.
CREATE TABLE IF NOT EXISTS morvo.empresa_usuario (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric(5) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);
CREATE OR REPLACE VIEW morvo.empresas_permitidas AS
  SELECT e.codigo_empresa FROM morvo_fis.empresa e
   WHERE upper(session_user) = 'MORVO'
      OR EXISTS (SELECT 1 FROM morvo.empresa_usuario u
                  WHERE u.usuario = upper(session_user) AND u.codigo_empresa = e.codigo_empresa);
