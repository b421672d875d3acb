-- Tables of the module shell and the global services: system switches, value lists, audit rows,
-- company register, entities, outside-API register and user prohibitions. Shared tables are created
-- when absent and their columns added when missing, so other areas may extend them.

-- Identity of the current database session: backend pid and its start, so a reused pid never sees the
-- rows of a session that ended.
CREATE OR REPLACE FUNCTION morvo.sessao_id() RETURNS text LANGUAGE sql STABLE AS
$$ SELECT pg_backend_pid()::text OPERATOR(pg_catalog.||) '.' OPERATOR(pg_catalog.||)
          coalesce((SELECT extract(epoch FROM backend_start)::text FROM pg_catalog.pg_stat_activity
                     WHERE pid = pg_backend_pid()), '') $$;

-- One-row table of system switches, read by column name.
CREATE TABLE IF NOT EXISTS morvo.config_morvo (codigo_pais_empresa numeric(5));
ALTER TABLE morvo.config_morvo
  ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS ativa_log_auditoria numeric(1),
  ADD COLUMN IF NOT EXISTS ativa_nota_entrada_unificada numeric(1),
  ADD COLUMN IF NOT EXISTS aprovacao_pagamento numeric(1),
  ADD COLUMN IF NOT EXISTS calculo_faturamento varchar(20),
  ADD COLUMN IF NOT EXISTS calculo_mora varchar(200),
  ADD COLUMN IF NOT EXISTS calculo_multa varchar(200),
  ADD COLUMN IF NOT EXISTS compra_grade numeric(1),
  ADD COLUMN IF NOT EXISTS data_sistema_custo_ne timestamp(0),
  ADD COLUMN IF NOT EXISTS documento_nota_entrada numeric(1),
  ADD COLUMN IF NOT EXISTS gerar_item_entrada numeric(2),
  ADD COLUMN IF NOT EXISTS imprime_certificado_inspecao varchar(100),
  ADD COLUMN IF NOT EXISTS imprime_duplicata varchar(100),
  ADD COLUMN IF NOT EXISTS imprime_guia_transito varchar(100),
  ADD COLUMN IF NOT EXISTS imprime_nota_entrada varchar(100),
  ADD COLUMN IF NOT EXISTS imprime_recibo_pagar varchar(20),
  ADD COLUMN IF NOT EXISTS inicio_nova_dev_financeira timestamp(0),
  ADD COLUMN IF NOT EXISTS insere_titulo_automatico_nf numeric(1),
  ADD COLUMN IF NOT EXISTS moeda_estrangeira1 numeric(5),
  ADD COLUMN IF NOT EXISTS moeda_nacional numeric(5),
  ADD COLUMN IF NOT EXISTS plano_contas_unificado numeric(1),
  ADD COLUMN IF NOT EXISTS recibo_titulo_pagar numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_academico numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_material_fornecedor numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_objeto_custo_entrada numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_replicacao_dados numeric(1),
  ADD COLUMN IF NOT EXISTS valida_situacao_ne_fechamento numeric(1),
  ADD COLUMN IF NOT EXISTS validar_cnpj_cpf numeric(1),
  ADD COLUMN IF NOT EXISTS versao_controle_estoque numeric(2),
  ADD COLUMN IF NOT EXISTS visualiza_numero_complemento numeric(1);

-- Value lists handed to SQL: each database session sees, fills and clears only its own rows.
CREATE TABLE IF NOT EXISTS morvo.clausula_in_linhas (
  sessao    text NOT NULL DEFAULT morvo.sessao_id(),
  chave     bigint NOT NULL,
  numero    numeric,
  data      timestamp(0),
  caracter  varchar(4000)
);
CREATE INDEX IF NOT EXISTS clausula_in_linhas_chave ON morvo.clausula_in_linhas (sessao, chave);
CREATE OR REPLACE VIEW morvo.clausula_in AS
  SELECT chave, numero, data, caracter FROM morvo.clausula_in_linhas WHERE sessao = morvo.sessao_id();
REVOKE ALL ON morvo.clausula_in_linhas FROM "MORVO_USER";
GRANT SELECT, INSERT, DELETE ON morvo.clausula_in TO "MORVO_USER";

-- Audit rows.
CREATE TABLE IF NOT EXISTS morvo.log_morvo (
  usuario    varchar(30),
  data       timestamp(0),
  form       varchar(100),
  action     varchar(100),
  observacao text
);

-- Name of the installation's database.
CREATE TABLE IF NOT EXISTS morvo.parameters (name varchar(100));

-- Prohibitions per user (upper-case user name); 1 forbids.
CREATE TABLE IF NOT EXISTS morvo.permissao_usuario (
  usuario   varchar(30) PRIMARY KEY,
  no_insert numeric(1),
  no_update numeric(1),
  no_delete numeric(1)
);

-- Messages the error package gives for technical texts containing a pattern.
CREATE TABLE IF NOT EXISTS morvo.erro_mensagem (
  padrao   varchar(200) PRIMARY KEY,
  mensagem varchar(2000) NOT NULL
);

-- Company register.
CREATE TABLE IF NOT EXISTS morvo_fis.empresa (codigo_empresa numeric(5) PRIMARY KEY);
ALTER TABLE morvo_fis.empresa
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS logotipo bytea,
  ADD COLUMN IF NOT EXISTS ramo_atividade varchar(10);

-- Suppliers, customers and carriers.
CREATE TABLE IF NOT EXISTS morvo_ven.entidade (id_entidade numeric(10) PRIMARY KEY);
ALTER TABLE morvo_ven.entidade
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS ativa numeric(1);

-- Register of outside APIs and their resources.
CREATE TABLE IF NOT EXISTS morvo_mat.integracao_api (id_integracao_api numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.integracao_api
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS url varchar(500);
CREATE TABLE IF NOT EXISTS morvo_mat.integracao_recurso (id_integracao_api numeric(10) NOT NULL);
ALTER TABLE morvo_mat.integracao_recurso ADD COLUMN IF NOT EXISTS nome_recurso varchar(100);

-- Payables keys.
CREATE SEQUENCE IF NOT EXISTS morvo_fin.sq_titulo_pagar;
