-- Tables and columns read by the fiscal and financial routines (access key, item ICMS, DIEF operation,
-- bank-slip homologation, CT-e billing permission). Each table is created when absent and each column
-- added when absent, so the full definitions of the owning areas can come before or after these.

CREATE TABLE IF NOT EXISTS morvo.config_morvo (codigo_pais_empresa numeric(5));
ALTER TABLE morvo.config_morvo
  ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS moeda_nacional numeric(5);

CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada (sequencial_nota_entrada numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS total_produtos numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_servico numeric(15,2),
  ADD COLUMN IF NOT EXISTS codigo_indice numeric(5),
  ADD COLUMN IF NOT EXISTS descontos numeric(15,2),
  ADD COLUMN IF NOT EXISTS despesas_acessorias numeric(15,2);

CREATE TABLE IF NOT EXISTS morvo_mat.item_entrada (sequencial_item_entrada numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.item_entrada
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS despesas_acessorias numeric(15,2),
  ADD COLUMN IF NOT EXISTS desconto_nota numeric(15,2);
CREATE INDEX IF NOT EXISTS item_entrada_nota ON morvo_mat.item_entrada (sequencial_nota_entrada);

CREATE TABLE IF NOT EXISTS morvo_mat.natureza_operacao (codigo_natureza_operacao numeric(10) PRIMARY KEY);
ALTER TABLE morvo_mat.natureza_operacao
  ADD COLUMN IF NOT EXISTS tipo_natureza varchar(2),
  ADD COLUMN IF NOT EXISTS operacao_st_dief varchar(10),
  ADD COLUMN IF NOT EXISTS operacao_st_dief_sem varchar(10);

CREATE TABLE IF NOT EXISTS morvo_fis.situacao_tributaria (codigo_situacao_tributaria varchar(3) PRIMARY KEY);
ALTER TABLE morvo_fis.situacao_tributaria
  ADD COLUMN IF NOT EXISTS diferimento numeric(1);

CREATE TABLE IF NOT EXISTS morvo_fin.homologacao_boleto (id_especie_cobranca numeric(5) NOT NULL);
ALTER TABLE morvo_fin.homologacao_boleto
  ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric(15),
  ADD COLUMN IF NOT EXISTS versao_patch varchar(30),
  ADD COLUMN IF NOT EXISTS homologado numeric(1),
  ADD COLUMN IF NOT EXISTS chave_boleto varchar(4000);

CREATE TABLE IF NOT EXISTS morvo_rh.funcionario (username varchar(30));
ALTER TABLE morvo_rh.funcionario
  ADD COLUMN IF NOT EXISTS username varchar(30),
  ADD COLUMN IF NOT EXISTS cte_permitir_faturar numeric(1);
