-- Columns and registers the header editor's partner, company, category, model and series fields read:
-- the category switches, the document-number mask, the entities and rural properties of the partners
-- and postcodes. Shared tables are created when absent and their columns added when missing, so other
-- areas may extend them.

-- Category switches ------------------------------------------------------------------------------------
ALTER TABLE morvo_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS conta_debito numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS objeto_custo_item_nota_entrada numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS informar_equipamento_item numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_invoice numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS portaria_cat108_2013 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS relacionar_documentos numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS credito_icms_ativo_permanente numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_quantidade_caixa numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS incluir_esc_pis_cofins numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_recepcao_material numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS informar_qtde_aux_mov_estoque numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nfe_estorno numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nota_transferencia_icms numeric(1) DEFAULT 0;

-- Whether the company issues its own NF-e.
CREATE TABLE IF NOT EXISTS morvo_ven.parametros (codigo_empresa numeric(5) PRIMARY KEY);
ALTER TABLE morvo_ven.parametros ADD COLUMN IF NOT EXISTS utiliza_nfe numeric(1) DEFAULT 0;

-- Document-number mask of a company's incoming invoices.
CREATE TABLE IF NOT EXISTS morvo_mat.nota_entrada_parametros (codigo_empresa numeric(5) PRIMARY KEY);
ALTER TABLE morvo_mat.nota_entrada_parametros ADD COLUMN IF NOT EXISTS mascara_numero_documento varchar(60);

-- Entities as the lookups list them ----------------------------------------------------------------------
ALTER TABLE morvo_ven.entidade
  ADD COLUMN IF NOT EXISTS nome_fantasia varchar(100),
  ADD COLUMN IF NOT EXISTS id_pais numeric(5),
  ADD COLUMN IF NOT EXISTS endereco varchar(150);
ALTER TABLE morvo_fin.cliente ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100);
CREATE OR REPLACE VIEW morvo_ven.v_entidade AS
  SELECT e.id_entidade, e.codigo_entidade, e.nome, e.nome_fantasia, e.cpf_cnpj, e.tipo_entidade, e.ativa,
         e.id_pais, e.endereco
    FROM morvo_ven.entidade e;

-- Postcodes and rural properties -------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS morvo_fin.cep (cep varchar(10) PRIMARY KEY);
ALTER TABLE morvo_fin.cep
  ADD COLUMN IF NOT EXISTS id_cidade numeric(10),
  ADD COLUMN IF NOT EXISTS logradouro varchar(100);

ALTER TABLE morvo_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20),
  ADD COLUMN IF NOT EXISTS endereco varchar(150),
  ADD COLUMN IF NOT EXISTS cep varchar(10),
  ADD COLUMN IF NOT EXISTS ativa numeric(1) DEFAULT 1;
CREATE OR REPLACE VIEW morvo_ven.v_propriedade_rural AS
  SELECT pr.id_propriedade_rural, pe.id_entidade, pr.descricao, pr.inscricao_produtor, pr.endereco, pr.cep,
         pr.cnpj_propriedade, pr.id_cidade
    FROM morvo_pec.propriedade_rural pr
    JOIN morvo_pec.pecuarista pe ON pe.id_pecuarista = pr.id_pecuarista;

-- Own numbers of return entries are read by company, species and series.
CREATE INDEX IF NOT EXISTS nota_saida_numero ON morvo_mat.nota_saida (codigo_empresa, especie, serie);
