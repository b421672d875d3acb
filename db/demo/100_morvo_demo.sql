-- Demo installation: one company with its switches, a few entities and the database name.
INSERT INTO morvo.parameters (name) VALUES ('nota_entrada');

INSERT INTO morvo_fis.empresa (codigo_empresa, razao_social, ramo_atividade)
VALUES (1, 'Frigorífico Demonstração Ltda', 'FRIG');

INSERT INTO morvo.config_morvo (codigo_pais_empresa, ativa_log_auditoria, ativa_nota_entrada_unificada,
  aprovacao_pagamento, calculo_faturamento, compra_grade, documento_nota_entrada, gerar_item_entrada,
  imprime_duplicata, imprime_nota_entrada, imprime_recibo_pagar, insere_titulo_automatico_nf,
  moeda_estrangeira1, moeda_nacional, plano_contas_unificado, recibo_titulo_pagar, utiliza_academico,
  utiliza_material_fornecedor, utiliza_objeto_custo_entrada, utiliza_replicacao_dados,
  valida_situacao_ne_fechamento, validar_cnpj_cpf, versao_controle_estoque, visualiza_numero_complemento)
VALUES (1058, 1, 1, 0, 'METODO_B', 0, 1, 1, 'PADRAO', 'ex_imprime_nota_entrada_nobresa', 'LAYOUT_B', 0,
  2, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0);

INSERT INTO morvo_ven.entidade (id_entidade, nome, ativa) VALUES
  (1, 'Fornecedor Ativo Ltda', 1),
  (2, 'Transportadora Inativa S.A.', 0);

INSERT INTO morvo.erro_mensagem (padrao, mensagem) VALUES
  ('23505', 'Registro já existe.'),
  ('23503', 'Registro possui dependências.');
