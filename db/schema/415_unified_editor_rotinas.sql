-- Tables and columns read by the small routines of the incoming-invoice header editor: the instalment of
-- an expense contract linked to the invoice, and the divergence approval workflow of each company.

-- Expense contracts and the instalment shown in the invoice header --------------------------------------
CREATE TABLE IF NOT EXISTS morvo_fin.contrato (id_contrato numeric(10) PRIMARY KEY);
ALTER TABLE morvo_fin.contrato
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS id_tipo_contrato numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10);
CREATE INDEX IF NOT EXISTS titulo_pagar_contrato ON morvo_fin.titulo_pagar (id_contrato);

ALTER TABLE morvo_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS numero_titulo varchar(30),
  ADD COLUMN IF NOT EXISTS valor_titulo numeric(15,2);
CREATE INDEX IF NOT EXISTS nota_entrada_titulo_pagar ON morvo_mat.nota_entrada (sequencial_titulo_pagar);

-- Divergence write-off: direct (0) or through the approval workflow (other) --------------------------------
ALTER TABLE morvo_mat.nota_entrada_parametros
  ADD COLUMN IF NOT EXISTS forma_baixar_divergencia numeric(1) DEFAULT 0;

CREATE SEQUENCE IF NOT EXISTS morvo_mat.sq_aprovacao_diverg_workflow;
CREATE TABLE IF NOT EXISTS morvo_mat.aprovacao_divergencia_workflow (id_aprovacao_diverg_workflow numeric(15) PRIMARY KEY);
ALTER TABLE morvo_mat.aprovacao_divergencia_workflow
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario varchar(30),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS justificativa varchar(4000);
CREATE INDEX IF NOT EXISTS aprovacao_diverg_workflow_nota
  ON morvo_mat.aprovacao_divergencia_workflow (sequencial_nota_entrada);
